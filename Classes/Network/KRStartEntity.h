#pragma once

#include "KRCommonEntity.h"
#include "KRConnect.h"
#include "Reachability/Reachability.h"

namespace clk {
class Timer;
}

// The start operation: keeps a stored courier signed in over the socket for the life of the
// process. There is one, made by the first start operation, and it answers that first
// caller for ever after. It watches reachability, connects, sends the auto-login and
// reconnects by itself after a lost network, a failed lookup (3 s later), a connect
// time-out, a dropped socket and a "try another server" reply (204).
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

    // The auto-login reply.
    void request(KRRequest* request, const KRResult& result, const KRError& error) override;
    // Acted on from any attempt, also one replaced since.
    void connectConnnetingStatus(KRConnect* connect, qint64 status) override;
    // Acted on only from the kept attempt.
    void connectConnnetStatus(KRConnect* connect, qint64 status) override;

private:
    void reachability();
    void reachabilityChanged(reach::Status status);
    void autoLogin();
    void startTimer();
    void timerFire();
    // A new attempt, kept, and connected.
    void reconnect();
    void sendAutoLogin(int value);

    std::shared_ptr<KRConnect> connect_;
    clk::Timer* connectTimer_ = nullptr;
    qint64 reConnectNum_ = 0;
};
