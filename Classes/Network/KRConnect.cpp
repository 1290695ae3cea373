#include "KRConnect.h"

#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Utils/KRValue.h"
#include "Clock/Timer.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "DictionaryRequest.h"
#include "KRNetInstance.h"
#include "KRRequest.h"
#include "KRRetrySchedule.h"
#include "KRServiceConstants.h"
#include "Reachability/Reachability.h"
#include "Store/HDeviceIdentifier.h"

#include <QUrl>
#include <optional>
#include <set>
#include <vector>

namespace {

constexpr int kConnectTimeoutMs = 5000;
constexpr int kLookupCode = 30000;
constexpr int kLookupHttpType = 0;  // "b_find_server"
const QString kNeedDisconnectServer = QStringLiteral("NeedDisconnectServer");

// Attempts waiting for their socket, kept alive by their own time-out.
std::set<std::shared_ptr<KRConnect>>& waitingAttempts() {
    static auto* const attempts = new std::set<std::shared_ptr<KRConnect>>();
    return *attempts;
}

// Every attempt alive: a close on purpose ends those still under way.
std::set<KRConnect*>& liveAttempts() {
    static auto* const attempts = new std::set<KRConnect*>();
    return *attempts;
}

// True while one of our attempts closes the socket on purpose.
bool closingOnPurpose = false;
quint64 closesAskedOnPurpose = 0;

// The lookup's host as a log may show it: a hostile reply cannot break the line or fill it.
QString shownHost(const QString& host) {
    return QString::fromLatin1(QUrl::toPercentEncoding(host.left(64)));
}

// How to reach the socket host a lookup named, or nothing when the settings do not let the
// client go there. The lookup reply is unsigned: whoever answers it would otherwise receive
// the auto-login with the courier's user key.
std::optional<Quenda::Transport> socketTransport(const QString& host) {
    if (!KRSocketHosts().contains(host, Qt::CaseInsensitive)) {
        console::log(QStringLiteral("server lookup named a socket host the settings do not "
                                    "allow: \"%1\"")
                         .arg(shownHost(host)));
        return std::nullopt;
    }
    const QString scheme = KRSocketScheme();
    if (scheme == QStringLiteral("wss")) {
        return Quenda::Transport::Tls;
    }
    if (scheme == QStringLiteral("ws")) {
        return Quenda::Transport::Plain;
    }
    // A misspelt "wss" must not quietly become a plain connection.
    console::log(QStringLiteral("settings: server.socketScheme is neither \"ws\" nor \"wss\""));
    return std::nullopt;
}

}  // namespace

KRConnect::KRConnect(KRConnectDelegate* delegate)
    : delegate_(delegate),
      netInstance_(KRNetInstance::netInstance()),
      quenda_(KRNetInstance::netInstance()->quenda()) {
    socketStatus_ = netInstance_->socketStatus();
    QObject::connect(netInstance_, &KRNetInstance::socketStatusChanged, this,
                     &KRConnect::socketStatusChanged, Qt::DirectConnection);
    liveAttempts().insert(this);
}

KRConnect::~KRConnect() {
    liveAttempts().erase(this);
}

std::shared_ptr<KRConnect> KRConnect::connectWithDelegate(KRConnectDelegate* delegate) {
    return std::make_shared<KRConnect>(delegate);
}

bool KRConnect::needDisconnectServer() {
    return KRValue::boolValue(defaults::value(kNeedDisconnectServer));
}

void KRConnect::setNeedDisconnectServer(bool on) {
    defaults::setValue(kNeedDisconnectServer, on);
}

bool KRConnect::isClosingOnPurpose() {
    return closingOnPurpose;
}

quint64 KRConnect::closesOnPurpose() {
    return closesAskedOnPurpose;
}

bool KRConnect::isWaiting() const {
    return outTimer_ && outTimer_->isActive();
}

void KRConnect::connect() {
    // A report below may make the owner let this attempt go.
    const std::shared_ptr<KRConnect> self = weak_from_this().lock();
    // A restart: what the attempt was still doing would otherwise connect, or time out, later.
    dropUnderWay();
    closedWhileWaiting_ = false;
    const bool needDisconnect = needDisconnectServer();
    if (quenda_ && quenda_->connected() && !needDisconnect) {
        reportConnecting(Ready);
        return;
    }
    if (needDisconnect) {
        // The fresh lookup below is this attempt's own; the other attempts give way to it.
        closeSocket(this);
    }
    if (reach::status() == reach::NotReachable) {
        reportConnecting(NotReachable);
        return;
    }
    requsetHostNum_ = 0;
    requstHost();
}

void KRConnect::disConnnect() {
    ++closesAskedOnPurpose;
    // The courier's session, and with it the outage its retries were timing, is over.
    KRRetrySchedule::beginAnew();
    closeSocket(nullptr);
}

void KRConnect::closeSocket(const KRConnect* spared) {
    // Listed first: closing the socket reports to each attempt, and a report may end some.
    std::vector<QPointer<KRConnect>> underWay;
    for (KRConnect* attempt : liveAttempts()) {
        if (attempt != spared && attempt->isUnderWay()) {
            underWay.emplace_back(attempt);
        }
    }
    if (quenda_) {
        const bool outer = closingOnPurpose;
        closingOnPurpose = true;
        quenda_->disconnect();
        closingOnPurpose = outer;
    }
    // A socket that was connecting has ended the waits on it as it closed. A lookup still out
    // would connect when answered, and a wait on a connection that never opened would end in a
    // time-out, which reconnects: both end here instead.
    for (const QPointer<KRConnect>& attempt : underWay) {
        if (attempt && attempt->isUnderWay()) {
            attempt->endByClose();
        }
    }
}

void KRConnect::dropUnderWay() {
    lookingUp_ = false;
    stopTimer();
    if (const std::shared_ptr<KRConnect> self = weak_from_this().lock()) {
        waitingAttempts().erase(self);
    }
}

void KRConnect::endByClose() {
    // No longer kept alive by its wait once dropped: held until the report returns.
    const std::shared_ptr<KRConnect> self = weak_from_this().lock();
    dropUnderWay();
    closedWhileWaiting_ = true;
    reportSocket(socketStatus_);
}

void KRConnect::requstHost() {
    ++requsetHostNum_;
    lookingUp_ = true;
    hostRequset_ = std::make_unique<KRRequest>(this);
    QJsonObject body{{KRReplyCodeKey, kLookupCode}, {KRVersionKey, QStringLiteral("1.0.0")}};
    const QString deviceId = HDeviceIdentifier::deviceIdentifier();
    if (!deviceId.isNull()) {
        body[QStringLiteral("devId")] = deviceId;
    }
    hostRequset_->httpRequestWithType(kLookupHttpType, body);
}

void KRConnect::request(KRRequest* request, const KRResult& result, const KRError& error) {
    if (request != hostRequset_.get() || !lookingUp_) {
        return;  // a lookup replaced or dropped since
    }
    lookingUp_ = false;
    const std::shared_ptr<KRConnect> self = weak_from_this().lock();
    if (!error && result && DictionaryRequest::replyCode(*result) == 200) {
        const QString host = KRValue::textValue(result->value(QStringLiteral("host")));
        // Held, not wrapped, into an int: a port past that range stays out of range.
        const int port = KRValue::intValue(result->value(QStringLiteral("port")));
        // A host the settings do not allow makes this a failed lookup, retried as one.
        if (const std::optional<Quenda::Transport> transport = socketTransport(host)) {
            if (quenda_) {
                quenda_->connectToHost(host, port, *transport);
            }
            startTimer();
            return;
        }
    }
    if (requsetHostNum_ > 1) {
        reportConnecting(LookupFailed);
    } else {
        requstHost();
    }
}

void KRConnect::startTimer() {
    if (!outTimer_) {
        outTimer_ = new clk::Timer(this);
        outTimer_->setSingleShot(true);
        QObject::connect(outTimer_, &clk::Timer::timeout, this, &KRConnect::timerFire);
    }
    outTimer_->start(kConnectTimeoutMs);
    if (const std::shared_ptr<KRConnect> self = weak_from_this().lock()) {
        waitingAttempts().insert(self);
    }
}

void KRConnect::stopTimer() {
    if (outTimer_) {
        outTimer_->stop();
    }
}

void KRConnect::timerFire() {
    const std::shared_ptr<KRConnect> self = weak_from_this().lock();
    waitingAttempts().erase(self);
    reportConnecting(TimedOut);
}

void KRConnect::socketStatusChanged(qint64 status) {
    const std::shared_ptr<KRConnect> self = weak_from_this().lock();
    socketStatus_ = netInstance_ ? netInstance_->socketStatus() : status;
    if (isWaiting()) {
        // A connection that never opened (refused, unreachable host) ends as a time-out, so
        // whoever waits on this attempt retries; only a close we asked for ends the wait here.
        if (socketStatus_ != 1 && !closingOnPurpose) {
            return;
        }
        stopTimer();
        waitingAttempts().erase(self);
        closedWhileWaiting_ = socketStatus_ != 1;
        reportSocket(socketStatus_);
        return;
    }
    if (socketStatus_ != 1) {
        reportSocket(socketStatus_);
    }
}

void KRConnect::reportConnecting(qint64 status) {
    connectingStatus_ = status;
    if (KRConnectDelegate* delegate = delegate_.get()) {
        delegate->connectConnnetingStatus(this, status);
    }
}

void KRConnect::reportSocket(qint64 status) {
    if (KRConnectDelegate* delegate = delegate_.get()) {
        delegate->connectConnnetStatus(this, status);
    }
}
