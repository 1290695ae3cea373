#include "SocketCloses.h"

#include "Application/Application.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Clock/ManualClock.h"
#include "Clock/Timer.h"
#include "Network/KRConnect.h"
#include "Network/KRNetInstance.h"
#include "Network/KRRequest.h"
#include "Network/KRStartEntity.h"
#include "SocketIO/Client.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace krtest {

namespace {

sio::Client* appSocket() {
    return KRNetInstance::netInstance()->quenda()->findChild<sio::Client*>();
}

// Closes the test's own hand makes now.
int byTheTest = 0;

// What the whole process knows of the app's socket, whichever fixture watches it.
struct Record {
    // Connections the socket has had.
    quint64 opens = 0;
    // The service was asked to close the connection that opens counted then, or (when it was
    // on its way) the next one.
    bool serviceCloses = false;
    quint64 serviceClosesAfter = 0;
    bool serviceClosesConnecting = false;
    // Whether the latest close was the test's own, judged as it came before any fixture hears
    // of it.
    bool lastByTheTest = false;
};

// Set up by the first fixture that watches the socket; none before.
Record* watched = nullptr;

Record& record() {
    static Record r;
    static const bool watching = [] {
        watched = &r;
        sio::Client* socket = appSocket();
        QObject::connect(socket, &sio::Client::connected, [] { ++record().opens; });
        QObject::connect(socket, &sio::Client::disconnected, [](const sio::Error&) {
            Record& now = record();
            const bool byTheService =
                now.serviceCloses &&
                (now.opens == now.serviceClosesAfter ||
                 (now.serviceClosesConnecting && now.opens == now.serviceClosesAfter + 1));
            now.serviceCloses = false;
            now.lastByTheTest = byTheTest > 0 || byTheService ||
                                app::Application::shared().state() == app::State::Background;
        });
        return true;
    }();
    Q_UNUSED(watching);
    return r;
}

QString describe(const sio::Error& error) {
    return error.isNull()
               ? QStringLiteral("closed by the client")
               : QStringLiteral("%1 %2: %3").arg(error.domain).arg(error.code).arg(error.message);
}

}  // namespace

SocketCloses::ByTheTest::ByTheTest() {
    ++byTheTest;
}

SocketCloses::ByTheTest::~ByTheTest() {
    --byTheTest;
}

void SocketCloses::expectCloseByTheService() {
    if (!watched) {
        return;  // no fixture watches the app's socket
    }
    const sio::Client::State state = appSocket()->state();
    if (state == sio::Client::State::Disconnected) {
        return;
    }
    watched->serviceCloses = true;
    watched->serviceClosesAfter = watched->opens;
    watched->serviceClosesConnecting = state == sio::Client::State::Connecting;
}

SocketCloses::SocketCloses(std::function<bool(qint64)> handled, std::function<bool()> appRuns)
    : handled_(std::move(handled)),
      appRuns_(std::move(appRuns)),
      lostUpTo_(KRNetInstance::netInstance()->quenda()->reqId()) {
    record();  // the process's own watch comes first
    closed_ = QObject::connect(appSocket(), &sio::Client::disconnected,
                               [this](const sio::Error& error) { closed(error); });
}

SocketCloses::~SocketCloses() {
    QObject::disconnect(closed_);
    judge();
}

void SocketCloses::closed(const sio::Error& error) {
    const qint64 last = KRNetInstance::netInstance()->quenda()->reqId();
    if (last > lostUpTo_ && !record().lastByTheTest && appRuns_()) {
        unjudged_.append({describe(error), lostUpTo_ + 1, last});
        QMetaObject::invokeMethod(
            &context_, [this] { judge(); }, Qt::QueuedConnection);
    }
    lostUpTo_ = last;
}

void SocketCloses::judge() {
    for (const Unexpected& close : std::exchange(unjudged_, {})) {
        QStringList out;
        for (qint64 id = close.from; id <= close.to; ++id) {
            if (!handled_(id)) {
                out << QString::number(id);
            }
        }
        if (!out.isEmpty()) {
            ADD_FAILURE() << "the app's socket closed (" << close.why.toStdString()
                          << ") with socket requests "
                          << out.join(QStringLiteral(", ")).toStdString()
                          << " out, and no step of the test closed it: their replies are lost";
        }
    }
}

void expectNoStartUnderWay() {
    QStringList underWay;
    if (appSocket()->state() == sio::Client::State::Connecting) {
        underWay << QStringLiteral("the socket is being opened");
    }
    // What is under way holds a timer on the test's clock. A timer the clock still holds when
    // it goes never fires (a retry's, or the time-out of a request whose socket has gone); what
    // it times may still end in the next test: a lookup's answer, a socket opening.
    if (auto* clock = dynamic_cast<clk::ManualClock*>(&clk::current())) {
        for (const clk::Timer* timer : clock->armedTimers()) {
            QObject* owner = timer->parent();
            if (qobject_cast<KRConnect*>(owner)) {
                underWay << QStringLiteral("an attempt waits for its socket");
            } else if (auto* request = qobject_cast<KRRequest*>(owner)) {
                KRRequestDelegate* asker = request->delegate();
                if (auto* attempt = dynamic_cast<KRConnect*>(asker);
                    attempt && attempt->hostRequset() == request &&
                    !attempt->closedWhileWaiting()) {
                    underWay << QStringLiteral("a server lookup is out");
                } else if (dynamic_cast<KRStartEntity*>(asker) && request->outOnThisSocket()) {
                    underWay << QStringLiteral("an auto-login is out");
                }
            }
        }
    }
    EXPECT_TRUE(underWay.isEmpty())
        << "the start operation is still under way after the test's stop: "
        << underWay.join(QStringLiteral(", ")).toStdString();
}

}  // namespace krtest
