#pragma once

#include <QByteArray>
#include <QString>

namespace krtest {

// A silent 16-bit mono PCM WAV of the given length.
QByteArray wavBytes(int durationMs, int sampleRate = 8000);
// Writes it to path (creating the folder) and returns path.
QString writeWav(const QString& path, int durationMs, int sampleRate = 8000);

}  // namespace krtest
