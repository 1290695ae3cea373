// The server's answer to the upgrade request read whole and as it grows in small pieces must
// give the same outcome, and a completed answer keeps every byte after its header. Input as in
// PiecedInput.h, its own byte choosing the header limit (below 0x80 the real one, else a small
// one so that answers cross it).
#include "SocketIO/UpgradeAnswer.h"
#include "PiecedInput.h"

#include <cstdint>
#include <cstdlib>

namespace {

using sio::UpgradeAnswer;

// The accept due for the key "dGhlIHNhbXBsZSBub25jZQ==".
constexpr char kAccept[] = "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<PiecedInput> input = PiecedInput::from(data, size);
    if (!input) {
        return 0;
    }
    const qsizetype limit =
        input->own < 0x80 ? UpgradeAnswer::kMaxHeaderBytes : 16 + (input->own - 0x80) * 2;
    const QByteArrayView stream = input->stream;

    const UpgradeAnswer whole = UpgradeAnswer::read(stream, kAccept, limit);
    if (whole.outcome == UpgradeAnswer::Outcome::Complete && !stream.endsWith(whole.rest)) {
        std::abort();
    }

    // As the socket reads it: everything so far, until the answer is complete or refused; what
    // comes after that goes to the frame reader.
    QByteArray received;
    UpgradeAnswer split;
    qsizetype at = 0;
    for (size_t i = 0; at < stream.size(); ++i) {
        const qsizetype piece = input->piece(i, at);
        received += stream.sliced(at, piece);
        at += piece;
        split = UpgradeAnswer::read(received, kAccept, limit);
        if (split.outcome != UpgradeAnswer::Outcome::NeedsMore) {
            break;
        }
    }
    if (split.outcome == UpgradeAnswer::Outcome::Complete) {
        split.rest += stream.sliced(at);
    }
    if (!(split == whole)) {
        std::abort();
    }
    return 0;
}
