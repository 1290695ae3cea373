#pragma once

#include <QString>

namespace core {

// Big facilities (the page engine, sound output, the code reader), and the QR encoder that a
// screen or two need, live in libraries of their own beside the platform library, opened on first
// use, so a process that never needs them never loads them nor what they pull in. Returns the
// named entry point of lib<name>.so in the platform library's own folder, or nullptr (logged once
// per library) when it cannot be opened. Safe to call from any thread.
void* siblingSymbol(const QString& name, const char* symbol);

}  // namespace core
