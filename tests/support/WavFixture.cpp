/*
 * Builds a WAV in memory, each number in little-endian order whatever the host's, and writes it to
 * disk on request.
 */
#include "WavFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace krtest {

namespace {

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

}  // namespace

QByteArray wavBytes(int durationMs, int sampleRate) {
    // Two bytes a sample: 500 ms at 8000 gives 8000 bytes. The product is 64-bit because at that
    // rate an int would overflow after about 134 seconds.
    const quint32 dataBytes = quint32(qint64(sampleRate) * 2 * durationMs / 1000);
    QByteArray out("RIFF");
    // Counts what follows this field: the 44-byte header less its first 8 bytes, plus the samples.
    put32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, quint32(sampleRate));
    put32(out, quint32(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, dataBytes);
    out.append(QByteArray(int(dataBytes), '\0'));
    return out;
}

QString writeWav(const QString& path, int durationMs, int sampleRate) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(wavBytes(durationMs, sampleRate));
    }
    return path;
}

}  // namespace krtest
