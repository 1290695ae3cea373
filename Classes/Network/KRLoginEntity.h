#pragma once

#include "KRCommonEntity.h"
#include "KRConnect.h"

// The login: makes sure the socket is up through an attempt of its own, then sends the phone
// and the digest of the password on the login route and passes the reply on. It stores
// nothing; the login screen keeps the record.
class KRLoginEntity : public KRCommonEntity, public KRConnectDelegate {
    Q_OBJECT
public:
    using KRCommonEntity::KRCommonEntity;

    void entityWithParam(const QJsonObject& param) override;

    KRConnect* connectAttempt() const { return connect_.get(); }
    const QString& phone() const { return phone_; }

    // Builds and sends the login request.
    void login();
    // Hears a successful login reply before it is reported. The login screen keeps the
    // record, so there is nothing to keep here.
    void successSaveWithResult(const QJsonObject& result);

    // The login reply. A courier signed in begins a new retry schedule (KRRetrySchedule).
    void request(KRRequest* request, const KRResult& result, const KRError& error) override;

    void connectConnnetingStatus(KRConnect* connect, qint64 status) override;
    void connectConnnetStatus(KRConnect* connect, qint64 status) override;

private:
    std::shared_ptr<KRConnect> connect_;
    // From the start of the attempt until the login is sent or the attempt has failed.
    bool awaitingSocket_ = false;
    QString phone_;
    QString pwd_;
};
