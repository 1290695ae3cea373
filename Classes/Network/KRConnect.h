#pragma once

#include "Core/WeakDelegate.h"
#include "KRConnectDelegate.h"
#include "KRRequestDelegate.h"

#include <QObject>
#include <QPointer>
#include <memory>

class KRNetInstance;
class Quenda;
class KRRequest;

namespace clk {
class Timer;
}

// One attempt to make the shared socket usable: uses it when it is up, else asks the action
// server which socket host to use (two tries) and gives the connection five seconds. It
// reports the outcome, and afterwards every disconnection of the socket, for as long as it
// lives. Owners hold attempts through shared pointers; an attempt waiting for its socket
// keeps itself alive until the wait ends, even when its owner has let it go.
class KRConnect : public QObject,
                  public KRRequestDelegate,
                  public std::enable_shared_from_this<KRConnect> {
    Q_OBJECT
public:
    enum ConnectingStatus : qint64 { Ready = 0, NotReachable = 1, LookupFailed = 2, TimedOut = 3 };

    explicit KRConnect(KRConnectDelegate* delegate = nullptr);
    ~KRConnect() override;

    static std::shared_ptr<KRConnect> connectWithDelegate(KRConnectDelegate* delegate);

    KRConnectDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRConnectDelegate* delegate) { delegate_.reset(delegate); }
    qint64 connectingStatus() const { return connectingStatus_; }
    qint64 socketStatus() const { return socketStatus_; }
    qint64 requsetHostNum() const { return requsetHostNum_; }
    KRRequest* hostRequset() const { return hostRequset_.get(); }
    bool isWaiting() const;
    // True once a close made on purpose (a stop, a logout, another attempt's fresh lookup)
    // has ended this attempt in its server lookup or in its wait for its socket: no
    // connection, time-out or failed lookup will be reported, the lookup's answer connects
    // nothing, and whoever waits on the attempt learns it from this. Cleared by connect().
    bool closedWhileWaiting() const { return closedWhileWaiting_; }

    // Starts or restarts the attempt (a lookup or a wait of the last start is dropped). May
    // report before it returns: ready, no network, and when "NeedDisconnectServer" is set the
    // closing of the socket to every live attempt; that close ends every other attempt still
    // under way, this one's fresh lookup follows it.
    void connect();
    // Closes the shared socket; the disconnection comes back as socket status 0. Every attempt
    // still under way, this one too, ends with it (see closedWhileWaiting()).
    void disConnnect();

    // The server lookup's outcome.
    void request(KRRequest* request, const KRResult& result, const KRError& error) override;

    // The stored "NeedDisconnectServer" flag: the next connect() closes the socket first.
    static bool needDisconnectServer();
    static void setNeedDisconnectServer(bool on);
    // True while one of the client's own operations closes the socket (a stop, a logout, a
    // fresh server lookup), as against the service or the network dropping it.
    static bool isClosingOnPurpose();
    // How many closes through disConnnect() (a stop, a logout) the process has asked for, the
    // socket up or not: a change tells whoever would reconnect that the client has closed the
    // socket for good since. A fresh lookup's close is not one: it reopens at once.
    static quint64 closesOnPurpose();

private:
    void requstHost();
    // Closes the shared socket on purpose and ends every other attempt under way but spared.
    void closeSocket(const KRConnect* spared);
    // Looking the server up, or waiting for the socket the lookup named.
    bool isUnderWay() const { return lookingUp_ || isWaiting(); }
    // Stops the lookup (its answer goes unheard) and the wait.
    void dropUnderWay();
    // A close on purpose came while under way.
    void endByClose();
    void startTimer();
    void stopTimer();
    void timerFire();
    void socketStatusChanged(qint64 status);
    void reportConnecting(qint64 status);
    void reportSocket(qint64 status);

    core::WeakDelegate<KRConnectDelegate> delegate_;
    qint64 connectingStatus_ = -1;
    qint64 socketStatus_ = 0;
    QPointer<KRNetInstance> netInstance_;
    QPointer<Quenda> quenda_;
    std::unique_ptr<KRRequest> hostRequset_;
    qint64 requsetHostNum_ = 0;
    // From sending a lookup until its answer is taken or the attempt stops waiting for it.
    bool lookingUp_ = false;
    clk::Timer* outTimer_ = nullptr;
    bool closedWhileWaiting_ = false;
};
