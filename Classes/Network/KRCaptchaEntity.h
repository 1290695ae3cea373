#pragma once

#include "KREntity.h"

// Sending (KRSendCaptchaEntity) and checking (KRAuthCaptchaEntity) a captcha. The caller's
// "type" is the captcha kind: 1 registration and 2 password reset go to the action server
// over HTTP; 3 to 6 (range, site, company and phone changes of a logged-in courier) go over
// the socket with the row's socket code. The body is the row's fixed list, ending at the
// first missing value, with "code" and "ver" set on it.
class KRCaptchaEntity : public KREntity {
    Q_OBJECT
public:
    using KREntity::KREntity;

    void entityWithParam(const QJsonObject& param) override;

    // "httpCaptchaRequest" or "socketCaptchaRequest", by the transport of the call.
    QString requestPropertyName() const override;

    const QString& phoneNumber() const { return phoneNumber_; }
    const QString& captcha() const { return captcha_; }
    // The captcha kind of the call (1-6) and its transport (0 HTTP, 1 socket); the check
    // (KRAuthCaptchaEntity) names the same two authType and netType.
    qint64 captchaType() const { return captchaType_; }
    qint64 sendCaptchaType() const { return sendCaptchaType_; }
    qint64 authType() const { return captchaType_; }
    qint64 netType() const { return sendCaptchaType_; }

    // A number as a kind: 1 to 6 as they are, anything else 1.
    static qint64 captchaTypeWithInt(qint64 value);
    static qint64 authTypeWithInt(qint64 value) { return captchaTypeWithInt(value); }
    // 0 (HTTP) for kinds 1 and 2, 1 (socket) for kinds 3 to 6, 0 for anything else.
    static qint64 sendCaptchaTypeWithCaptchaType(qint64 kind);
    static qint64 netTypeWithAuthType(qint64 kind) { return sendCaptchaTypeWithCaptchaType(kind); }
    // The "type" the service reads, numbered per transport: 1, 2, 1, 2, 3, 4 for kinds 1-6.
    static qint64 getCaptchaType(qint64 kind);

    // Build and send the request of the values kept by entityWithParam(): the captcha to the
    // phone, or the check of the typed captcha. Both build the row's list.
    void sendCaptcha();
    void authCaptcha();

private:
    void sendRequest();

    QJsonObject param_;
    QString phoneNumber_;
    QString captcha_;
    qint64 captchaType_ = 1;
    qint64 sendCaptchaType_ = 0;
};
