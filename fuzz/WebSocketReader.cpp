// The server's frame bytes read whole and in small pieces must give the same messages and end
// with the same fault. Input: a byte choosing the message size limit, a byte giving how many
// piece sizes follow (1-4), the piece sizes (1-32 bytes each, used in turn), then the stream.
#include "SocketIO/WebSocketReader.h"

#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

using sio::WebSocketReader;

struct Outcome {
    QList<WebSocketReader::Item> items;
    int code = 0;
    QString fault;
};

bool same(const Outcome& a, const Outcome& b) {
    return a.items == b.items && a.code == b.code && a.fault == b.fault;
}

void drain(WebSocketReader& reader, Outcome& out) {
    while (std::optional<WebSocketReader::Item> item = reader.next()) {
        const bool control = (static_cast<quint8>(item->opcode) & 0x8) != 0;
        if (control && item->payload.size() > 125) {
            std::abort();
        }
        out.items.append(*std::move(item));
    }
}

Outcome finish(WebSocketReader& reader, Outcome out) {
    out.code = reader.faultCode();
    out.fault = reader.fault();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // Mostly small limits, so that messages over them come up; 0 leaves the default.
    const qint64 limit = data[0] == 0 ? WebSocketReader::kDefaultMaxMessageBytes : data[0] * 4;
    const size_t pieceCount = data[1] % 4 + 1;
    if (size < 2 + pieceCount) {
        return 0;
    }
    const uint8_t* pieces = data + 2;
    const QByteArrayView stream(reinterpret_cast<const char*>(data + 2 + pieceCount),
                                static_cast<qsizetype>(size - 2 - pieceCount));

    WebSocketReader whole(limit);
    Outcome wholeOut;
    whole.append(stream);
    drain(whole, wholeOut);
    wholeOut = finish(whole, std::move(wholeOut));

    WebSocketReader split(limit);
    Outcome splitOut;
    qsizetype at = 0;
    for (size_t i = 0; at < stream.size(); ++i) {
        const qsizetype piece =
            std::min<qsizetype>(pieces[i % pieceCount] % 32 + 1, stream.size() - at);
        split.append(stream.sliced(at, piece));
        at += piece;
        drain(split, splitOut);
    }
    splitOut = finish(split, std::move(splitOut));

    if (!same(wholeOut, splitOut)) {
        std::abort();
    }
    return 0;
}
