#pragma once

#include <QByteArray>
#include <optional>

// QR codes. The encoder lives in a library of its own, beside the platform library, opened with
// the first code made: a process that never shows one never loads it.
namespace qr {

// The modules of a code, width by width, row by row from the top left.
struct Matrix {
    int width = 0;
    // One byte per module, nonzero for a dark one.
    QByteArray modules;

    bool isDark(int row, int column) const { return modules.at(row * width + column) != 0; }
};

// The bytes as one 8-bit segment at the lowest error correction and the smallest version that
// holds them. None for no bytes, bytes no version can hold, or an encoder that cannot be opened.
std::optional<Matrix> encode(const QByteArray& bytes);

// The entry point of the encoder's library: fills width and one byte per module (the low bit
// set for a dark one) and returns true, or returns false when no version holds the bytes.
using Encode = bool (*)(const QByteArray& bytes, int* width, QByteArray* modules);

}  // namespace qr
