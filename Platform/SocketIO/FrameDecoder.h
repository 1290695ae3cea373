#pragma once

#include "Packet.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <QStringView>

namespace sio {

// Turns one WebSocket text frame into packets. A frame holds one packet, or several as
// "\ufffd<length>\ufffd<packet>..." with lengths in UTF-16 units. A frame whose length
// prefixes cannot be trusted is dropped whole; a packet that does not parse is dropped
// alone. Each fault is named in problems, never with the frame's text (it may carry
// passwords).
class FrameDecoder {
public:
    struct Result {
        QList<Packet> packets;
        QStringList problems;
    };

    static Result decode(QStringView frame);
    // The same from the frame's raw bytes, which must be valid UTF-8.
    static Result decodeUtf8(QByteArrayView frame);
};

}  // namespace sio
