/*
 * Turns a byte stream cut at arbitrary points into whole items. append only collects, while next
 * parses, taking a frame off the front of buffer_ once it is all there and looping on while a
 * message is unfinished. partOf_ and message_ carry that message across calls. A caller drains
 * next until it gives none, then asks faultCode whether bytes are short or the stream is broken.
 */
#include "WebSocketReader.h"

#include <QStringDecoder>

namespace sio {

namespace {

constexpr quint8 kFinal = 0x80;
constexpr quint8 kReserved = 0x70;
constexpr quint8 kOpcodeBits = 0x0f;
constexpr quint8 kMasked = 0x80;
constexpr quint8 kLengthBits = 0x7f;
constexpr int kMaxControlPayload = 125;

// Bit 3 sets the control opcodes apart: 0x9 has it, 0x2 does not.
bool isControl(quint8 opcode) {
    return (opcode & 0x8) != 0;
}

bool isKnown(quint8 opcode) {
    switch (opcode) {
        case 0x0:
        case 0x1:
        case 0x2:
        case 0x8:
        case 0x9:
        case 0xa:
            return true;
        default:
            return false;
    }
}

bool isUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString ignored = decoder.decode(bytes);
    Q_UNUSED(ignored);
    return !decoder.hasError();
}

}  // namespace

void WebSocketReader::append(QByteArrayView bytes) {
    if (faultCode_ == 0 && !closed_) {
        buffer_.append(bytes);
    }
}

std::optional<WebSocketReader::Item> WebSocketReader::next() {
    while (faultCode_ == 0 && !closed_) {
        // The first two bytes hold all the flags, the opcode and the short length.
        if (buffer_.size() < 2) {
            return std::nullopt;
        }
        const auto* bytes = reinterpret_cast<const quint8*>(buffer_.constData());
        const bool final = (bytes[0] & kFinal) != 0;
        const quint8 opcode = bytes[0] & kOpcodeBits;
        // Judged from the first two bytes, before any length is waited for: a peer that
        // breaks the rules is cut off at once.
        if ((bytes[0] & kReserved) != 0) {
            return fail(1002, QStringLiteral("reserved bits set"));
        }
        if (!isKnown(opcode)) {
            return fail(1002, QStringLiteral("reserved opcode %1").arg(opcode));
        }
        if ((bytes[1] & kMasked) != 0) {
            return fail(1002, QStringLiteral("masked frame from the server"));
        }
        const quint8 shortLength = bytes[1] & kLengthBits;
        // The limit of 125 also rules out the extended lengths 126 and 127 for control frames.
        if (isControl(opcode) && (!final || shortLength > kMaxControlPayload)) {
            return fail(1002, QStringLiteral("fragmented or long control frame"));
        }
        // partOf_ is set exactly while a message lacks its final fragment, so a continuation needs
        // it and a new message must not find it.
        if (opcode == 0x0 && !partOf_) {
            return fail(1002, QStringLiteral("continuation without a message"));
        }
        if ((opcode == 0x1 || opcode == 0x2) && partOf_) {
            return fail(1002, QStringLiteral("new message inside a fragmented one"));
        }

        qsizetype headerSize = 2;
        quint64 length = shortLength;
        if (shortLength == 126 || shortLength == 127) {
            const int extra = shortLength == 126 ? 2 : 8;
            // Nothing has been taken from buffer_ yet, so the next call parses this header again
            // from its start.
            if (buffer_.size() < 2 + extra) {
                return std::nullopt;
            }
            // Big-endian: after 126, the bytes 01 2c give 300.
            length = 0;
            for (int i = 0; i < extra; ++i) {
                length = (length << 8) | bytes[2 + i];
            }
            headerSize += extra;
            // The protocol forbids this bit; without the check the length would also turn negative
            // when cast to qsizetype.
            if (length >> 63 != 0) {
                return fail(1002, QStringLiteral("length with the top bit set"));
            }
        }
        // The limit holds for the joined message and is judged before the payload arrives: with 60
        // MiB joined and a limit of 64 MiB, a 5 MiB fragment fails on its header.
        if (!isControl(opcode) &&
            length > static_cast<quint64>(maxMessageBytes_ - message_.size())) {
            return fail(1009, QStringLiteral("message over %1 bytes").arg(maxMessageBytes_));
        }
        // Subtracting the header from the buffer, rather than adding it to length, cannot
        // overflow; the checks above ensure the header is there.
        if (static_cast<quint64>(buffer_.size() - headerSize) < length) {
            return std::nullopt;
        }
        QByteArray payload = buffer_.mid(headerSize, static_cast<qsizetype>(length));
        buffer_.remove(0, headerSize + static_cast<qsizetype>(length));

        if (isControl(opcode)) {
            if (opcode == 0x8) {
                // A close payload is empty or begins with a two-byte code.
                if (payload.size() == 1) {
                    return fail(1002, QStringLiteral("close payload of one byte"));
                }
                closed_ = true;
                buffer_.clear();
            }
            // Handed out with partOf_ and message_ untouched, so a ping may come between two
            // fragments.
            return Item{static_cast<Opcode>(opcode), payload};
        }
        if (opcode != 0x0) {
            partOf_ = static_cast<Opcode>(opcode);
        }
        message_.append(payload);
        if (!final) {
            continue;
        }
        const Opcode kind = *partOf_;
        partOf_.reset();
        QByteArray message = std::exchange(message_, {});
        // Checked on the joined text, as one character may be split between fragments.
        if (kind == Opcode::Text && !isUtf8(message)) {
            return fail(1007, QStringLiteral("text that is no UTF-8"));
        }
        return Item{kind, message};
    }
    return std::nullopt;
}

// Setting faultCode_ stops both append and next for good, so the buffers are no longer needed.
std::optional<WebSocketReader::Item> WebSocketReader::fail(int code, const QString& why) {
    faultCode_ = code;
    fault_ = why;
    buffer_.clear();
    message_.clear();
    return std::nullopt;
}

}  // namespace sio
