/*
 * Walks the chunks of a WAV file up to the data chunk; the result is valid only when a usable
 * format chunk came before it and some sound bytes follow.
 */
#include "WavInfo.h"

#include <QFile>
#include <QtEndian>

namespace audio {

namespace {

quint32 le32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 le16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

}  // namespace

WavInfo parseWav(const QByteArray& bytes) {
    WavInfo info;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        return info;
    }
    bool haveFormat = false;
    qsizetype at = 12;
    // Chunks: a four-letter id, a 32-bit size, the body padded to an even length.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            // Only the first 16 bytes of the body are used, so a longer format chunk passes.
            if (size < 16 || body + 16 > bytes.size()) {
                return info;
            }
            info.channels = le16(bytes, body + 2);
            info.sampleRate = static_cast<int>(le32(bytes, body + 4));
            info.byteRate = le32(bytes, body + 8);
            info.bitsPerSample = le16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // durationMs() divides by the byte rate, so zero must not get through.
            if (!haveFormat || info.channels == 0 || info.sampleRate == 0 || info.byteRate == 0) {
                return info;
            }
            // A file cut short counts what it holds: 44100 bytes left of a stated 88200, at 88200
            // bytes a second, last 500 ms.
            info.dataBytes = std::min<qint64>(size, bytes.size() - body);
            info.valid = info.dataBytes > 0;
            return info;
        }
        // A body at 20 with size 5 puts the next chunk at 26, past the pad byte.
        at = body + size + (size & 1);
    }
    return info;
}

WavInfo readWav(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return parseWav(file.readAll());
}

}  // namespace audio
