#pragma once

#include "QRCode/QRCode.h"
#include "UI/Views/Image.h"

#include <QString>

class QPainter;

// QR-code pictures of texts, for the invitation screen's share code.
class QRCodeGenerator {
public:
    // A square picture of size by size pixels (size cut to a whole number) with the text's
    // UTF-8 bytes as one 8-bit segment at the lowest error correction and the smallest
    // version that fits; dark modules black, the rest and a three-module border clear.
    // Null for an empty text, a size below 1 or a text no version can hold.
    static ui::Image qrImageForString(const QString& text, qreal imageSize);
    // Fills the dark modules of code into a size-wide square, module side size / (N + 6).
    static void drawQRCode(const qr::Matrix& code, QPainter& context, qreal size);
};
