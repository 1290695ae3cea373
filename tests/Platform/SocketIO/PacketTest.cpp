/*
 * Checks the text side of the protocol with plain function calls and no network: the handshake
 * body, the splitting of a frame into packets, and the parsing and encoding of one packet.
 * Received bytes go through decodeUtf8 and are split into packets, which Packet::parse can also
 * read singly. Bad input is returned as an empty optional with a reason, or counted as a problem
 * beside the packets that could be kept.
 */
#include "SocketIO/FrameDecoder.h"
#include "SocketIO/Handshake.h"
#include "SocketIO/Packet.h"

#include <gtest/gtest.h>

namespace {

using sio::FrameDecoder;
using sio::Handshake;
using sio::Packet;
using Type = sio::Packet::Type;

// U+FFFD opens and closes the length of each packet in a multi-packet frame. Qt also substitutes
// this character for bytes it can't decode, so a lenient decode could produce marks that were
// never sent.
const QString kMark = QString(QChar(0xfffd));
// Framed route messages start with control characters; a NUL among them must survive.
const QString kControl =
    QString(QChar(0)) + QChar(1) + QChar(0xff) + QString::fromUtf8("\u00e9\u20ac");

// Even a single packet is wrapped: "2::" becomes mark, 3, mark, "2::". The size is QString's, so
// it counts UTF-16 units and not bytes.
QString multi(const QStringList& packets) {
    QString frame;
    for (const QString& p : packets) {
        frame += kMark + QString::number(p.size()) + kMark + p;
    }
    return frame;
}

// The fields are type, id, endpoint and data. A plus at the end of the id asks for an
// acknowledgement and is not part of it, so "12+" gives id "12" and ack true. In "7:::1+0" the
// plus lies in the data and leaves ack false.
TEST(PacketTest, ParsesEveryPacketShapeTheServerSends) {
    struct Case {
        QString text;
        Type type;
        QString id;
        bool ack;
        QString endpoint;
        QString data;
    } cases[] = {
        {"1::", Type::Connect, "", false, "", ""},
        {"2::", Type::Heartbeat, "", false, "", ""},
        {"0::", Type::Disconnect, "", false, "", ""},
        {"3:::{\"id\":1}", Type::Message, "", false, "", "{\"id\":1}"},
        // Data is everything after the third colon, colons and all.
        {"3:::a:b::c", Type::Message, "", false, "", "a:b::c"},
        {"3:::", Type::Message, "", false, "", ""},
        {"3::/chat:hi", Type::Message, "", false, "/chat", "hi"},
        {"5:12+::{\"name\":\"x\"}", Type::Event, "12", true, "", "{\"name\":\"x\"}"},
        {"7:::1+0", Type::Error, "", false, "", "1+0"},
        {"8::", Type::Noop, "", false, "", ""},
        {"3:::" + kControl, Type::Message, "", false, "", kControl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto packet = Packet::parse(c.text);
        ASSERT_TRUE(packet.has_value());
        EXPECT_EQ(packet->type, c.type);
        EXPECT_EQ(packet->id, c.id);
        EXPECT_EQ(packet->ack, c.ack);
        EXPECT_EQ(packet->endpoint, c.endpoint);
        EXPECT_EQ(packet->data, c.data);
    }
}

// The type must be one known digit, which rules out "9", "33" and "-1". Both later colons must be
// present, and an id must be a number with at most a final plus, so "a" and "1+2" are refused.
TEST(PacketTest, RefusesMalformedPacketsWithAReason) {
    const QString cases[] = {
        "", "3", "3:", "9::", "x::", "33::", "-1::", ":::", "3:a::data", "3:1+2::", "\ufffd3::"};
    for (const QString& text : cases) {
        SCOPED_TRACE(text.toStdString());
        QString why;
        EXPECT_FALSE(Packet::parse(text, &why).has_value());
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(PacketTest, EncodesWhatTheClientSends) {
    EXPECT_EQ(Packet::heartbeat().encode(), "2::");
    EXPECT_EQ(Packet::disconnect().encode(), "0::");
    // The explicit length 21 is needed because the data starts with NULs: 5 control characters, 5
    // for the route and 11 of JSON. The literal is split after \x05 because the "c" that follows
    // is a hex digit and would be read as part of the escape.
    const QString data = QString::fromUtf8(
        "\x00\x00\x00\x01\x05"
        "c.h.r{\"a\":\"b:c\"}",
        21);
    EXPECT_EQ(Packet::message(data).encode(), "3:::" + data);
    const auto back = Packet::parse(Packet::message(data).encode());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->data, data);
}

// A bad packet of known length is skipped and its neighbours are kept, with one problem counted. A
// broken length leaves no way to find the next packet, so the whole frame is dropped, including
// good packets before the break. Lengths decide where a packet ends, not the next mark, so a mark
// may occur inside data. The non-ASCII packet counts 6 units, though it takes 9 bytes in UTF-8.
TEST(FrameDecoderTest, SplitsFramesAndDropsWhatCannotBeTrusted) {
    struct Case {
        const char* name;
        QString frame;
        QList<Type> packets;
        int problems;
    } cases[] = {
        {"single", "3:::x", {Type::Message}, 0},
        {"several",
         multi({"2::", "3:::{\"a\":1}", "1::"}),
         {Type::Heartbeat, Type::Message, Type::Connect},
         0},
        // Lengths count UTF-16 units, as the server counts them.
        {"non-ASCII length",
         multi({"3:::\u00e9\u20ac", "2::"}),
         {Type::Message, Type::Heartbeat},
         0},
        {"bad packet inside", multi({"2::", "9::", "3:::y"}), {Type::Heartbeat, Type::Message}, 1},
        {"empty packet inside", multi({"", "2::"}), {Type::Heartbeat}, 1},
        {"empty frame", "", {}, 1},
        {"letters for length", kMark + "x" + kMark + "2::", {}, 1},
        {"no length", kMark + kMark + "2::", {}, 1},
        {"no closing mark", kMark + "3", {}, 1},
        {"truncated", kMark + "5" + kMark + "2::", {}, 1},
        {"truncated after a good one", multi({"2::"}) + kMark + "9" + kMark + "3:::", {}, 1},
        {"huge length", kMark + "99999999999999999999999" + kMark + "2::", {}, 1},
        {"junk after packets", multi({"2::"}) + "3:::x", {}, 1},
        {"mark inside a packet", multi({"3:::" + kMark}), {Type::Message}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameDecoder::Result result = FrameDecoder::decode(c.frame);
        QList<Type> types;
        for (const Packet& p : result.packets) {
            types.append(p.type);
        }
        EXPECT_EQ(types, c.packets);
        EXPECT_EQ(result.problems.size(), c.problems);
    }
}

// One invalid sequence refuses the entire frame with exactly one problem; no packet with
// replacement characters in it is handed on.
TEST(FrameDecoderTest, RefusesInvalidUtf8Bytes) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"euro sign", "3:::\xe2\x82\xac", true},          {"stray byte", "3:::\xff", false},
        {"cut sequence", "3:::\xe2\x82", false},          {"overlong slash", "3:::\xc0\xaf", false},
        {"encoded surrogate", "3:::\xed\xa0\x80", false}, {"continuation alone", "\x80", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameDecoder::Result result = FrameDecoder::decodeUtf8(c.bytes);
        EXPECT_EQ(result.packets.size(), c.valid ? 1 : 0);
        EXPECT_EQ(result.problems.size(), c.valid ? 0 : 1);
    }
    EXPECT_EQ(FrameDecoder::decodeUtf8("3:::\xe2\x82\xac").packets.value(0).data, "\u20ac");
}

// The body is session, heartbeat in seconds, another number and the transport list, parted by
// colons. "1.5" gives 1500 ms and an empty heartbeat gives 0. Transports are compared as whole
// names, so "websockets" does not count. A session with a slash is refused, since the session
// becomes part of the socket URL's path.
TEST(HandshakeTest, AcceptsOnlyAWebSocketOfferWithAUsableSession) {
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        bool ok;
        int heartbeatMs;
    } cases[] = {
        {"usual", 200, "Ab9-_x:60:60:websocket,htmlfile,xhr-polling", true, 60000},
        {"fractional", 200, "s:1.5:60:websocket", true, 1500},
        {"no heartbeat", 200, "s::60:websocket\n", true, 0},
        {"unauthorized", 401, "s:60:60:websocket", false, 0},
        {"forbidden", 403, "", false, 0},
        {"unavailable", 503, "s:60:60:websocket", false, 0},
        {"garbage", 200, "<html>hello</html>", false, 0},
        {"empty", 200, "", false, 0},
        {"no websocket", 200, "s:60:60:xhr-polling,jsonp-polling", false, 0},
        {"websocket prefix only", 200, "s:60:60:websockets", false, 0},
        {"bad heartbeat", 200, "s:x:60:websocket", false, 0},
        {"negative heartbeat", 200, "s:-1:60:websocket", false, 0},
        {"empty session", 200, ":60:60:websocket", false, 0},
        {"session with a path", 200, "../x:60:60:websocket", false, 0},
        {"extra field", 200, "s:60:60:websocket:more", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        const auto handshake = Handshake::parse(c.status, c.body, &why);
        EXPECT_EQ(handshake.has_value(), c.ok);
        // A reason must be given exactly when parsing fails, so callers can rely on it after a
        // refusal and find it empty after a success.
        EXPECT_EQ(why.isEmpty(), c.ok);
        if (handshake) {
            EXPECT_EQ(handshake->heartbeatTimeoutMs, c.heartbeatMs);
        }
    }
}

}  // namespace
