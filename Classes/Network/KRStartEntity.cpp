#include "KRStartEntity.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Clock/Timer.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "DictionaryRequest.h"
#include "KRNetInstance.h"
#include "Store/KRLastCourier.h"
#include "Store/KRLocalUserInfoUtils.h"

#include <QPointer>
#include <utility>

namespace {

constexpr int kStartType = 0x00;
// The usual wait after a failed lookup.
constexpr int kLookupRetryMs = 3000;
// Consecutive "try another server" replies acted on before the start gives up.
constexpr qint64 kReconnectLimit = 30;
const QString kNeedRefreshConnect = QStringLiteral("NeedRefreshConnect");

bool userKeyStored() {
    return !KRLocalUserInfoUtils::getLocalUserKey().isNull();
}

bool networkReachable() {
    return reach::status() != reach::NotReachable;
}

}  // namespace

std::shared_ptr<KRStartEntity> KRStartEntity::instanceWithDelegate(KREntityDelegate* delegate) {
    // Lives to the end of the process, like the reachability watch it installs.
    static auto* const instance = new std::shared_ptr<KRStartEntity>(
        std::make_shared<KRStartEntity>(*KROperationTable::find(kStartType), delegate));
    return *instance;
}

KRStartEntity::KRStartEntity(const KROperation& operation, KREntityDelegate* delegate)
    : KRCommonEntity(operation, delegate) {
    reachability();
    // The socket itself, not only this entity's own attempts: a session begun on the login
    // or registration screen is brought up by that screen's login, which makes no attempt
    // of ours, and is to be kept up all the same.
    KRNetInstance* net = KRNetInstance::netInstance();
    socketUp_ = net->socketStatus() == 1;
    closesWhenOpened_ = KRConnect::closesOnPurpose();
    QObject::connect(net, &KRNetInstance::socketStatusChanged, this,
                     &KRStartEntity::socketStatusChanged, Qt::DirectConnection);
}

KRStartEntity::~KRStartEntity() = default;

bool KRStartEntity::retryWaiting() const {
    return connectTimer_ && connectTimer_->isActive();
}

void KRStartEntity::entityWithParam(const QJsonObject& param) {
    Q_UNUSED(param);
    if (CustomStringUtils::isBlankString(KRLocalUserInfoUtils::getLocalUserKey())) {
        sendAutoLogin(0);
        return;
    }
    closesWhenOpened_ = KRConnect::closesOnPurpose();
    outageOver();
    reconnect();
    sendAutoLogin(1);
}

void KRStartEntity::reachability() {
    QPointer<KRStartEntity> self(this);
    reach::setStatusChangeBlock([self](reach::Status status) {
        if (self) {
            self->reachabilityChanged(status);
        }
    });
    reach::startMonitoring();
}

void KRStartEntity::reachabilityChanged(reach::Status status) {
    if (status == reach::NotReachable) {
        sendResult(std::nullopt, KRError::notReachable());
        defaults::setValue(kNeedRefreshConnect, true);
        return;
    }
    if (userKeyStored() && KRValue::boolValue(defaults::value(kNeedRefreshConnect))) {
        defaults::setValue(kNeedRefreshConnect, false);
        // Back in the background after a stop, the courier would be signed in there again:
        // the return to the foreground starts anew.
        if (closedOnPurpose()) {
            console::log(QStringLiteral("已主动断开, 网络恢复不重连"));
            return;
        }
        outageOver();
        reconnect();
    }
}

void KRStartEntity::reconnect() {
    connect_ = KRConnect::connectWithDelegate(this);
    // Held here: a report inside connect() may replace the kept attempt.
    const std::shared_ptr<KRConnect> attempt = connect_;
    attempt->connect();
}

void KRStartEntity::autoLogin() {
    KRRequest* request = newRequest();
    const QJsonObject body = listBody([](const QString& key) -> QJsonValue {
        if (key == QLatin1String("userKey")) {
            const QString userKey = KRLocalUserInfoUtils::getLocalUserKey();
            return userKey.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(userKey);
        }
        if (key == QLatin1String("userId")) {
            // As the service gave it: it tells the number 1001 from the text "1001".
            return KRLocalUserInfoUtils::getUserId();
        }
        return QJsonValue(QJsonValue::Undefined);
    });
    autoLoginOut_ = true;
    autoLoginSession_ = KRLastCourier::session();
    request->socketRequstWithType(operation().index, body);
}

void KRStartEntity::request(KRRequest* request, const KRResult& result, const KRError& error) {
    if (request != requestProperty() || !autoLoginOut_) {
        return;  // an auto-login replaced since, or one the socket closed under
    }
    autoLoginOut_ = false;
    if (autoLoginSession_ != KRLastCourier::session()) {
        // Sent for a session a login, a logout or a kick-out has ended since: a refusal would
        // sign out, and a success sign in, whoever is there now. (A stop closes the socket
        // under it, which ends it as well.)
        console::log(QStringLiteral("自动登录的应答属于已结束的会话, 不予处理"));
        return;
    }
    if (error == KRError::timedOut() || error == KRError::notConnected() ||
        error == KRError::networkError()) {
        // Home is already open on the strength of {"autoLogin": 1}: an auto-login lost with
        // its socket, left unanswered or answered with a body that is no dictionary (which
        // signs nobody in on the service's side either) is sent again rather than leaving the
        // courier out, or shown at work with no session on the socket.
        tell(error);
        // What waited for this auto-login waits no longer: the courier hears it was not sent.
        KRRequest::sessionSettled(false);
        if (!retryLater(0)) {
            reconnectIfPossible();
        }
        return;
    }
    // Answered, whatever the answer: the service is there.
    outageOver();
    if (error || !result) {
        sendResult(std::nullopt, error);
        KRRequest::sessionSettled(false);
        return;
    }
    QJsonObject out;
    switch (DictionaryRequest::replyCode(*result)) {
        case 200:
            KRLocalUserInfoUtils::updateUserAutoLogin(true);
            KRRequest::signedInOnSocket();
            break;
        case 201:
            out[QStringLiteral("autoLogin")] = 2;
            break;
        case 204:
            KRConnect::setNeedDisconnectServer(true);
            if (reConnectNum_ < kReconnectLimit) {
                ++reConnectNum_;
                const bool keyStored = userKeyStored();
                if (keyStored && connect_) {
                    // The socket is up and the flag set: the kept attempt closes it and
                    // looks the server up again.
                    const std::shared_ptr<KRConnect> attempt = connect_;
                    attempt->connect();
                } else if (!keyStored) {
                    sendAutoLogin(0);
                }
                return;
            }
            // Given up: the courier is not signed in and nothing will sign them in again,
            // which the start says as it says any other refusal, never as a signed-in result.
            [[fallthrough]];
        default:
            out[QStringLiteral("autoLogin")] = 0;
            break;
    }
    if (out.contains(QStringLiteral("autoLogin"))) {
        // Refused: a courier signed in before the socket went is signed in no longer. Left
        // set, the flag would keep them "logged in" on a socket the service no longer hears
        // them on, and a later drop would sign them in behind the refusal.
        KRLocalUserInfoUtils::updateUserAutoLogin(false);
    }
    reConnectNum_ = 0;
    KRConnect::setNeedDisconnectServer(false);
    const bool back = !out.contains(QStringLiteral("autoLogin"));
    if (back) {
        // What the courier did while the service did not know them goes first, in the order
        // they did it: nothing the app sends at the login announced below (a pull, a report, a
        // stop still owed) reaches the service before a tap, so no answer to it is older than
        // the tap there. What the login would send again is out already, and goes once.
        KRRequest::sessionSettled(true);
    }
    sendResult(out, KRError());
    if (!back) {
        KRRequest::sessionSettled(false);
    }
}

void KRStartEntity::connectConnnetingStatus(KRConnect* connect, qint64 status) {
    Q_UNUSED(connect);
    switch (status) {
        case KRConnect::Ready:
            autoLogin();
            break;
        case KRConnect::NotReachable:
            sendResult(std::nullopt, KRError::notReachable());
            break;
        case KRConnect::LookupFailed:
            retryLater(kLookupRetryMs);
            break;
        case KRConnect::TimedOut:
            if (!retryLater(0)) {
                reconnect();
            }
            break;
        default:
            break;
    }
}

void KRStartEntity::connectConnnetStatus(KRConnect* connect, qint64 status) {
    if (connect == connect_.get() && status == 1) {
        autoLogin();
    }
}

void KRStartEntity::socketStatusChanged(qint64 status) {
    const bool wasUp = socketUp_;
    socketUp_ = status == 1;
    if (socketUp_) {
        closesWhenOpened_ = KRConnect::closesOnPurpose();
    }
    // Only a connection that was up is lost: a connection that never opened ends in its
    // attempt's time-out.
    if (wasUp && !socketUp_) {
        connectionLost();
    }
}

void KRStartEntity::connectionLost() {
    // No reply can come on a closed socket; a reconnection sends a new auto-login.
    const bool autoLoginWasOut = std::exchange(autoLoginOut_, false);
    // Closed by the client itself: a stop or a logout wants it closed, and a fresh server
    // lookup is already reconnecting through its own attempt.
    if (KRConnect::isClosingOnPurpose()) {
        return;
    }
    if (!KRLocalUserInfoUtils::userLoggedIn() && !autoLoginWasOut) {
        return;
    }
    tell(KRError::disconnected());
    // Whether a key is stored, never the key itself.
    console::log(QStringLiteral("断开连接判断自动重连::<userKey>:<%1>;;<reach>:<%2>;;")
                     .arg(userKeyStored() ? QStringLiteral("stored") : QStringLiteral("none"))
                     .arg(int(reach::status())));
    if (!retryLater(0)) {
        reconnectIfPossible();
    }
}

void KRStartEntity::reconnectIfPossible() {
    if (userKeyStored() && networkReachable() && !closedOnPurpose()) {
        reconnect();
    }
}

bool KRStartEntity::closedOnPurpose() const {
    return KRConnect::closesOnPurpose() != closesWhenOpened_;
}

bool KRStartEntity::retryLater(int usualWaitMs) {
    const int waitMs = retries_.nextWaitMs(usualWaitMs);
    if (waitMs <= 0) {
        return false;
    }
    console::log(QStringLiteral("等待重连服务器::<wait>:<%1 s>;;<retry>:<%2>;;")
                     .arg(waitMs / 1000.0)
                     .arg(retries_.retries()));
    retryGeneration_ = KRRetrySchedule::generation();
    startTimer(waitMs);
    return true;
}

void KRStartEntity::outageOver() {
    retries_.reset();
    if (connectTimer_) {
        connectTimer_->stop();
    }
}

void KRStartEntity::tell(const KRError& error) {
    // The app shows every error but "no network": that one tells the courier nothing.
    if (error.code() == KRError::notReachable().code() || retries_.tell()) {
        sendResult(std::nullopt, error);
    }
}

void KRStartEntity::startTimer(int intervalMs) {
    if (!connectTimer_) {
        connectTimer_ = new clk::Timer(this);
        connectTimer_->setSingleShot(true);
        QObject::connect(connectTimer_, &clk::Timer::timeout, this, &KRStartEntity::timerFire);
    }
    connectTimer_->start(intervalMs);
}

void KRStartEntity::timerFire() {
    // A login, a logout or a stop came while the retry waited: a stop or a logout wants the
    // socket closed until the next start, and a login has brought up a session of its own.
    if (KRRetrySchedule::generation() != retryGeneration_) {
        console::log(QStringLiteral("已登录或主动断开, 不再定时重连"));
        return;
    }
    console::log(QStringLiteral("定时重连服务器"));
    reconnectIfPossible();
}

void KRStartEntity::sendAutoLogin(int value) {
    sendResult(QJsonObject{{QStringLiteral("autoLogin"), value}}, KRError());
}
