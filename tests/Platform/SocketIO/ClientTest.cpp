/*
 * Runs a Client over local sockets against the dev service, a canned HTTP server or a raw
 * WebSocket server, and compares the signals it emits with expected lists. A test builds the
 * client, attaches a Recorder before connecting so that no signal is missed, then waits until the
 * lists show the outcome. Time-outs are driven by a manual clock that is set up ahead of the
 * client, so no test sits through real seconds. The URL test stands apart and needs no network.
 */
#include "CannedHttpServer.h"
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "QtPrinters.h"
#include "RawWebSocketServer.h"
#include "SocketIO/Client.h"
#include "SocketIO/Handshake.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonDocument>

namespace socketclienttest {

using sio::Client;

// What a client reported, in order.
struct Recorder {
    // The lambdas hold this object's address, so a Recorder must stay where it was built and must
    // not be copied or moved while the client can still emit.
    explicit Recorder(Client& client) {
        QObject::connect(&client, &Client::connected, [this] { events.append("connected"); });
        // One disconnect adds to both lists, so errors is indexed by disconnects and not by
        // events: after "connected", "disconnected" the reason is errors[0], not errors[1].
        QObject::connect(&client, &Client::disconnected, [this](const sio::Error& error) {
            events.append("disconnected");
            errors.append(error);
        });
        QObject::connect(&client, &Client::messageReceived,
                         [this](const QString& data) { messages.append(data); });
    }
    QStringList events;
    QList<sio::Error> errors;
    QStringList messages;
};

class ClientTest : public krtest::DevServiceTest {
protected:
    // Waits for the first event of either kind, so a failed attempt returns false at once and does
    // not use up the ten seconds. The events list must be empty on entry: an old entry would end
    // the wait immediately and spoil the comparison with a lone "connected".
    bool connectClient(Client& client, Recorder& seen) {
        client.connectToHost(service->host(), service->port());
        return krtest::waitUntil([&] { return !seen.events.isEmpty(); }, 10000) &&
               seen.events == QStringList{"connected"};
    }
};

// The error code is the HTTP status, even where the status was fine and the body was not.
// "welcome" and an offer of xhr-polling alone therefore both end with code 200, and the domain
// "sio.handshake" is what marks them as failures.
TEST_F(ClientTest, HandshakeFailuresEndTheAttemptWithAReason) {
    struct Case {
        const char* name;
        QByteArray response;
        int code;
    } cases[] = {
        {"unauthorized", krtest::CannedHttpServer::response(401, "handshake unauthorized"), 401},
        {"forbidden", krtest::CannedHttpServer::response(403, ""), 403},
        {"unavailable", krtest::CannedHttpServer::response(503, "busy"), 503},
        {"malformed", krtest::CannedHttpServer::response(200, "welcome"), 200},
        {"no websocket", krtest::CannedHttpServer::response(200, "s1:60:60:xhr-polling"), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        krtest::CannedHttpServer server(c.response);
        Client client;
        Recorder seen(client);
        client.connectToHost("127.0.0.1", server.port());
        // Checked before the event loop has run again, so connectToHost must enter Connecting
        // within the call and leave the outcome to be reported later.
        EXPECT_EQ(client.state(), Client::State::Connecting);
        ASSERT_TRUE(krtest::waitUntil([&] { return !seen.events.isEmpty(); }));
        EXPECT_EQ(seen.events, QStringList{"disconnected"});
        // value(0) yields a default error when the list is empty, so a missing report shows up as
        // a failed expectation and not as an out-of-range access.
        EXPECT_EQ(seen.errors.value(0).domain, "sio.handshake");
        EXPECT_EQ(seen.errors.value(0).code, c.code);
        EXPECT_EQ(client.state(), Client::State::Disconnected);
    }
}

// One secure flag switches both addresses together: http with ws, https with wss. The caller's
// query goes into both, but the timestamp is added to the handshake alone and comes last, so "a=1"
// becomes "?a=1&t=1700000000123" there and stays "?a=1" on the socket. The time is passed in,
// which keeps the expected text fixed.
TEST(SocketUrlsTest, BothLegsFollowTheScheme) {
    struct Case {
        const char* name;
        bool secure;
        QUrlQuery query;
        const char* handshake;
        const char* socket;
    };
    const Case cases[] = {
        {"plain",
         false,
         {},
         "http://sock.example.test:8443/socket.io/1/?t=1700000000123",
         "ws://sock.example.test:8443/socket.io/1/websocket/s1"},
        {"tls",
         true,
         {},
         "https://sock.example.test:8443/socket.io/1/?t=1700000000123",
         "wss://sock.example.test:8443/socket.io/1/websocket/s1"},
        {"tls with a query", true, QUrlQuery("a=1"),
         "https://sock.example.test:8443/socket.io/1/?a=1&t=1700000000123",
         "wss://sock.example.test:8443/socket.io/1/websocket/s1?a=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sio::Handshake::handshakeUrl("sock.example.test", 8443, c.query, c.secure,
                                               1700000000123)
                      .toString(),
                  c.handshake);
        EXPECT_EQ(sio::Handshake::socketUrl("sock.example.test", 8443, "s1", c.query, c.secure)
                      .toString(),
                  c.socket);
    }
}

// A connection that never opens is still reported through disconnected, with no connected before
// it. The test asks merely for some error, leaving its domain and code open.
TEST_F(ClientTest, RefusedConnectionIsReportedAsAFailedAttempt) {
    Client client;
    Recorder seen(client);
    client.connectToHost("127.0.0.1", krtest::closedPort());
    ASSERT_TRUE(krtest::waitUntil([&] { return !seen.events.isEmpty(); }));
    EXPECT_EQ(seen.events, QStringList{"disconnected"});
    EXPECT_FALSE(seen.errors.value(0).isNull());
}

TEST_F(ClientTest, SilentServerIsGivenUpAfterTheConnectTimeOut) {
    clk::ManualClockScope clock;
    // An empty response makes this server take the request and stay silent, which leaves the
    // client waiting in the handshake.
    krtest::CannedHttpServer hung{QByteArray()};
    Client client;
    Recorder seen(client);
    client.connectToHost("127.0.0.1", hung.port());
    // The request must have arrived before the clock moves, so that the attempt is known to be
    // under way when its time is counted.
    ASSERT_TRUE(krtest::waitUntil([&] { return hung.requests() == 1; }));
    // The limit is 10000 ms, tested from both sides: nothing at 9999, the report at 9999 + 1. The
    // events are read straight after advance with no wait between, so the time-out has to fire
    // inside that call.
    clock->advance(9999);
    EXPECT_TRUE(seen.events.isEmpty());
    clock->advance(1);
    EXPECT_EQ(seen.events, QStringList{"disconnected"});
    EXPECT_EQ(seen.errors.value(0).domain, "sio.connect");
}

// A second connectToHost on the same client replaces the pending attempt without reporting it.
// connectClient proves this, as it accepts exactly one "connected" and would fail on a
// "disconnected" from the dropped host.
TEST_F(ClientTest, ConnectingElsewhereWhileASilentHostHoldsTheAttemptDropsIt) {
    clk::ManualClockScope clock;
    krtest::CannedHttpServer silent{QByteArray()};
    Client client;
    Recorder seen(client);
    client.connectToHost("127.0.0.1", silent.port());
    ASSERT_TRUE(krtest::waitUntil([&] { return silent.requests() == 1; }));
    ASSERT_EQ(client.state(), Client::State::Connecting);
    // No time passes: the healthy host is reached while the silent one still would be waited on.
    ASSERT_TRUE(connectClient(client, seen)) << seen.events.join(',').toStdString();
    // The dropped attempt's time-out is gone with it.
    clock->advance(10000);
    // Ten seconds would be enough to end the old attempt, yet lie well below the service's
    // 60-second heartbeat time-out, so the new connection has no reason of its own to drop.
    EXPECT_EQ(seen.events, QStringList{"connected"});
    EXPECT_TRUE(client.isConnected());
}

// Four sends cover the life of a connection. While connecting, a message is held and goes out once
// connected; before the first connect and after close it is discarded, not kept for a later
// connection.
TEST_F(ClientTest, MessagesSentWhileConnectingGoOutOnConnectAndOthersAreLost) {
    // Notifies on route "t" as the service reads them, each naming when it was sent.
    auto notify = [](const char* when) {
        // The leading NULs are built from QChar because a NUL inside a plain C string literal
        // would end the text there.
        return QString(4, QChar(0)) + QChar(1) + "t{\"when\":\"" + when + "\"}";
    };
    Client client;
    Recorder seen(client);
    client.send(notify("before connecting"));
    client.connectToHost(service->host(), service->port());
    client.send(notify("while connecting"));
    ASSERT_TRUE(krtest::waitUntil([&] { return !seen.events.isEmpty(); }, 10000));
    ASSERT_EQ(seen.events, QStringList{"connected"});
    client.send(notify("connected"));
    // Closing directly after a send must not lose that message: "connected" is still expected at
    // the service.
    client.close();
    client.send(notify("after closing"));
    // Waiting for two or more, not exactly two, lets a surplus message reach the comparison below
    // and be shown there by name.
    ASSERT_TRUE(krtest::waitUntil([&] { return service->messagesOn("t").size() >= 2; }));
    QStringList received;
    for (const QJsonValue& m : service->messagesOn("t")) {
        received.append(m["body"]["when"].toString());
    }
    EXPECT_EQ(received, (QStringList{"while connecting", "connected"}));
}

// The expectations after close run without a wait, so the report has to be made before close
// returns. A null error tells a requested close from a failure. This holds for an open connection
// and for an attempt still in progress.
TEST_F(ClientTest, CloseReportsWithinTheCallAndOnlyOnce) {
    struct Case {
        const char* name;
        bool waitForConnection;
    } cases[] = {{"connected", true}, {"still connecting", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Client client;
        Recorder seen(client);
        client.connectToHost(service->host(), service->port());
        if (c.waitForConnection) {
            ASSERT_TRUE(krtest::waitUntil([&] { return client.isConnected(); }, 10000));
        }
        client.close();
        EXPECT_EQ(seen.events.last(), "disconnected");
        EXPECT_TRUE(seen.errors.last().isNull());
        // The count differs by case, as a client closed while connecting may never have reported
        // "connected". Remembering it lets one check serve both: neither the late socket event nor
        // a second close may add to it.
        const qsizetype reports = seen.events.size();
        // The socket's own close event comes later and must not be reported again.
        ASSERT_TRUE(krtest::waitUntil([&] { return service->connectionCount() == 0; }));
        client.close();
        EXPECT_EQ(seen.events.size(), reports);
        EXPECT_EQ(client.state(), Client::State::Disconnected);
    }
}

// The two unwanted packets are pushed first on the same connection. Packets arrive in order, so
// once the plain message is there the others have already been passed over, and no extra wait is
// needed to show that they were ignored.
TEST_F(ClientTest, OnlyMessagePacketsReachTheReader) {
    Client client;
    Recorder seen(client);
    ASSERT_TRUE(connectClient(client, seen));
    const QJsonObject message{{"route", "onKick"}, {"body", QJsonObject{}}};
    service->push(message, 0, "json");
    service->push(message, 0, "event");
    service->push(message);
    ASSERT_TRUE(krtest::waitUntil([&] { return !seen.messages.isEmpty(); }));
    EXPECT_EQ(
        seen.messages,
        QStringList{QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact))});
    // Packets of other types are skipped without being treated as errors that end the connection.
    EXPECT_TRUE(client.isConnected());
}

TEST_F(ClientTest, HeartbeatSilenceClosesTheConnection) {
    clk::ManualClockScope clock;
    Client client;
    Recorder seen(client);
    ASSERT_TRUE(connectClient(client, seen));
    // The service offers its default 60-second time-out and has not sent a heartbeat yet.
    clock->advance(59999);
    EXPECT_TRUE(client.isConnected());
    // This completes 60000 ms since connecting. As with the connect time-out, the disconnect must
    // be delivered inside advance, because the next line reads the events at once.
    clock->advance(1);
    EXPECT_EQ(seen.events, (QStringList{"connected", "disconnected"}));
    EXPECT_EQ(seen.errors.value(0).domain, "sio.heartbeat");
    EXPECT_FALSE(client.isConnected());
    // The client can connect again afterwards.
    seen.events.clear();
    // connectClient needs the list emptied first, or the old events would end its wait. The manual
    // clock is still in force, so this connection must succeed without time passing.
    EXPECT_TRUE(connectClient(client, seen));
}

// A server must not mask its frames, so a masked one ends the connection with close code 1002,
// whatever its opcode. The rows compare this with normal traffic and an ordinary server close.
TEST_F(ClientTest, MaskedServerFrameFailsTheConnectionWithAProtocolError) {
    using Server = krtest::RawWebSocketServer;
    using Frame = Server::Frame;
    // The client reports "connected" on receiving this packet, not when the WebSocket opens. That
    // is why the masked connect packet row expects a lone "disconnected".
    const QByteArray connectPacket = Server::frame(0x1, "1::");
    const QByteArray hello = Server::frame(0x1, "3:::hello");
    const QByteArray protocolError = Server::closePayload(1002);
    struct Case {
        const char* name;
        QList<QByteArray> frames;
        QStringList events;
        QStringList messages;
        int closeCode;  // 0: the connection stays up
        // Frames the client must send back, as opcode and payload: 0xa is a pong repeating the
        // ping's "p", 0x8 a close carrying the code. In the masked message row the good "hello"
        // behind the bad frame must not be delivered.
        QList<Frame> answers;
    } cases[] = {
        {"unmasked", {connectPacket, hello}, {"connected"}, {"hello"}, 0, {}},
        {"ping answered",
         {connectPacket, Server::frame(0x9, "p"), hello},
         {"connected"},
         {"hello"},
         0,
         {{0xa, "p"}}},
        {"masked message",
         {connectPacket, Server::frame(0x1, "3:::hello", true), hello},
         {"connected", "disconnected"},
         {},
         1002,
         {{0x8, protocolError}}},
        {"masked connect packet",
         {Server::frame(0x1, "1::", true)},
         {"disconnected"},
         {},
         1002,
         {{0x8, protocolError}}},
        {"masked ping",
         {connectPacket, Server::frame(0x9, "p", true)},
         {"connected", "disconnected"},
         {},
         1002,
         {{0x8, protocolError}}},
        // The usual way a server ends it, for comparison: its code is echoed and reported.
        {"closed by the server",
         {connectPacket, Server::frame(0x8, Server::closePayload(1001))},
         {"connected", "disconnected"},
         {},
         1001,
         {{0x8, Server::closePayload(1001)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server server(c.frames);
        Client client;
        Recorder seen(client);
        client.connectToHost("127.0.0.1", server.port());
        // The wait covers all the expected results together. If it runs out, the separate
        // expectations below show which of them differed.
        const bool settled = krtest::waitUntil([&] {
            return seen.events == c.events && seen.messages == c.messages &&
                   server.received().size() >= c.answers.size() &&
                   (c.closeCode == 0 || server.clientClosed());
        });
        EXPECT_TRUE(settled);
        EXPECT_EQ(seen.events, c.events);
        EXPECT_EQ(seen.messages, c.messages);
        // The wait accepts extra frames, but this comparison does not, so a second close or an
        // unasked pong fails here.
        EXPECT_EQ(server.received(), c.answers);
        if (c.closeCode != 0) {
            EXPECT_EQ(seen.errors.value(0).domain, "sio.transport");
            EXPECT_EQ(seen.errors.value(0).code, c.closeCode);
            EXPECT_TRUE(server.clientClosed());
        } else {
            EXPECT_TRUE(client.isConnected());
        }
    }
}

}  // namespace socketclienttest
