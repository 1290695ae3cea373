/*
 * Decodes in two stages: splitMulti() cuts a marked frame into views, then addPacket() parses each
 * view into a packet or a problem. The split must succeed for the whole frame before parsing
 * starts, so a bad prefix late in the frame yields no packets. An unmarked frame, even an empty
 * one, goes to the parser as a single packet.
 */
#include "FrameDecoder.h"

#include <QStringDecoder>

namespace sio {

namespace {

constexpr QChar kMark = QChar(0xfffd);

void addPacket(QStringView text, FrameDecoder::Result& result) {
    QString why;
    if (auto packet = Packet::parse(text, &why)) {
        result.packets.append(std::move(*packet));
    } else {
        result.problems.append(why);
    }
}

// Splits "\ufffd<len>\ufffd<packet>..." into packets; false when a prefix is bad.
bool splitMulti(QStringView frame, QList<QStringView>& parts, QString& why) {
    qsizetype pos = 0;
    while (pos < frame.size()) {
        if (frame[pos] != kMark) {
            why = QStringLiteral("bad length prefix");
            return false;
        }
        ++pos;
        qint64 length = 0;
        const qsizetype digitsStart = pos;
        while (pos < frame.size() && frame[pos] >= u'0' && frame[pos] <= u'9') {
            length = length * 10 + (frame[pos].unicode() - u'0');
            // Tested at each digit, so length is never larger than the frame when it is next
            // multiplied and cannot overflow. In a frame of 10 units, "123" passes 1 and stops at
            // 12.
            if (length > frame.size()) {
                why = QStringLiteral("length past the end of the frame");
                return false;
            }
            ++pos;
        }
        if (pos == digitsStart || pos >= frame.size() || frame[pos] != kMark) {
            why = QStringLiteral("bad length prefix");
            return false;
        }
        ++pos;
        if (length > frame.size() - pos) {
            why = QStringLiteral("truncated frame");
            return false;
        }
        // A view into the frame, not a copy; parse() makes its own strings from it.
        parts.append(frame.sliced(pos, length));
        pos += length;
    }
    return true;
}

}  // namespace

FrameDecoder::Result FrameDecoder::decode(QStringView frame) {
    Result result;
    if (!frame.startsWith(kMark)) {
        addPacket(frame, result);
        return result;
    }
    QList<QStringView> parts;
    QString why;
    if (!splitMulti(frame, parts, why)) {
        result.problems.append(why);
        return result;
    }
    for (QStringView part : parts) {
        addPacket(part, result);
    }
    return result;
}

FrameDecoder::Result FrameDecoder::decodeUtf8(QByteArrayView frame) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(frame);
    // The decoder replaces invalid bytes with U+FFFD, the same character as kMark, so without this
    // check damaged input could pass for a length prefix.
    if (utf8.hasError()) {
        Result result;
        result.problems.append(QStringLiteral("invalid UTF-8"));
        return result;
    }
    return decode(text);
}

}  // namespace sio
