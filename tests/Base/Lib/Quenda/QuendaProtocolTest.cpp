/*
 * Checks how QuendaProtocol frames a message as text: four characters for the id, one for the
 * route length, then the route and the body. One table is run through encodeWithId and back
 * through decode; the other tests cover input that either side refuses by returning an empty
 * optional.
 */
#include "Base/Lib/Quenda/QuendaProtocol.h"
#include "Console/Console.h"

#include <gtest/gtest.h>

namespace {

// A message shorter than five characters gives a shorter list, so the comparison fails instead of
// reading past the end.
QList<int> header(const QString& message) {
    QList<int> codes;
    for (qsizetype i = 0; i < 5 && i < message.size(); ++i) {
        codes.append(message[i].unicode());
    }
    return codes;
}

TEST(QuendaProtocolTest, FramesIdAndRouteLengthAsCodePoints) {
    struct Case {
        const char* name;
        qint64 id;
        QString route;
        QList<int> header;
    } cases[] = {
        {"first request", 1, "c.h.r", {0, 0, 0, 1, 5}},
        {"request 256", 256, "c.h.r", {0, 0, 1, 0, 5}},
        {"notify", 0, "c.h.r", {0, 0, 0, 0, 5}},
        {"every byte used", 0x01020304, "c.h.b_login", {1, 2, 3, 4, 11}},
        {"largest 32-bit id", 0xffffffffLL, "c.h.r", {255, 255, 255, 255, 5}},
        {"bits above 31 dropped", 0x100000102LL, "c.h.r", {0, 0, 1, 2, 5}},
        {"auto-login route", 7, "c.h.b_auto_login", {0, 0, 0, 7, 16}},
        {"trailing blank counts", 2, "onRedPacketChanged ", {0, 0, 0, 2, 19}},
        {"empty route", 3, "", {0, 0, 0, 3, 0}},
        {"longest route", 9, QString(255, 'r'), {0, 0, 0, 9, 255}},
    };
    const QString body = QString::fromUtf8(R"({"code":3000,"msg":"网络错误"})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto message = QuendaProtocol::encodeWithId(c.id, c.route, body);
        ASSERT_TRUE(message.has_value());
        // The id is split with its highest byte first: 0x01020304 gives 1, 2, 3, 4, and 256 gives
        // 0, 0, 1, 0.
        EXPECT_EQ(header(*message), c.header);
        EXPECT_EQ(message->mid(5), c.route + body);
        const auto frame = QuendaProtocol::decode(*message);
        ASSERT_TRUE(frame.has_value());
        // The cast drops the same bits as the encoder: 0x100000102 comes back as 0x102, which is
        // 258.
        EXPECT_EQ(frame->reqId, static_cast<quint32>(c.id));
        EXPECT_EQ(frame->route, c.route);
        EXPECT_EQ(frame->body, body);
    }
}

TEST(QuendaProtocolTest, RefusesRouteOf256CharactersWithALogLine) {
    console::Capture log;
    EXPECT_FALSE(QuendaProtocol::encodeWithId(1, QString(256, 'r'), "{}").has_value());
    EXPECT_FALSE(QuendaProtocol::encodeWithId(1, QString(1000, 'r'), "{}").has_value());
    EXPECT_EQ(log.lines(), (QStringList(2, "Quenda: route length is too long!")));
}

TEST(QuendaProtocolTest, DecodeRefusesWhatNoEncoderMakes) {
    // The route past the end claims six characters where five follow. The length above 255 has
    // enough text behind it, 300 characters for a claimed 256, so it is the length itself that
    // must be refused.
    struct Case {
        const char* name;
        QString message;
    } cases[] = {
        {"empty", ""},
        {"header cut short", QString(4, QChar(0))},
        {"id character above 255", QString(QChar(0x100)) + QString(3, QChar(0)) + QChar(0)},
        {"route past the end", QString(4, QChar(0)) + QChar(6) + "c.h.r"},
        {"route length above 255", QString(4, QChar(0)) + QChar(0x100) + QString(300, 'r')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(QuendaProtocol::decode(c.message).has_value());
    }
}

}  // namespace
