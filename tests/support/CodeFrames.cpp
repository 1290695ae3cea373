/*
 * Draws the pictures a camera would deliver of a parcel's code. A symbol is encoded with ZXing,
 * painted on a plain upright ground, optionally blurred and grained, and turned to the sensor's
 * orientation as the last step. All placing is therefore done in upright coordinates, and the
 * finished 720x1280 picture leaves as 1280x720.
 */
#include "CodeFrames.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>
#include <QRandomGenerator>

namespace krtest {

namespace codeframes {

constexpr QSize kUpright(720, 1280);

struct Symbol {
    ZXing::BarcodeFormat format;
    QSize size;  // upright pixels, quiet zone included
};

Symbol symbolOf(cam::CodeKind kind) {
    using F = ZXing::BarcodeFormat;
    switch (kind) {
        case cam::CodeKind::Code128:
            return {F::Code128, {460, 150}};
        case cam::CodeKind::EAN8:
            return {F::EAN8, {300, 150}};
        case cam::CodeKind::UPCE:
            return {F::UPCE, {300, 150}};
        case cam::CodeKind::Code39:
        case cam::CodeKind::Code39Mod43:
            // Both kinds are drawn as plain Code 39 from the text as given; no check character is
            // added here for the Mod43 kind.
            return {F::Code39, {520, 150}};
        case cam::CodeKind::PDF417:
            return {F::PDF417, {480, 180}};
        case cam::CodeKind::Aztec:
            return {F::Aztec, {220, 220}};
        case cam::CodeKind::Code93:
            return {F::Code93, {460, 150}};
        case cam::CodeKind::EAN13:
            return {F::EAN13, {400, 150}};
        case cam::CodeKind::QR:
            return {F::QRCode, {240, 240}};
    }
    // Reached only by a value outside the cases above; there is no default, so a compiler can warn
    // when a new kind is left out.
    return {F::None, {}};
}

QImage symbolImage(ZXing::BarcodeFormat format, const QString& text, const QSize& size) {
    ZXing::BitMatrix matrix;
    try {
        // The writer reports text it cannot encode by throwing.
        matrix = ZXing::MultiFormatWriter(format).setMargin(12).encode(text.toStdString(),
                                                                       size.width(), size.height());
    } catch (...) {
        return {};
    }
    // Sized from the matrix rather than from the size asked for, since the writer has the last
    // word on its dimensions.
    QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y) {
        // QImage pads its rows to whole 32-bit words, so each row's start is asked for instead of
        // computed from the width.
        uchar* row = image.scanLine(y);
        for (int x = 0; x < matrix.width(); ++x) {
            row[x] = matrix.get(x, y) ? 0 : 255;
        }
    }
    return image;
}

QImage uprightGround(const QColor& ground) {
    QImage upright(kUpright, QImage::Format_RGB32);
    upright.fill(ground);
    return upright;
}

void place(QImage& upright, const QImage& symbol, const QPointF& centre, double scale) {
    QPainter painter(&upright);
    QRectF box(QPointF(), QSizeF(symbol.size()) * scale);
    // centre is a fraction of the frame: (0.5, 0.5) is pixel (360, 640), so a 460x150 symbol at
    // scale 1 covers x 130 to 590 and y 565 to 715.
    box.moveCenter(QPointF(centre.x() * kUpright.width(), centre.y() * kUpright.height()));
    painter.drawImage(box, symbol);
}

QImage soften(const QImage& image, int blur) {
    if (blur <= 0) {
        return image;
    }
    // Detail is lost by shrinking and enlarging again: blur 1 takes 720x1280 down to 360x640 and
    // back. The conversion at the end guarantees the 32-bit pixels that addNoise reads as QRgb.
    const QSize small = image.size() / (blur + 1);
    return image.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

void addNoise(QImage& image, int noise) {
    if (noise <= 0) {
        return;
    }
    QRandomGenerator random(29);  // the same grain every run
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The upper bound of bounded() is exclusive, hence the + 1: noise 10 gives -10 to 10.
            // The sum is clamped, so a pixel at 250 with +10 stays at 255 instead of wrapping to
            // dark. Any colour in the ground turns grey here.
            const int delta = random.bounded(-noise, noise + 1);
            const int grey = qBound(0, qGray(row[x]) + delta, 255);
            row[x] = qRgb(grey, grey, grey);
        }
    }
}

// The sensor sees the upright picture turned a quarter anticlockwise.
QImage toSensor(const QImage& upright) {
    return upright.transformed(QTransform().rotate(-90));
}

}  // namespace codeframes

QImage codeFrame(cam::CodeKind kind, const QString& text, const CodeFrameLook& look) {
    const codeframes::Symbol symbol = codeframes::symbolOf(kind);
    const QImage image = codeframes::symbolImage(symbol.format, text, symbol.size);
    // Text the writer refuses for this kind gives a null frame, which a caller can tell by
    // isNull().
    if (image.isNull()) {
        return {};
    }
    QImage upright = codeframes::uprightGround(look.ground);
    codeframes::place(upright, image, look.centre, look.scale);
    // Blur comes before noise, as the other order would smooth the grain away.
    upright = codeframes::soften(upright, look.blur);
    codeframes::addNoise(upright, look.noise);
    return codeframes::toSensor(upright);
}

QImage emptyFrame(const QColor& ground) {
    return codeframes::toSensor(codeframes::uprightGround(ground));
}

// ITF has no entry in symbolOf, so the format and size are given directly; the look is fixed, with
// neither blur nor noise.
QImage interleavedTwoOfFiveFrame(const QString& digits) {
    QImage upright = codeframes::uprightGround(QColor(200, 200, 200));
    codeframes::place(upright,
                      codeframes::symbolImage(ZXing::BarcodeFormat::ITF, digits, {460, 150}),
                      CodeFrameLook::kInScanFrame, 1);
    return codeframes::toSensor(upright);
}

}  // namespace krtest
