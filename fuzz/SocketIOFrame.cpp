// Feeds raw WebSocket frame bytes to the packet reader: anything may come off the network.
// Every packet it accepts must come back unchanged through the writer.
#include "SocketIO/FrameDecoder.h"
#include "SocketIO/Handshake.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const sio::FrameDecoder::Result result = sio::FrameDecoder::decodeUtf8(bytes);
    for (const sio::Packet& packet : result.packets) {
        const auto again = sio::Packet::parse(packet.encode());
        if (!again || again->type != packet.type || again->id != packet.id ||
            again->ack != packet.ack || again->endpoint != packet.endpoint ||
            again->data != packet.data) {
            std::abort();
        }
    }
    QString why;
    (void)sio::Handshake::parse(200, QByteArray(bytes.data(), bytes.size()), &why);
    return 0;
}
