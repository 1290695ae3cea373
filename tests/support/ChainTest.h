#pragma once

#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "InterfaceRecorder.h"
#include "SentRequests.h"
#include "SocketCloses.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QSet>
#include <memory>
#include <optional>

namespace krtest {

class LiveObjects;

// The request chain against devservice: a fresh data root, the shared socket connected to
// devservice, a valid courier position and the manual clock, so only a test moves time.
class ChainTest : public DevServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    bool connectSocket();
    // Closes the socket by the test's hand: replies still out on it are not waited for.
    void disconnectSocket();
    // Stores a logged-in courier with this user key.
    static void logIn(const QString& userKey);
    // Points one "server.*" address of the client's settings elsewhere, until the test ends.
    void setServerAddress(const QString& name, const QString& address);

    // Messages devservice received, by kind ("request", "notify", "http", "upload").
    QJsonArray received(const QString& kind = QString());
    // The one message whose body carries this "code" (and "ver", when given).
    std::optional<QJsonObject> receivedWithCode(int code, const QString& ver = QString());
    // The bodies of every socket request with this "code", in order.
    QList<QJsonObject> requestBodiesWithCode(int code);
    // The reply to the count-th socket request carrying code (counted in the order devservice
    // received them) has come back and the client has handed it to whoever asked: a screen
    // has handled its own reply by then. Waits for the request to reach devservice and then
    // for that very reply; false when either never came.
    [[nodiscard]] bool replyHandled(int code, int count = 1);
    // The socket requests the client has sent so far in the process (the latest one's id): a
    // screen that asks nothing leaves it where it was.
    static qint64 requestsSent();
    // How many pushes on route the client has handed to its listeners since the test began.
    int pushesHandled(const QString& route) const { return handledPushes_.value(route); }
    // Every socket request the client has sent since the test began has reached devservice,
    // and each reply devservice sent for them has been handed on by the client; replies a
    // test has devservice keep back are not waited for, nor those to requests sent on a socket
    // that the test has closed since (the close lost them; see SocketCloses). False when one
    // never came.
    [[nodiscard]] bool allAnswered();
    // Every HTTP action and upload devservice has received has been answered, and the client
    // has taken each answer in: every network reply it made while objects counted has
    // finished (no request id announces an answer over HTTP). False when one never came.
    [[nodiscard]] bool httpAnswersTakenIn(const LiveObjects& objects);
    // Every request the client has sent so far has reached devservice, so a count read from
    // its record afterwards holds each of them: events are let in first (a tap's request goes
    // out), then the wait lasts until the latest socket request is in the record (or the
    // socket it went out on has closed) and every HTTP request or upload the client still
    // awaits is one devservice holds back, each found by its own body. False when the wait
    // runs out.
    [[nodiscard]] bool requestsArrived();
    // The same, at one look, without waiting.
    [[nodiscard]] bool requestsInRecord();
    // Lets go every answer devservice keeps back, once each is checked to be one the client
    // still waits for (SentRequests::stillAwaited); how many went.
    int releaseAwaited();

    QString settingsFile_;
    clk::ManualClockScope clock;
    console::Capture quiet;  // the signing lines of every call
    InterfaceRecorder recorder;

private:
    void onSocketMessage(const QString& data);

    std::unique_ptr<SentRequests> sent_;
    // Ids of the requests whose replies the client has handed on since the test began.
    QSet<qint64> handledReplies_;
    // Every request up to this id has had its reply handed on (or was sent before the test).
    qint64 answeredUpTo_ = 0;
    // What each close of the socket lost, and whether the test made it.
    std::unique_ptr<SocketCloses> closes_;
    QHash<QString, int> handledPushes_;
    QMetaObject::Connection socketMessages_;
};

}  // namespace krtest
