#include "QRCode/QRCode.h"

#include <qrencode.h>
#include <memory>

// The library's entry point (QRCode/QRCode.h), looked up by name when it is opened.
extern "C" __attribute__((visibility("default"))) bool krEncodeQr(const QByteArray& bytes,
                                                                  int* width, QByteArray* modules) {
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()),
                          reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (!code) {
        return false;
    }
    const int n = code->width;
    // The low bit of each module's byte marks it dark; the others say what the module is for.
    modules->resize(qsizetype(n) * n);
    for (qsizetype i = 0; i < modules->size(); ++i) {
        (*modules)[i] = char(code->data[i] & 1);
    }
    *width = n;
    return true;
}
