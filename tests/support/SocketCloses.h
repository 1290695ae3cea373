#pragma once

#include "SocketIO/Error.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace krtest {

// Who closed the app's shared socket while a test ran, and what the close lost. A reply to a
// request out when the socket closes never comes; a wait for the service's answers skips it
// only when the test itself made the close:
//   - the fixture closed the socket or stopped the app as it does going to the background
//     (ByTheTest, around the call);
//   - the app went to the background, or its process ended, and closed it as it does then;
//   - devservice was asked to drop its sockets, or stopped (expectCloseByTheService()).
// Any other close (the app's own by mistake, a connect that failed with requests queued on
// it, the network) with requests out fails the test, naming them and the close: their
// replies are lost where the test meant none to be.
class SocketCloses {
public:
    // While one lives, a close of the app's socket is the test's own.
    class ByTheTest {
    public:
        ByTheTest();
        ~ByTheTest();
        ByTheTest(const ByTheTest&) = delete;
        ByTheTest& operator=(const ByTheTest&) = delete;
    };
    // The service is asked to close its sockets: the app's socket, when it is up or on its way
    // now, closes by the test's hand once the service's close reaches it.
    static void expectCloseByTheService();

    // Watches the app's socket for one fixture: handled(id) tells whether the reply to a
    // socket request reached the app; appRuns() whether the app's process is running (a close
    // once it has ended is the end's). Requests up to the one sent last are taken as settled.
    explicit SocketCloses(
        std::function<bool(qint64)> handled, std::function<bool()> appRuns = [] { return true; });
    // Judges the closes not judged yet.
    ~SocketCloses();
    SocketCloses(const SocketCloses&) = delete;
    SocketCloses& operator=(const SocketCloses&) = delete;

    // The last request sent on a socket that has closed since: no reply to it, or to any
    // before it, can come any more.
    qint64 lostUpTo() const { return lostUpTo_; }

private:
    // A close no step of the test made, and the requests sent before it that were not
    // settled by then.
    struct Unexpected {
        QString why;
        qint64 from;
        qint64 to;
    };
    void closed(const sio::Error& error);
    // The requests of each such close whose reply never reached the app. Judged once the
    // event that closed the socket is over: a reply being handed on as the socket closes (its
    // handling closed it) has reached the app.
    void judge();

    std::function<bool(qint64)> handled_;
    std::function<bool()> appRuns_;
    qint64 lostUpTo_ = 0;
    QList<Unexpected> unjudged_;
    QObject context_;
    QMetaObject::Connection closed_;
};

// Fails the test when something of the app's start operation is still under way after the
// test's own stop (the socket being opened, a server lookup or an auto-login out, an attempt
// waiting for its socket): it would sign a courier in on the next test's socket.
void expectNoStartUnderWay();

}  // namespace krtest
