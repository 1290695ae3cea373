#pragma once

#include <QList>
#include <QString>

// The machine-readable codes the camera can be asked to report.
namespace cam {

enum class CodeKind {
    Code128,
    EAN8,
    UPCE,
    Code39,
    PDF417,
    Aztec,
    Code93,
    EAN13,
    // Code 39 whose last character is the modulo-43 check of the others; reported without it.
    Code39Mod43,
    QR,
};

// One code the camera saw: its kind and its text (null when the code holds no text).
struct MetadataObject {
    CodeKind kind = CodeKind::QR;
    QString stringValue;
};

// "code128", "qr", ... for logs and tools.
QString kindName(CodeKind kind);

}  // namespace cam
