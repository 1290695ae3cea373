/*
 * Reads one barcode from an upright 8-bit greyscale image with ZXing. krReadCode turns the asked
 * kinds into a set of formats, runs the library over the image's own pixels and turns the format
 * found back into a CodeKind. It is exported with C linkage, so it can be looked up by its plain
 * name. The out parameters are written only on success.
 */
#include "Camera/CodeReader.h"

// Texts come as UTF-8 (the library's wide-text form is on its way out).
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

#include <optional>

namespace cam {

namespace reader {

// Both Code 39 kinds map to one format, since ZXing has no separate format for the mod 43 check.
// None adds nothing to the set.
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

// Not a full inverse of formatOf: Code39Mod43 goes out as Code39 and comes back as
// CodeKind::Code39, so a caller that asked for the mod 43 kind has to tell them apart itself.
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

}  // namespace reader

}  // namespace cam

extern "C" __attribute__((visibility("default"))) bool krReadCode(
    const QImage& upright, const QList<cam::CodeKind>& kinds, cam::CodeKind* kind,
    QString* text) {
    ZXing::BarcodeFormats formats;
    for (const cam::CodeKind asked : kinds) {
        formats |= cam::reader::formatOf(asked);
    }
    // ZXing takes an empty set to mean every format, so it must stop here. The view below reads
    // one byte per pixel, which a colour image would not match.
    if (formats.empty() || upright.isNull() || upright.format() != QImage::Format_Grayscale8) {
        return false;
    }
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    // The check character is the caller's to judge: the library would refuse a plain Code 39
    // whose last character happens not to check.
    hints.setValidateCode39CheckSum(false);
    hints.setTryCode39ExtendedMode(false);
    // The view borrows the pixels, so upright must outlive the read. The row stride is passed
    // because rows may be padded: 101 pixels usually take 104 bytes.
    const ZXing::ImageView view(upright.constBits(), upright.width(), upright.height(),
                                ZXing::ImageFormat::Lum, int(upright.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return false;
    }
    const std::optional<cam::CodeKind> found = cam::reader::kindOf(result.format());
    if (!found) {
        return false;
    }
    *kind = *found;
    *text = QString::fromStdString(result.text());
    return true;
}
