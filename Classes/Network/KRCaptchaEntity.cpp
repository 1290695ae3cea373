/*
 * Sends a captcha or checks a typed one, through one shared path. entityWithParam() stores the
 * call's values first, and sendRequest() then builds the body and picks the transport from them,
 * so the stored values must be set before either sending method is called. For example, type 5
 * travels over the socket and is written as "type" 3.
 */
#include "KRCaptchaEntity.h"

#include "Base/Utils/KRValue.h"
#include "KRServiceConstants.h"

void KRCaptchaEntity::entityWithParam(const QJsonObject& param) {
    param_ = param;
    phoneNumber_ = KRValue::textValue(param.value(QStringLiteral("phone")));
    captcha_ = KRValue::textValue(param.value(QStringLiteral("captcha")));
    captchaType_ = captchaTypeWithInt(KRValue::integerValue(param.value(QStringLiteral("type"))));
    // Derived from the corrected kind, not the raw number: a type of 9 becomes kind 1 and so goes
    // over HTTP.
    sendCaptchaType_ = sendCaptchaTypeWithCaptchaType(captchaType_);
    if (operation().kind == KREntityKind::AuthCaptcha) {
        authCaptcha();
    } else {
        sendCaptcha();
    }
}

void KRCaptchaEntity::sendCaptcha() {
    sendRequest();
}

void KRCaptchaEntity::authCaptcha() {
    sendRequest();
}

// The two differ only in their row: its list ("type" or "captcha") and its codes.
void KRCaptchaEntity::sendRequest() {
    QJsonObject body;
    const qint64 kind = captchaType_;
    const QJsonObject& param = param_;
    addUntilMissing(body, operation().extraKeys, [&param, kind](const QString& key) -> QJsonValue {
        if (key == QLatin1String("type")) {
            return getCaptchaType(kind);
        }
        if (key == QLatin1String("devId")) {
            return deviceIdentifier();
        }
        return param.value(key);
    });
    const bool overSocket = sendCaptchaType_ == 1;
    // Set after the listed keys, so the row's code and version replace any listed value of the
    // same name.
    body[KRReplyCodeKey] = overSocket ? operation().socketCode : operation().code;
    body[KRVersionKey] = QString::fromLatin1(operation().version);

    KRRequest* request = newRequest();
    if (overSocket) {
        request->socketRequstWithType(0, body);
    } else {
        request->httpRequestWithType(operation().index, body);
    }
}

QString KRCaptchaEntity::requestPropertyName() const {
    return sendCaptchaType_ == 1 ? QStringLiteral("socketCaptchaRequest")
                                 : QStringLiteral("httpCaptchaRequest");
}

qint64 KRCaptchaEntity::captchaTypeWithInt(qint64 value) {
    return value >= 1 && value <= 6 ? value : 1;
}

qint64 KRCaptchaEntity::sendCaptchaTypeWithCaptchaType(qint64 kind) {
    return kind >= 3 && kind <= 6 ? 1 : 0;
}

qint64 KRCaptchaEntity::getCaptchaType(qint64 kind) {
    // Indexed by kind less 1, so the range check must come first: kind 4 reads sent[3], which is
    // 2.
    static const qint64 sent[] = {1, 2, 1, 2, 3, 4};
    return kind >= 1 && kind <= 6 ? sent[kind - 1] : 1;
}
