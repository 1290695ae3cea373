/*
 * Turns bytes into a QR matrix through an encoder function looked up at run time, checking its
 * result before handing it out.
 */
#include "QRCode.h"

#include "Core/SiblingLibrary.h"

namespace qr {

std::optional<Matrix> encode(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    // Looked up once, on the first non-empty input; a failed lookup is remembered too.
    static const Encode encoder =
        reinterpret_cast<Encode>(core::siblingSymbol(QStringLiteral("krqrencoder"), "krEncodeQr"));
    Matrix matrix;
    if (!encoder || !encoder(bytes, &matrix.width, &matrix.modules) || matrix.width <= 0 ||
        matrix.modules.size() != qsizetype(matrix.width) * matrix.width) {
        return std::nullopt;
    }
    return matrix;
}

}  // namespace qr
