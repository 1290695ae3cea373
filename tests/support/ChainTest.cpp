#include "ChainTest.h"

#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Files/Files.h"
#include "LiveObjects.h"
#include "Network/KRNetInstance.h"
#include "Network/KRRequest.h"
#include "Settings/Settings.h"
#include "SocketIO/Client.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QNetworkReply>
#include <algorithm>

namespace krtest {

void ChainTest::SetUp() {
    DevServiceTest::SetUp();
    if (HasFatalFailure()) {
        return;  // the base set-up has failed: nothing below would hold
    }
    sent_ = std::make_unique<SentRequests>(*service);
    files::setDataRoot(tempDir());
    KRCenterCoordinate::setCenterCoordinateWithCoor({31.230416, 121.473701});
    // Quenda took the client's messages when it was made, so this listener hears each one
    // after Quenda has handed it on.
    auto* client = KRNetInstance::netInstance()->quenda()->findChild<sio::Client*>();
    ASSERT_NE(client, nullptr);
    answeredUpTo_ = requestsSent();
    socketMessages_ = QObject::connect(client, &sio::Client::messageReceived,
                                       [this](const QString& data) { onSocketMessage(data); });
    // A reply still on its way when the socket closes never comes: the next socket carries only
    // the replies to its own requests.
    closes_ =
        std::make_unique<SocketCloses>([this](qint64 id) { return handledReplies_.contains(id); });
    ASSERT_TRUE(connectSocket());
}

void ChainTest::TearDown() {
    // Nobody signed in any more: the app's start, once a test has started it, does not
    // reconnect the closing socket for them into the next test.
    KRLocalUserInfoUtils::removeLocalUserInfo();
    // What the start has under way (a lookup, an attempt waiting for its socket) ends with the
    // test: a plain close would leave an attempt waiting to sign in on the next test's socket.
    stopAsTheAppDoes();
    disconnectSocket();
    QObject::disconnect(socketMessages_);
    closes_.reset();
    expectNoStartUnderWay();
    files::setDataRoot(QString());
    if (!settingsFile_.isEmpty()) {
        qputenv("KR_SETTINGS", service->settingsFile().toUtf8());
        settings::reload();
    }
}

void ChainTest::setServerAddress(const QString& name, const QString& address) {
    QJsonObject all = settings::all();
    QJsonObject server = all.value(QStringLiteral("server")).toObject();
    server[name] = address;
    all[QStringLiteral("server")] = server;
    settingsFile_ = QDir(tempDir()).filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(useSettings(settingsFile_, all));
}

bool ChainTest::connectSocket() {
    Quenda* quenda = KRNetInstance::netInstance()->quenda();
    if (!quenda->connected()) {
        quenda->connectToHost(service->host(), service->port());
    }
    return waitUntil([quenda] { return quenda->connected(); }, 10000);
}

void ChainTest::disconnectSocket() {
    const SocketCloses::ByTheTest ours;
    KRNetInstance::netInstance()->quenda()->disconnect();
}

void ChainTest::logIn(const QString& userKey) {
    KRLocalUserInfoUtils::setLocalUserInfo(
        QJsonObject{{"userId", 1001}, {"phone", "13800000000"}, {"userKey", userKey}});
    KRLocalUserInfoUtils::updateUserAutoLogin(true);
    // As a login on the socket up does: the service knows the courier on it.
    KRRequest::signedInOnSocket();
}

QJsonArray ChainTest::received(const QString& kind) {
    QJsonArray found;
    for (const QJsonValue& message : service->messages()) {
        if (kind.isEmpty() || message[QStringLiteral("kind")].toString() == kind) {
            found.append(message);
        }
    }
    return found;
}

std::optional<QJsonObject> ChainTest::receivedWithCode(int code, const QString& ver) {
    std::optional<QJsonObject> found;
    for (const QJsonValue& message : received()) {
        const QJsonObject body = message[QStringLiteral("body")].toObject();
        if (body.value(QStringLiteral("code")).toInt() == code &&
            (ver.isNull() || body.value(QStringLiteral("ver")).toString() == ver)) {
            if (found) {
                ADD_FAILURE() << "code " << code << " received more than once";
            }
            found = message.toObject();
        }
    }
    return found;
}

void ChainTest::onSocketMessage(const QString& data) {
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8());
    const QJsonArray messages =
        document.isArray() ? document.array() : QJsonArray{document.object()};
    for (const QJsonValue& message : messages) {
        const QJsonValue id = message[QStringLiteral("id")];
        const QJsonValue route = message[QStringLiteral("route")];
        if (id.isDouble()) {
            handledReplies_.insert(qint64(id.toDouble()));
        } else if (route.isString()) {
            ++handledPushes_[route.toString()];
        }
    }
}

bool ChainTest::allAnswered() {
    const qint64 last = requestsSent();
    const auto lostUpTo = [this] { return closes_ ? closes_->lostUpTo() : answeredUpTo_; };
    // A reply handed on means its request reached devservice: once every request has its
    // reply, devservice has nothing to tell. A request sent on a socket the test has closed
    // since has had what it will ever have.
    const auto allHandled = [&] {
        while (answeredUpTo_ < last &&
               (answeredUpTo_ + 1 <= lostUpTo() || handledReplies_.contains(answeredUpTo_ + 1))) {
            ++answeredUpTo_;
        }
        return answeredUpTo_ >= last;
    };
    QList<qint64> replied;
    // Everything the client has sent reaches devservice, in order, so the latest request
    // comes last; devservice answers each at once or keeps the reply back as a test scripted.
    // Only the requests past those already answered are asked about. devservice is asked
    // something first, whatever the client awaits: a push it sent before the wait began is in
    // by the time that answer is.
    service->connectionCount();
    const bool arrived = waitUntil([&] {
        if (allHandled()) {
            return true;
        }
        bool latest = false;
        replied.clear();
        for (const QJsonValue& message : service->requestsAfter(answeredUpTo_)) {
            const qint64 id = qint64(message[QStringLiteral("id")].toDouble());
            latest = latest || id == last;
            if (id > lostUpTo() && id <= last && message[QStringLiteral("replied")].toBool()) {
                replied << id;
            }
        }
        return latest;
    });
    // ...and each reply that went out has been handed on.
    return arrived && waitUntil([&] {
               return std::all_of(replied.begin(), replied.end(),
                                  [&](qint64 id) { return handledReplies_.contains(id); });
           });
}

bool ChainTest::httpAnswersTakenIn(const LiveObjects& objects) {
    if (!objects.tracking()) {
        ADD_FAILURE() << "this Qt keeps no hooks to count the client's replies by";
        return false;
    }
    const bool answered = waitUntil([&] {
        const QJsonArray messages = received();
        return std::all_of(messages.begin(), messages.end(), [](const QJsonValue& message) {
            const QString kind = message[QStringLiteral("kind")].toString();
            return (kind != QLatin1String("http") && kind != QLatin1String("upload")) ||
                   message[QStringLiteral("replied")].toBool();
        });
    });
    // A reply hands its answer on as it finishes.
    return answered && waitUntil([&] {
               const QList<QObject*> replies = objects.madeHereInheriting("QNetworkReply");
               return std::all_of(replies.begin(), replies.end(), [&](QObject* reply) {
                   return service->holds(reply) || static_cast<QNetworkReply*>(reply)->isFinished();
               });
           });
}

bool ChainTest::requestsArrived() {
    QCoreApplication::processEvents();
    return waitUntil([&] { return requestsInRecord(); });
}

bool ChainTest::requestsInRecord() {
    const qint64 last = requestsSent();
    const QJsonArray messages = service->messages();
    // A socket closed since loses what it had not delivered.
    bool socketIn = last <= answeredUpTo_ || handledReplies_.contains(last) ||
                    !KRNetInstance::netInstance()->quenda()->connected();
    for (const QJsonValue& message : messages) {
        socketIn =
            socketIn || (message[QStringLiteral("kind")].toString() == QLatin1String("request") &&
                         qint64(message[QStringLiteral("id")].toDouble()) == last);
    }
    return socketIn && sent_->httpHeldBack(messages);
}

int ChainTest::releaseAwaited() {
    return sent_->releaseAwaited(*service,
                                 [this](qint64 id) { return handledReplies_.contains(id); });
}

bool ChainTest::replyHandled(int code, int count) {
    qint64 id = -1;
    const bool arrived = waitUntil([&] {
        const QJsonArray requests = received(QStringLiteral("request"));
        int seen = 0;
        for (const QJsonValue& message : requests) {
            if (message[QStringLiteral("body")][QStringLiteral("code")].toInt() == code &&
                ++seen == count) {
                id = qint64(message[QStringLiteral("id")].toDouble());
                return true;
            }
        }
        return false;
    });
    return arrived && waitUntil([&] { return handledReplies_.contains(id); });
}

qint64 ChainTest::requestsSent() {
    return KRNetInstance::netInstance()->quenda()->reqId();
}

QList<QJsonObject> ChainTest::requestBodiesWithCode(int code) {
    QList<QJsonObject> bodies;
    for (const QJsonValue& message : received(QStringLiteral("request"))) {
        const QJsonObject body = message[QStringLiteral("body")].toObject();
        if (body.value(QStringLiteral("code")).toInt() == code) {
            bodies << body;
        }
    }
    return bodies;
}

}  // namespace krtest
