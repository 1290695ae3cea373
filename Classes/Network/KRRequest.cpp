#include "KRRequest.h"

#include "Base/CustomStringUtils.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Utils/KRValue.h"
#include "Clock/Timer.h"
#include "Console/Console.h"
#include "DictionaryRequest.h"
#include "Http/Client.h"
#include "KREncryption.h"
#include "KRNetInstance.h"
#include "KRNumberText.h"
#include "KRServiceConstants.h"
#include "KRSignature.h"
#include "Store/KRLastCourier.h"
#include "Store/KRLocalUserInfoUtils.h"

#include <QList>
#include <utility>

namespace {

constexpr int kSocketTimeoutMs = 20000;
constexpr qint64 kLocalNetworkError = 2001;

const QString kTime = QStringLiteral("time");
const QString kLon = QStringLiteral("lon");
const QString kLat = QStringLiteral("lat");
const QString kSign = QStringLiteral("sign");

// A coordinate goes out as its six-decimal text read back in single precision, and the body
// holds the double the service will read for that value, so body and signature agree.
double positionNumber(double degrees) {
    const float value = QString::asprintf("%.6f", degrees).toFloat();
    return KRNumberText::serviceDouble(value);
}

// The numbers of the position last sent: it changes far less often than requests go out.
struct SentPosition {
    KRCenterCoordinate::Coordinate from{0, 0};
    double lon = 0;
    double lat = 0;
};

const SentPosition& sentPosition(const KRCenterCoordinate::Coordinate& here) {
    static SentPosition last;
    if (here.latitude != last.from.latitude || here.longitude != last.from.longitude ||
        last.lat == 0) {
        last = {here, positionNumber(here.longitude), positionNumber(here.latitude)};
    }
    return last;
}

// The requests waiting for the courier's session, in the order they were made.
QList<QPointer<KRRequest>>& waitingRequests() {
    static QList<QPointer<KRRequest>> waiting;
    return waiting;
}

// The route of the login and of the auto-login: the requests that bring the session back.
bool signsIn(int type) {
    return type == 1 || type == 2;
}

// The socket a courier was signed in on has gone, and no auto-login or login has signed them in
// on the one up now: the auto-login flag may still be set, but the service does not know them on
// this socket.
bool g_signedInSocketGone = false;

// Counts the sockets gone: a request sent before the last one went is answered on none.
quint64 g_socketsGone = 0;

// Watches the socket for the session it carries, once per process.
void watchTheSocket() {
    static const bool watching = [] {
        QObject::connect(KRNetInstance::netInstance(), &KRNetInstance::socketStatusChanged,
                         [](qint64 status) {
                             if (status == 1) {
                                 return;
                             }
                             ++g_socketsGone;
                             if (KRLocalUserInfoUtils::userLoggedIn()) {
                                 g_signedInSocketGone = true;
                             }
                             // What waited for the session goes with the socket it waited on.
                             KRRequest::sessionSettled(false);
                         });
        return true;
    }();
    Q_UNUSED(watching);
}

}  // namespace

KRRequest::KRRequest(KRRequestDelegate* delegate)
    : delegate_(delegate),
      quenda_(KRNetInstance::netInstance()->quenda()),
      requestManager_(KRNetInstance::netInstance()->requestManager()) {
    watchTheSocket();
}

KRRequest::~KRRequest() {
    // Let go by its owner before it was answered: nobody would hear the reply.
    stopWaiting();
    stopWaitingForSession();
}

void KRRequest::socketRequstWithType(int type, const QJsonObject& param) {
    if (!quenda_ || !quenda_->connected()) {
        KRLocalUserInfoUtils::updateUserAutoLogin(false);
        sendResult(std::nullopt, KRError::notConnected());
        return;
    }
    if (!signsIn(type) && waitsForSession()) {
        waitForSession(type, param);
        return;
    }
    send(type, param);
}

void KRRequest::send(int type, const QJsonObject& param) {
    const QString route = socketAuthStringWithType(type);
    const QJsonObject body = requestDicWithParam(param, SocketBody);
    stopWaiting();
    startTimer();
    sentOnSocket_ = g_socketsGone;
    QPointer<KRRequest> self(this);
    replyId_ = quenda_->requestWithRoute(route, body, [self](const QJsonValue& reply) {
        if (self) {
            self->onSocketReply(reply);
        }
    });
}

void KRRequest::sockeNotifytWithType(int type, const QJsonObject& param) {
    if (quenda_) {
        quenda_->notifyWithRoute(socketAuthStringWithType(type),
                                 requestDicWithParam(param, SocketBody));
    }
}

void KRRequest::socketBindWithType(int type, bool on) {
    if (!quenda_) {
        return;
    }
    const QString route = bindRouteStringWith(type);
    if (!on) {
        quenda_->offRoute(route);
        return;
    }
    QPointer<KRRequest> self(this);
    quenda_->onRoute(
        route,
        [self, route](const QJsonObject& message) {
            if (self) {
                self->onPush(route, message);
            }
        },
        this);
}

void KRRequest::httpRequestWithType(int type, const QJsonObject& param) {
    if (!requestManager_) {
        return;
    }
    requestManager_->postJson(QUrl(httpHostWithType(type)), requestDicWithParam(param, HttpBody),
                              this, [this](const QJsonValue& reply, const http::Error& error) {
                                  if (!error.isNull()) {
                                      // The transport's own domain name, so a failure can be told
                                      // from a refusal.
                                      report(std::nullopt,
                                             KRError(error.domain, kLocalNetworkError));
                                  } else if (reply.isObject()) {
                                      sendResult(reply.toObject(), KRError());
                                  } else {
                                      report(std::nullopt, KRError::networkError());
                                  }
                              });
}

QJsonObject KRRequest::requestDicWithParam(const QJsonObject& param, BodyKind kind) {
    QJsonObject body = param;
    // A "sign" of the caller's would enter the signing text and be replaced afterwards,
    // leaving a digest the service cannot recompute.
    body.remove(kSign);
    body[kTime] = currentTimeInterval();
    if (kind == SocketBody && !(param.contains(kLon) && param.contains(kLat))) {
        const KRCenterCoordinate::Coordinate here = KRCenterCoordinate::getMyLocationCoordinate();
        if (locationEnable(here)) {
            const SentPosition& sent = sentPosition(here);
            body[kLon] = sent.lon;
            body[kLat] = sent.lat;
        }
    }
    body[kSign] = signWithRequsetDic(body);
    return body;
}

bool KRRequest::locationEnable(const KRCenterCoordinate::Coordinate& coordinate) {
    return coordinate.latitude > 0 && coordinate.longitude > 0;
}

QString KRRequest::signWithRequsetDic(const QJsonObject& body) {
    return KRSignature::signWithRequsetDic(body, getUserKey());
}

QString KRRequest::getUserKey() {
    if (!KRLocalUserInfoUtils::userLoggedIn()) {
        return KRDefaultSignKey();
    }
    // The digest is worked out again only when the stored key is another one.
    static QString lastKey;
    static QString lastDigest;
    const QString key = KRLocalUserInfoUtils::getLocalUserKey();
    if (key != lastKey || lastDigest.isNull()) {
        lastDigest = KREncryption::stringWithMD5EncryptionString(key);
        lastKey = key;
    }
    return lastDigest;
}

bool KRRequest::waitsForSession() {
    // The flag first: a signed-in courier's requests do not read the keychain for this.
    return (!KRLocalUserInfoUtils::userLoggedIn() || g_signedInSocketGone) &&
           !KRLocalUserInfoUtils::getLocalUserKey().isNull();
}

bool KRRequest::outOnThisSocket() const {
    return waitingForSession_ || (replyId_ != 0 && sentOnSocket_ == g_socketsGone);
}

void KRRequest::signedInOnSocket() {
    g_signedInSocketGone = false;
}

void KRRequest::waitForSession(int type, const QJsonObject& param) {
    console::log(QStringLiteral("等待自动登录后发送: %1")
                     .arg(KRValue::integerValue(param.value(QStringLiteral("code")))));
    waitingForSession_ = true;
    waitingType_ = type;
    waitingParam_ = param;
    waitingSession_ = KRLastCourier::session();
    waitingRequests().append(this);
    startTimer();
}

void KRRequest::stopWaitingForSession() {
    if (waitingForSession_) {
        waitingForSession_ = false;
        waitingRequests().removeAll(QPointer<KRRequest>(this));
    }
}

void KRRequest::sessionSettled(bool back) {
    // Taken whole: what an outcome below makes or lets go is not this round's.
    const QList<QPointer<KRRequest>> waiting = std::exchange(waitingRequests(), {});
    for (const QPointer<KRRequest>& request : waiting) {
        if (!request || !request->waitingForSession_) {
            continue;
        }
        request->waitingForSession_ = false;
        if (request->outTimer_) {
            request->outTimer_->stop();
        }
        // Only for the courier it was made for, in their session, signed with their key.
        const bool goes = back && request->waitingSession_ == KRLastCourier::session() &&
                          request->quenda_ && request->quenda_->connected() && !waitsForSession();
        if (goes) {
            request->send(request->waitingType_, request->waitingParam_);
        } else {
            request->sendResult(std::nullopt, KRError::notConnected());
        }
    }
}

int KRRequest::waitingForSession() {
    int count = 0;
    for (const QPointer<KRRequest>& request : waitingRequests()) {
        count += request ? 1 : 0;
    }
    return count;
}

QString KRRequest::currentTimeInterval() {
    return KRSignature::currentTimeInterval();
}

QString KRRequest::valueStringWithObj(const QJsonValue& value) {
    return KRSignature::valueStringWithObj(value);
}

void KRRequest::sendResult(const KRResult& result, const KRError& error) {
    if (error || !result) {
        report(std::nullopt, error);
        return;
    }
    const qint64 code = DictionaryRequest::replyCode(*result);
    if (code == 200) {
        report(result, KRError());
        return;
    }
    QJsonValue message = DictionaryRequest::krObjectForKey(*result, KRReplyMessageKey, 0);
    if (message.isString() && message.toString().isEmpty()) {
        message = QStringLiteral("数据异常");
    }
    QJsonObject refused = *result;
    if (!CustomStringUtils::isBlankString(message)) {
        refused[KRReplyMessageKey] = message;
    }
    report(refused, KRError());
}

QString KRRequest::socketAuthStringWithType(int type) {
    switch (type) {
        case 1:
            return QStringLiteral("c.h.b_login");
        case 2:
            return QStringLiteral("c.h.b_auto_login");
        default:
            return QStringLiteral("c.h.r");
    }
}

QString KRRequest::bindRouteStringWith(int type) {
    static const QString routes[] = {
        QStringLiteral("c.h.b_bind_order"),    QStringLiteral("c.h.b_bind_position"),
        QStringLiteral("c.h.b_bind_cancel"),   QStringLiteral("c.h.b_bind_pay"),
        QStringLiteral("c.h.b_bind_lock"),     QStringLiteral("onKick"),
        QStringLiteral("onOrderAppointed"),    QStringLiteral("onOrderClosed"),
        QStringLiteral("onRedPacketChanged "),  // the service's route ends in a blank
    };
    return type >= 0 && type < int(std::size(routes)) ? routes[type] : QString();
}

QString KRRequest::httpHostWithType(int type) {
    const QString action = KRActionServerBase();
    switch (type) {
        case 0:
            return action + QStringLiteral("b_find_server");
        case 1:
            return action + QStringLiteral("b_send_captcha");
        case 2:
            return action + QStringLiteral("b_auth_captcha");
        case 3:
            return KRApiServerAddress(QStringLiteral("actions/b_register_v2"));
        case 4:
            return action + QStringLiteral("b_forgot");
        case 5:
            return action + QStringLiteral("b_new_version");
        default:
            return action;
    }
}

void KRRequest::startTimer() {
    if (!outTimer_) {
        outTimer_ = new clk::Timer(this);
        outTimer_->setSingleShot(true);
        connect(outTimer_, &clk::Timer::timeout, this, &KRRequest::timerFire);
    }
    outTimer_->start(kSocketTimeoutMs);
}

void KRRequest::timerFire() {
    if (waitingForSession_) {
        // Never sent: the service has done nothing of it.
        stopWaitingForSession();
        sendResult(std::nullopt, KRError::notConnected());
        return;
    }
    // The socket client keeps nothing for a request that has stopped waiting (a day on a poor
    // network would otherwise keep one handler per time-out), and drops a late reply as one
    // nobody waits for.
    stopWaiting();
    sendResult(std::nullopt, KRError::timedOut());
}

void KRRequest::stopWaiting() {
    if (quenda_ && replyId_ != 0) {
        quenda_->forgetReply(replyId_);
    }
    replyId_ = 0;
}

void KRRequest::onSocketReply(const QJsonValue& body) {
    replyId_ = 0;  // the socket client has let the handler go with the reply
    if (!outTimer_ || !outTimer_->isActive()) {
        return;  // the time-out has been reported already
    }
    outTimer_->stop();
    if (body.isObject()) {
        sendResult(body.toObject(), KRError());
    } else {
        sendResult(std::nullopt, KRError::networkError());
    }
}

void KRRequest::onPush(const QString& route, const QJsonObject& message) {
    const QString pushed =
        KRValue::textValue(DictionaryRequest::krObjectForKey(message, QStringLiteral("route"), 0));
    if (pushed != route) {
        report(std::nullopt, KRError::networkError());
        return;
    }
    // Straight to the delegate: a push is never judged by its own "code".
    QJsonObject result =
        DictionaryRequest::krObjectForKey(message, QStringLiteral("body"), 3).toObject();
    result[KRReplyCodeKey] = 200;
    report(result, KRError());
}

void KRRequest::report(const KRResult& result, const KRError& error) {
    if (KRRequestDelegate* delegate = delegate_.get()) {
        delegate->request(this, result, error);
    }
}
