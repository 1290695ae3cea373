/*
 * Turns a camera frame into at most one decoded code. decodeFrame() crops the frame to the
 * rectangle of interest, turns it upright in grey and hands it to a reader function taken from a
 * separate library. It then settles Code 39 itself, since the reader leaves the check character in
 * the text. An empty crop, an unavailable reader and a frame without a code all give no result.
 */
#include "Decoder.h"

#include "CodeReader.h"
#include "Core/SiblingLibrary.h"

namespace cam {

namespace decoder {

// A character's index is its check value, so the order matters: A is 10, % is 42.
const QString kCode39Alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");

ReadCode reader() {
    // Opened once, by whichever thread reads the first frame.
    static const ReadCode opened = reinterpret_cast<ReadCode>(
        core::siblingSymbol(QStringLiteral("krcodereader"), "krReadCode"));
    return opened;
}

// The part of the frame under the rectangle, turned upright as the user sees it, in grey.
QImage uprightCrop(const QImage& frame, const QRectF& rectOfInterest) {
    const QRectF whole(0, 0, 1, 1);
    // A rectangle without width or height is not valid and stands for the whole frame; one that
    // reaches outside is cut to it.
    const QRectF part = rectOfInterest.isValid() ? rectOfInterest.intersected(whole) : whole;
    const QRect pixels(qRound(part.x() * frame.width()), qRound(part.y() * frame.height()),
                       qRound(part.width() * frame.width()),
                       qRound(part.height() * frame.height()));
    if (pixels.isEmpty()) {
        return {};
    }
    // For a 1920x1080 frame and (0.25, 0.25, 0.5, 0.5) this cuts 960x540 pixels at (480, 270) and
    // returns them as 540x960.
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

// Adds up the character values modulo 43: AB1 gives 10 + 11 + 1 = 22, which is M.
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
    if (kinds.isEmpty() || frame.isNull()) {
        return std::nullopt;
    }
    const QImage crop = decoder::uprightCrop(frame, rectOfInterest);
    const ReadCode read = decoder::reader();
    CodeKind kind = CodeKind::QR;
    QString text;
    if (crop.isNull() || !read || !read(crop, kinds, &kind, &text)) {
        return std::nullopt;
    }
    if (kind == CodeKind::Code39) {
        const QString body = text.left(text.size() - 1);
        // Two characters at least: an empty body sums to 0, so a lone "0" would otherwise pass its
        // own check.
        const bool checks = text.size() >= 2 && code39CheckCharacter(body) == text.back();
        // With both kinds listed, AB1M is reported as Code39Mod43 with text AB1; with Code39 alone
        // it stays AB1M.
        if (checks && kinds.contains(CodeKind::Code39Mod43)) {
            return MetadataObject{CodeKind::Code39Mod43, body};
        }
        if (!kinds.contains(CodeKind::Code39)) {
            return std::nullopt;
        }
    }
    return MetadataObject{kind, text};
}

}  // namespace cam
