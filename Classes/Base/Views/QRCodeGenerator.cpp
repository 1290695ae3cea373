#include "QRCodeGenerator.h"

#include <qrencode.h>
#include <QPainter>
#include <QPainterPath>
#include <memory>

ui::Image QRCodeGenerator::qrImageForString(const QString& text, qreal imageSize) {
    const int size = int(imageSize);
    if (text.isEmpty() || size < 1) {
        return ui::Image();
    }
    const QByteArray bytes = text.toUtf8();
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()),
                          reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (!code) {
        return ui::Image();
    }
    QImage bitmap(size, size, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    drawQRCode(code.get(), painter, size);
    painter.end();
    return ui::Image(bitmap, 1);
}

void QRCodeGenerator::drawQRCode(const QRcode* code, QPainter& context, qreal size) {
    const int n = code->width;
    const qreal module = size / (n + 6);
    QPainterPath squares;
    squares.setFillRule(Qt::WindingFill);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // The low bit of each module's byte marks it dark.
            if (code->data[i * n + j] & 1) {
                squares.addRect(QRectF((j + 3) * module, (i + 3) * module, module, module));
            }
        }
    }
    context.fillPath(squares, Qt::black);
}
