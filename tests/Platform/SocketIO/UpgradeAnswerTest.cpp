/*
 * Checks how the server's reply to a WebSocket upgrade is judged. UpgradeAnswer::read is given
 * everything received so far, the accept value due and a size limit; it keeps nothing between
 * calls, so the test grows one buffer and passes it again after each read. The result is a request
 * for more bytes, a completed switch with any bytes that followed the header, or a refusal with
 * its reason.
 */
#include "SocketIO/UpgradeAnswer.h"

#include <gtest/gtest.h>

#include <string>

namespace upgradeanswertest {

using sio::UpgradeAnswer;
using Outcome = UpgradeAnswer::Outcome;

// The accept due for the key "dGhlIHNhbXBsZSBub25jZQ==".
constexpr char kAccept[] = "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=";

// Adds the blank line that ends the header, so every line in headers must bring its own line
// break.
QByteArray answer(const QByteArray& status, const QByteArray& headers) {
    return "HTTP/1.1 " + status + "\r\n" + headers + "\r\n";
}

const QByteArray kGoodHeaders =
    "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " + QByteArray(kAccept) +
    "\r\n";
// Built from kGoodHeaders, which therefore has to be defined above it: constants in one file are
// initialised in the order they are written.
const QByteArray kGood = answer("101 Switching Protocols", kGoodHeaders);
// An unmasked text frame of three bytes, "1::", standing for data that arrives right behind the
// header.
const QByteArray kFrame = QByteArray::fromHex("8103313a3a");

// Lets a failed comparison print words in place of an enum's raw value.
std::string name(Outcome outcome) {
    switch (outcome) {
        case Outcome::NeedsMore:
            return "needs more";
        case Outcome::Complete:
            return "complete";
        case Outcome::Refused:
            return "refused";
    }
    return "?";
}

// The status line is judged before the headers, so "200 OK" with perfect headers is refused by its
// status. Header names, and the websocket and upgrade tokens, match in any case. The first split
// row cuts 20, 40, size - 61 and 1 bytes, which leaves the last line feed to arrive alone.
TEST(UpgradeAnswerTest, TakesOnlyAWholeSwitchAnswerForTheKeySentAndKeepsWhatFollows) {
    // Longer than the limit by its ten-byte name and without a line end, so the refusal must come
    // from the size alone, before any end of header is seen.
    const QByteArray longLine = "X-Filler: " + QByteArray(UpgradeAnswer::kMaxHeaderBytes, 'f');
    struct Case {
        const char* name;
        // What the server's bytes come as; all but the last leave the answer incomplete.
        QList<QByteArray> reads;
        Outcome outcome;
        QString reason;
        // Filled on a refusal too once the header could be read, but empty when the answer was too
        // long.
        QByteArray status;
        QByteArray rest;
        // The limit covers the header with its blank line, not what follows. With the limit at
        // kGood.size() the answer passes even though kFrame comes behind it; one byte less refuses
        // it, although the whole header is there.
        qsizetype limit = UpgradeAnswer::kMaxHeaderBytes;
    } cases[] = {
        {"complete", {kGood}, Outcome::Complete, "", "101", ""},
        {"split inside a line and inside the blank line",
         {kGood.left(20), kGood.mid(20, 40), kGood.mid(60, kGood.size() - 61), kGood.right(1)},
         Outcome::Complete,
         "",
         "101",
         ""},
        {"frames after the header kept",
         {kGood.left(kGood.size() - 2), kGood.right(2) + kFrame},
         Outcome::Complete,
         "",
         "101",
         kFrame},
        {"names in any case, connection among tokens",
         {"HTTP/1.1 101 OK\r\nupgrade: WebSocket\r\nCONNECTION: keep-alive, upgrade\r\n"
          "sec-websocket-accept: " +
          QByteArray(kAccept) + "\r\n\r\n"},
         Outcome::Complete,
         "",
         "101",
         ""},
        {"wrong status",
         {answer("200 OK", kGoodHeaders)},
         Outcome::Refused,
         "upgrade refused: 200",
         "200",
         ""},
        {"not http",
         {"ICY 101 OK\r\n" + kGoodHeaders + "\r\n"},
         Outcome::Refused,
         "upgrade refused: 101",
         "101",
         ""},
        {"nothing but the blank line", {"\r\n\r\n"}, Outcome::Refused, "upgrade refused: ", "", ""},
        {"wrong accept key",
         {answer("101 Switching Protocols",
                 "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                 "Sec-WebSocket-Accept: dGhlIHNhbXBsZSBub25jZQ==\r\n")},
         Outcome::Refused,
         "bad upgrade answer",
         "101",
         ""},
        {"accept key missing",
         {answer("101 Switching Protocols", "Upgrade: websocket\r\nConnection: Upgrade\r\n")},
         Outcome::Refused,
         "bad upgrade answer",
         "101",
         ""},
        {"no upgrade token",
         {answer("101 Switching Protocols",
                 "Upgrade: websocket\r\nConnection: keep-alive\r\n"
                 "Sec-WebSocket-Accept: " +
                     QByteArray(kAccept) + "\r\n")},
         Outcome::Refused,
         "bad upgrade answer",
         "101",
         ""},
        {"an extension that was not asked for",
         {answer("101 Switching Protocols",
                 kGoodHeaders + "Sec-WebSocket-Extensions: permessage-deflate\r\n")},
         Outcome::Refused,
         "bad upgrade answer",
         "101",
         ""},
        {"header over the limit",
         {"HTTP/1.1 101 Switching Protocols\r\n", longLine.left(longLine.size() / 2),
          longLine.mid(longLine.size() / 2)},
         Outcome::Refused,
         "upgrade answer too long",
         "",
         ""},
        {"header over the limit in one read",
         {answer("101 Switching Protocols", longLine + "\r\n" + kGoodHeaders)},
         Outcome::Refused,
         "upgrade answer too long",
         "",
         ""},
        {"header as long as the limit",
         {kGood.left(kGood.size() - 1), kGood.right(1) + kFrame},
         Outcome::Complete,
         "",
         "101",
         kFrame,
         kGood.size()},
        {"header a byte over the limit",
         {kGood + kFrame},
         Outcome::Refused,
         "upgrade answer too long",
         "",
         "",
         kGood.size() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray received;
        for (qsizetype i = 0; i + 1 < c.reads.size(); ++i) {
            received += c.reads[i];
            // Until the last read the answer must stay undecided; settling early on a partial
            // header fails here, with the index of the read.
            EXPECT_EQ(name(UpgradeAnswer::read(received, kAccept, c.limit).outcome),
                      name(Outcome::NeedsMore))
                << "after read " << i;
        }
        received += c.reads.last();
        const UpgradeAnswer got = UpgradeAnswer::read(received, kAccept, c.limit);
        EXPECT_EQ(name(got.outcome), name(c.outcome));
        EXPECT_EQ(got.reason, c.reason);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.rest.toHex(), c.rest.toHex());
        // The flag must agree with the header on every row, so it reports the key alone and is not
        // simply another sign of success.
        EXPECT_EQ(got.acceptMatches, got.header("sec-websocket-accept") == kAccept);
    }
}

// A line is split at its first colon, so "X-Note :  a: b " gives "x-note" and "a: b", with the
// name in lower case and both sides trimmed. A line without a colon is passed over and does not
// refuse the answer.
TEST(UpgradeAnswerTest, HeadersComeInOrderWithTheLastOfANameWinning) {
    const UpgradeAnswer got = UpgradeAnswer::read(
        answer("101 Switching Protocols",
               "Upgrade: h2c\r\nX-Note :  a: b \r\nno colon here\r\n" + kGoodHeaders),
        kAccept);
    EXPECT_EQ(name(got.outcome), name(Outcome::Complete));
    // Both upgrade lines stay in the list in the order received. The lookup takes the later one,
    // "websocket", which is why "h2c" before it does not prevent completion.
    const QList<std::pair<QByteArray, QByteArray>> headers = {
        {"upgrade", "h2c"},
        {"x-note", "a: b"},
        {"upgrade", "websocket"},
        {"connection", "Upgrade"},
        {"sec-websocket-accept", kAccept},
    };
    EXPECT_EQ(got.headers, headers);
    EXPECT_EQ(got.header("upgrade"), "websocket");
    EXPECT_TRUE(got.acceptMatches);
}

}  // namespace upgradeanswertest
