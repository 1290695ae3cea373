#include "KRLoginEntity.h"

#include "Base/Utils/KRValue.h"
#include "DictionaryRequest.h"
#include "KREncryption.h"
#include "KRRetrySchedule.h"

void KRLoginEntity::entityWithParam(const QJsonObject& param) {
    phone_ = KRValue::textValue(param.value(QStringLiteral("phone")));
    pwd_ = KRValue::textValue(param.value(QStringLiteral("pwd")));
    awaitingSocket_ = true;
    connect_ = KRConnect::connectWithDelegate(this);
    connect_->connect();
}

void KRLoginEntity::login() {
    awaitingSocket_ = false;
    KRRequest* request = newRequest();
    const QJsonObject body = listBody([this](const QString& key) -> QJsonValue {
        if (key == QLatin1String("phone")) {
            return phone_;
        }
        if (key == QLatin1String("pwd")) {
            // No digest of an empty password, which ends the list here.
            const QString digest = KREncryption::stringWithMD5EncryptionString(pwd_);
            return digest.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(digest);
        }
        if (key == QLatin1String("devType")) {
            return 1;
        }
        return QJsonValue(QJsonValue::Undefined);
    });
    request->socketRequstWithType(operation().index, body);
}

void KRLoginEntity::successSaveWithResult(const QJsonObject& result) {
    Q_UNUSED(result);
}

void KRLoginEntity::request(KRRequest* request, const KRResult& result, const KRError& error) {
    // A session of its own: how long the start waited between tries in the last one, and
    // whether it told that courier, is nothing to this one.
    if (request == requestProperty() && !error && result &&
        DictionaryRequest::replyCode(*result) == 200) {
        KRRetrySchedule::beginAnew();
        // The service knows the courier on the socket the login went on.
        KRRequest::signedInOnSocket();
        successSaveWithResult(*result);
    }
    KRCommonEntity::request(request, result, error);
}

void KRLoginEntity::connectConnnetingStatus(KRConnect* connect, qint64 status) {
    Q_UNUSED(connect);
    if (status != KRConnect::Ready) {
        awaitingSocket_ = false;
    }
    switch (status) {
        case KRConnect::Ready:
            login();
            break;
        case KRConnect::NotReachable:
            sendResult(std::nullopt, KRError::notReachable());
            break;
        case KRConnect::LookupFailed:
            sendResult(std::nullopt, KRError::networkError());
            break;
        case KRConnect::TimedOut:
            sendResult(std::nullopt, KRError(QStringLiteral("连接超时"), 2001));
            break;
        default:
            break;
    }
}

void KRLoginEntity::connectConnnetStatus(KRConnect* connect, qint64 status) {
    if (connect != connect_.get()) {
        return;
    }
    if (status == 1) {
        login();
        return;
    }
    // A stop, a logout or another attempt's fresh lookup closed the socket while this login
    // waited for its lookup or its socket: no connection and no time-out will follow, so the
    // login ends here rather than leave the courier before a spinning button. A later
    // disconnection is no error of the login.
    if (awaitingSocket_ && connect->closedWhileWaiting()) {
        awaitingSocket_ = false;
        sendResult(std::nullopt, KRError::disconnected());
    }
}
