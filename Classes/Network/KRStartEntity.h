#pragma once

#include "KRCommonEntity.h"
#include "KRConnect.h"
#include "KRRetrySchedule.h"
#include "Reachability/Reachability.h"

namespace clk {
class Timer;
}

// The start operation: keeps a stored courier signed in over the socket for the life of the
// process. There is one, made by the first start operation, and it answers that first
// caller for ever after. It watches reachability, connects, sends the auto-login and
// reconnects by itself after a lost network, a failed lookup, a connect time-out, an
// auto-login left unanswered, lost with its socket or answered with no dictionary, a dropped
// socket and a "try another server" reply (204; after 30 in a row it gives up and answers
// {"autoLogin": 0}, as to any other refusal). An auto-login's answer counts only for the
// session that sent it: one that comes after a login, a logout or a kick-out is dropped. It is the
// one reconnector: it watches the socket itself, so a courier is signed in again whichever way the
// session began (login screen, registration or auto-login).
//
// While the service cannot be reached, its retries wait longer and longer (KRRetrySchedule)
// and the courier is told of it once: of the errors the app shows, it reports an outage's
// first only ("no network", which the app does not show, is always reported). An outage ends
// when an auto-login is answered, whatever the answer, when the network comes back and at a
// new start; the next retry then goes at once again. A login, a logout and a stop begin a new
// schedule and drop a retry still waiting.
//
// A stop or a logout closes the socket for good: nothing of this entity opens it again (not a
// retry, not the network's return) until the next start or until someone else's login has
// brought it up.
class KRStartEntity : public KRCommonEntity, public KRConnectDelegate {
    Q_OBJECT
public:
    // The shared entity; the first call makes it with its delegate, later calls change
    // nothing.
    static std::shared_ptr<KRStartEntity> instanceWithDelegate(KREntityDelegate* delegate);

    // Made by instanceWithDelegate(); starts the reachability watch.
    KRStartEntity(const KROperation& operation, KREntityDelegate* delegate);
    ~KRStartEntity() override;

    // A start: {"autoLogin": 0} without a user key, else a new attempt and {"autoLogin": 1}.
    // The parameters are not read.
    void entityWithParam(const QJsonObject& param) override;

    KRConnect* connectAttempt() const { return connect_.get(); }
    // A retry of an outage waits for its time.
    bool retryWaiting() const;

    // The auto-login reply; dropped when the session it was sent for has ended since.
    void request(KRRequest* request, const KRResult& result, const KRError& error) override;
    // Its answers go to its first caller for the life of the process, each judged here.
    bool answersForOneSession() const override { return false; }
    // Acted on from any attempt, also one replaced since.
    void connectConnnetingStatus(KRConnect* connect, qint64 status) override;
    // The kept attempt's connection starts the auto-login. Its disconnections are not acted
    // on here: drops are taken from the socket itself.
    void connectConnnetStatus(KRConnect* connect, qint64 status) override;

private:
    void reachability();
    void reachabilityChanged(reach::Status status);
    void socketStatusChanged(qint64 status);
    // The socket went down after being up, whoever had brought it up.
    void connectionLost();
    void autoLogin();
    void startTimer(int intervalMs);
    void timerFire();
    // A new attempt, kept, and connected.
    void reconnect();
    void sendAutoLogin(int value);
    // A new attempt when a user key is stored, the network is not known to be down and the
    // socket was not closed on purpose since it was last up.
    void reconnectIfPossible();
    // A stop or a logout since the socket was last up or the last start.
    bool closedOnPurpose() const;
    // Something failed that would have been tried again after usualWaitMs: the schedule
    // says when. False when that is now, for the caller to try at once.
    bool retryLater(int usualWaitMs);
    // The outage is over: a retry still waiting is dropped, the next goes at once.
    void outageOver();
    // Reports an error of the outage, unless the courier has been told of it already.
    void tell(const KRError& error);

    std::shared_ptr<KRConnect> connect_;
    clk::Timer* connectTimer_ = nullptr;
    KRRetrySchedule retries_;
    // KRRetrySchedule::generation() when the waiting retry was set.
    quint64 retryGeneration_ = 0;
    // KRConnect::closesOnPurpose() when the socket was last up or a start last began.
    quint64 closesWhenOpened_ = 0;
    qint64 reConnectNum_ = 0;
    bool socketUp_ = false;
    // From sending an auto-login until its outcome is handled or the socket closes under it.
    bool autoLoginOut_ = false;
    // KRLastCourier::session() when the auto-login went out.
    quint64 autoLoginSession_ = 0;
};
