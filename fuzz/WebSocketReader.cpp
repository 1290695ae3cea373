// The server's frame bytes read whole and in small pieces must give the same messages and end
// with the same fault. Input as in PiecedInput.h, its own byte choosing the message size limit.
#include "SocketIO/WebSocketReader.h"
#include "PiecedInput.h"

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
    const std::optional<PiecedInput> input = PiecedInput::from(data, size);
    if (!input) {
        return 0;
    }
    // Mostly small limits, so that messages over them come up; 0 leaves the default.
    const qint64 limit =
        input->own == 0 ? WebSocketReader::kDefaultMaxMessageBytes : input->own * 4;
    const QByteArrayView stream = input->stream;

    WebSocketReader whole(limit);
    Outcome wholeOut;
    whole.append(stream);
    drain(whole, wholeOut);
    wholeOut = finish(whole, std::move(wholeOut));

    WebSocketReader split(limit);
    Outcome splitOut;
    qsizetype at = 0;
    for (size_t i = 0; at < stream.size(); ++i) {
        const qsizetype piece = input->piece(i, at);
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
