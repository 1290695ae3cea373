/*
 * Encodes a text and paints its dark modules as one path into a transparent bitmap, giving a null
 * image as soon as a step cannot go on.
 */
#include "QRCodeGenerator.h"

#include <QPainter>
#include <QPainterPath>

ui::Image QRCodeGenerator::qrImageForString(const QString& text, qreal imageSize) {
    const int size = int(imageSize);
    if (text.isEmpty() || size < 1) {
        return ui::Image();
    }
    const std::optional<qr::Matrix> code = qr::encode(text.toUtf8());
    if (!code) {
        return ui::Image();
    }
    QImage bitmap(size, size, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    drawQRCode(*code, painter, size);
    painter.end();
    return ui::Image(bitmap, 1);
}

void QRCodeGenerator::drawQRCode(const qr::Matrix& code, QPainter& context, qreal size) {
    const int n = code.width;
    // The 6 are three clear modules on each side: for n = 21 and size 270 a module is 10 wide, and
    // row 0, column 0 starts at (30, 30).
    const qreal module = size / (n + 6);
    QPainterPath squares;
    squares.setFillRule(Qt::WindingFill);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (code.isDark(i, j)) {
                squares.addRect(QRectF((j + 3) * module, (i + 3) * module, module, module));
            }
        }
    }
    context.fillPath(squares, Qt::black);
}
