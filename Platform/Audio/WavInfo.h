#pragma once

#include <QByteArray>
#include <QString>

namespace audio {

// What the header of a RIFF/WAVE file tells. The silent backend times playback by it, so
// a file whose header does not add up is refused rather than guessed at.
struct WavInfo {
    bool valid = false;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qint64 byteRate = 0;
    qint64 dataBytes = 0;  // as much of the data chunk as the file really holds

    qint64 durationMs() const { return valid ? dataBytes * 1000 / byteRate : 0; }
};

// Reads the header from the bytes of a whole file.
WavInfo parseWav(const QByteArray& bytes);
// Reads the file at path; invalid when it cannot be read.
WavInfo readWav(const QString& path);

}  // namespace audio
