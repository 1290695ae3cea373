#include "Base/Lib/Quenda/Quenda.h"
#include "DevServiceTest.h"
#include "SocketIO/Handshake.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <memory>

namespace devserviceconnections {

using krtest::waitUntil;

// The sockets devservice holds, which tests count before they begin and which its pushes
// reach: a connection its client has cut is none of them, however far it had got, while the
// one a client keeps open stays counted.
class DevserviceConnectionsTest : public krtest::DevServiceTest {
protected:
    class Owner : public QObject, public QuendaDelegate {};

    // The session a WebSocket then opens on, as the handshake gives it.
    QString handshake() {
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(
            sio::Handshake::handshakeUrl(service->host(), service->port(), {}, false, 1))));
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        QString why;
        const auto answer = sio::Handshake::parse(
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            &why);
        EXPECT_TRUE(answer.has_value()) << why.toStdString();
        return answer ? answer->sid : QString();
    }
    int upgradesSeen() {
        int upgrades = 0;
        for (const QJsonValue& peer : service->peers()) {
            upgrades += peer[QStringLiteral("upgrade")].toBool() ? 1 : 0;
        }
        return upgrades;
    }
};

// A client that gives up on its connection while the upgrade is on its way (its connect
// time-out, or its owner closing it) sends the server nothing more than the end of the
// stream; one that gives up once the upgrade is answered, nothing but that end either.
TEST_F(DevserviceConnectionsTest, ConnectionCutByItsClientIsNoLongerHeld) {
    enum class Cut { RightAfterTheUpgradeRequest, OnceTheUpgradeIsAnswered };
    struct Case {
        const char* name;
        Cut cut;
    };
    const Case cases[] = {
        {"right after the upgrade request", Cut::RightAfterTheUpgradeRequest},
        {"once the upgrade is answered", Cut::OnceTheUpgradeIsAnswered},
    };
    Owner owner;
    Quenda kept(&owner);
    kept.connectToHost(service->host(), service->port());
    ASSERT_TRUE(waitUntil([&] { return kept.connected(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int upgrades = upgradesSeen();
        const QUrl socketUrl =
            sio::Handshake::socketUrl(service->host(), service->port(), handshake(), {}, false);
        QTcpSocket socket;
        socket.connectToHost(service->host(), quint16(service->port()));
        ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        socket.write("GET " + socketUrl.path(QUrl::FullyEncoded).toUtf8() +
                     " HTTP/1.1\r\nHost: " + socketUrl.authority().toUtf8() +
                     "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                     "Sec-WebSocket-Version: 13\r\n\r\n");
        ASSERT_TRUE(socket.flush());
        if (c.cut == Cut::OnceTheUpgradeIsAnswered) {
            // The upgrade's answer, then socket.io's connect packet "1::" in a frame.
            QByteArray received;
            ASSERT_TRUE(waitUntil([&] {
                received += socket.readAll();
                return received.contains("1::");
            })) << received.toStdString();
        }
        socket.disconnectFromHost();
        ASSERT_TRUE(waitUntil([&] { return upgradesSeen() == upgrades + 1; }));

        EXPECT_TRUE(waitUntil([&] { return service->connectionCount() == 1; }))
            << service->connectionCount() << " held";
        EXPECT_EQ(service->pushRoute(QStringLiteral("onTest"), {}), 1);
    }
    kept.disconnect();
    EXPECT_TRUE(waitUntil([&] { return service->connectionCount() == 0; }));
}

}  // namespace devserviceconnections
