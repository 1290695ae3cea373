/*
 * Checks both directions of WebSocket framing without a socket. Server bytes go into a
 * WebSocketReader, which yields finished messages and control frames until it meets a fault and
 * then holds a close code. In the other direction, the client's frames and the accept value for a
 * handshake key are compared with known bytes.
 */
#include "SocketIO/WebSocket.h"
#include "SocketIO/WebSocketReader.h"

#include <gtest/gtest.h>

namespace websockettest {

using sio::WebSocket;
using sio::WebSocketReader;
using Op = WebSocketReader::Opcode;
using Item = WebSocketReader::Item;

// fromHex skips characters that are not hex digits, so the spaces in the tables merely group the
// bytes.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

std::string describe(const QList<Item>& items) {
    std::string out;
    for (const Item& item : items) {
        out += std::to_string(static_cast<int>(item.opcode)) + ":" +
               item.payload.toHex().toStdString() + " ";
    }
    return out;
}

struct Outcome {
    QList<Item> items;
    // Zero means that no fault was found. Items read before a fault are kept beside its code.
    int code = 0;
};

// Feeds the same bytes whole or one at a time, and takes out all finished items after every
// append.
Outcome readAll(const QByteArray& bytes, qint64 limit, bool byteByByte) {
    WebSocketReader reader(limit);
    Outcome out;
    auto drain = [&] {
        // An empty result can mean that more bytes are needed or that reading has stopped;
        // faultCode, read at the end, tells a fault apart.
        while (auto item = reader.next()) {
            out.items.append(*item);
        }
    };
    if (byteByByte) {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            reader.append(bytes.mid(i, 1));
            drain();
        }
    } else {
        reader.append(bytes);
        drain();
    }
    out.code = reader.faultCode();
    return out;
}

// 1002 stands for broken framing, 1007 for text that is not UTF-8 and 1009 for a message over the
// limit. A ping between fragments comes out ahead of the message it interrupts. UTF-8 is judged on
// the joined text, so a character may be cut between fragments. The limit also applies to the
// joined size: 3 + 2 bytes exceed 4, though either part would fit.
TEST(WebSocketReaderTest, ReadsServerFramesAndStopsAtTheFirstFaultWithItsCloseCode) {
    constexpr qint64 kDefault = WebSocketReader::kDefaultMaxMessageBytes;
    const QByteArray hello = "Hello";
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<Item> items;
        int code;
        qint64 limit = kDefault;
    } cases[] = {
        {"text", hex("81 05 48656c6c6f"), {{Op::Text, hello}}, 0},
        {"empty text", hex("81 00"), {{Op::Text, ""}}, 0},
        {"fragments joined", hex("01 03 48656c  00 01 6c  80 01 6f"), {{Op::Text, hello}}, 0},
        {"ping between fragments",
         hex("01 03 48656c  89 01 70  80 02 6c6f"),
         {{Op::Ping, "p"}, {Op::Text, hello}},
         0},
        {"character split across fragments",
         hex("01 01 e4  80 02 b8ad"),
         {{Op::Text, "\xe4\xb8\xad"}},
         0},
        {"16-bit length",
         hex("81 7e 0100") + QByteArray(256, 'a'),
         {{Op::Text, QByteArray(256, 'a')}},
         0},
        {"64-bit length",
         hex("82 7f 0000000000010000") + QByteArray(65536, 'b'),
         {{Op::Binary, QByteArray(65536, 'b')}},
         0},
        {"pong", hex("8a 00"), {{Op::Pong, ""}}, 0},
        {"nothing after a close",
         hex("88 04 03e9 6279  81 01 78"),
         {{Op::Close, hex("03e96279")}},
         0},
        {"message at the limit", hex("81 05 48656c6c6f"), {{Op::Text, hello}}, 0, 5},

        {"masked text", hex("81 85 37fa213d 7f9f4d5158"), {}, 1002},
        {"masked empty text", hex("81 80 00000000"), {}, 1002},
        {"masked ping", hex("89 81 00000000 70"), {}, 1002},
        {"masked after a good one",
         hex("81 01 61  81 81 00000000 62  81 01 63"),
         {{Op::Text, "a"}},
         1002},
        {"reserved bit", hex("c1 01 78"), {}, 1002},
        {"reserved data opcode", hex("83 00"), {}, 1002},
        {"reserved control opcode", hex("8b 00"), {}, 1002},
        {"fragmented ping", hex("09 00"), {}, 1002},
        {"ping over 125 bytes", hex("89 7e 007e") + QByteArray(126, 'p'), {}, 1002},
        {"continuation with no message", hex("80 01 78"), {}, 1002},
        {"message inside a fragmented one", hex("01 01 78  81 01 79"), {}, 1002},
        {"length with the top bit", hex("81 7f 8000000000000000"), {}, 1002},
        {"close of one byte", hex("88 01 03"), {}, 1002},
        {"text that is no UTF-8", hex("81 02 c328"), {}, 1007},
        {"message over the limit", hex("81 05 48656c6c6f"), {}, 1009, 4},
        {"fragments over the limit", hex("01 03 414141  80 02 4141"), {}, 1009, 4},
    };
    for (const Case& c : cases) {
        // Results must not depend on how the bytes are divided among reads, so each row runs both
        // ways with the same expectations.
        for (const bool byteByByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byteByByte ? ", byte by byte" : ", at once"));
            const Outcome out = readAll(c.bytes, c.limit, byteByByte);
            EXPECT_EQ(out.items, c.items) << describe(out.items);
            EXPECT_EQ(out.code, c.code);
        }
    }
}

TEST(WebSocketFrameTest, ClientFramesAndTheUpgradeAnswerMatchKnownValues) {
    // Masked "Hello" and the handshake key with its answer, as the protocol's own examples give
    // them.
    EXPECT_EQ(WebSocket::clientFrame(Op::Text, "Hello", 0x37fa213d).toHex(' '),
              QByteArray("81 85 37 fa 21 3d 7f 9f 4d 51 58"));
    EXPECT_EQ(WebSocket::acceptFor("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");

    // The rows sit on both sides of each change in length format. Up to 125 the size shares a byte
    // with the mask bit, so 0x80 + 125 is fd; 126 to 65535 use fe and two more bytes; from 65536
    // it is ff and eight.
    struct Case {
        const char* name;
        qsizetype size;
        QByteArray header;
    } cases[] = {
        {"125 bytes", 125, hex("81 fd 00000000")},
        {"126 bytes", 126, hex("81 fe 007e 00000000")},
        {"65535 bytes", 65535, hex("81 fe ffff 00000000")},
        {"65536 bytes", 65536, hex("81 ff 0000000000010000 00000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray payload(c.size, 'x');
        // A mask of zero leaves the payload unchanged, so it can be compared directly, while its
        // four bytes still appear in the header.
        const QByteArray frame = WebSocket::clientFrame(Op::Text, payload, 0);
        EXPECT_EQ(frame.left(c.header.size()).toHex(' '), c.header.toHex(' '));
        EXPECT_EQ(frame.mid(c.header.size()), payload);
    }
}

}  // namespace websockettest
