#include "Decoder.h"

// Texts come as UTF-8 (the library's wide-text form is on its way out).
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace cam {

namespace decoder {

const QString kCode39Alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");

ZXing::BarcodeFormat formatOf(CodeKind kind) {
    switch (kind) {
        case CodeKind::Code128:
            return ZXing::BarcodeFormat::Code128;
        case CodeKind::EAN8:
            return ZXing::BarcodeFormat::EAN8;
        case CodeKind::UPCE:
            return ZXing::BarcodeFormat::UPCE;
        case CodeKind::Code39:
        case CodeKind::Code39Mod43:
            return ZXing::BarcodeFormat::Code39;
        case CodeKind::PDF417:
            return ZXing::BarcodeFormat::PDF417;
        case CodeKind::Aztec:
            return ZXing::BarcodeFormat::Aztec;
        case CodeKind::Code93:
            return ZXing::BarcodeFormat::Code93;
        case CodeKind::EAN13:
            return ZXing::BarcodeFormat::EAN13;
        case CodeKind::QR:
            return ZXing::BarcodeFormat::QRCode;
    }
    return ZXing::BarcodeFormat::None;
}

std::optional<CodeKind> kindOf(ZXing::BarcodeFormat format) {
    switch (format) {
        case ZXing::BarcodeFormat::Code128:
            return CodeKind::Code128;
        case ZXing::BarcodeFormat::EAN8:
            return CodeKind::EAN8;
        case ZXing::BarcodeFormat::UPCE:
            return CodeKind::UPCE;
        case ZXing::BarcodeFormat::Code39:
            return CodeKind::Code39;
        case ZXing::BarcodeFormat::PDF417:
            return CodeKind::PDF417;
        case ZXing::BarcodeFormat::Aztec:
            return CodeKind::Aztec;
        case ZXing::BarcodeFormat::Code93:
            return CodeKind::Code93;
        case ZXing::BarcodeFormat::EAN13:
            return CodeKind::EAN13;
        case ZXing::BarcodeFormat::QRCode:
            return CodeKind::QR;
        default:
            return std::nullopt;
    }
}

// The part of the frame under the rectangle, turned upright as the user sees it, in grey.
QImage uprightCrop(const QImage& frame, const QRectF& rectOfInterest) {
    const QRectF whole(0, 0, 1, 1);
    const QRectF part = rectOfInterest.isValid() ? rectOfInterest.intersected(whole) : whole;
    const QRect pixels(qRound(part.x() * frame.width()), qRound(part.y() * frame.height()),
                       qRound(part.width() * frame.width()),
                       qRound(part.height() * frame.height()));
    if (pixels.isEmpty()) {
        return {};
    }
    return frame.copy(pixels)
        .convertToFormat(QImage::Format_Grayscale8)
        .transformed(QTransform().rotate(90));
}

}  // namespace decoder

QString kindName(CodeKind kind) {
    switch (kind) {
        case CodeKind::Code128:
            return QStringLiteral("code128");
        case CodeKind::EAN8:
            return QStringLiteral("ean8");
        case CodeKind::UPCE:
            return QStringLiteral("upce");
        case CodeKind::Code39:
            return QStringLiteral("code39");
        case CodeKind::PDF417:
            return QStringLiteral("pdf417");
        case CodeKind::Aztec:
            return QStringLiteral("aztec");
        case CodeKind::Code93:
            return QStringLiteral("code93");
        case CodeKind::EAN13:
            return QStringLiteral("ean13");
        case CodeKind::Code39Mod43:
            return QStringLiteral("code39mod43");
        case CodeKind::QR:
            return QStringLiteral("qr");
    }
    return QString();
}

QChar code39CheckCharacter(const QString& text) {
    int sum = 0;
    for (const QChar c : text) {
        const qsizetype value = decoder::kCode39Alphabet.indexOf(c);
        if (value < 0) {
            return QChar();
        }
        sum += int(value);
    }
    return decoder::kCode39Alphabet.at(sum % 43);
}

std::optional<MetadataObject> decodeFrame(const QImage& frame, const QRectF& rectOfInterest,
                                          const QList<CodeKind>& kinds) {
    ZXing::BarcodeFormats formats;
    for (const CodeKind kind : kinds) {
        formats |= decoder::formatOf(kind);
    }
    if (formats.empty() || frame.isNull()) {
        return std::nullopt;
    }
    const QImage crop = decoder::uprightCrop(frame, rectOfInterest);
    if (crop.isNull()) {
        return std::nullopt;
    }
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    // The check character is ours to judge: the library would refuse a plain Code 39 whose
    // last character happens not to check.
    hints.setValidateCode39CheckSum(false);
    hints.setTryCode39ExtendedMode(false);
    const ZXing::ImageView view(crop.constBits(), crop.width(), crop.height(),
                                ZXing::ImageFormat::Lum, int(crop.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return std::nullopt;
    }
    const std::optional<CodeKind> kind = decoder::kindOf(result.format());
    if (!kind) {
        return std::nullopt;
    }
    QString text = QString::fromStdString(result.text());
    if (*kind == CodeKind::Code39) {
        const QString body = text.left(text.size() - 1);
        const bool checks = text.size() >= 2 && code39CheckCharacter(body) == text.back();
        if (checks && kinds.contains(CodeKind::Code39Mod43)) {
            return MetadataObject{CodeKind::Code39Mod43, body};
        }
        if (!kinds.contains(CodeKind::Code39)) {
            return std::nullopt;
        }
    }
    return MetadataObject{*kind, text};
}

}  // namespace cam
