#include "KRLastingCall.h"

#include "Base/AppNotifications.h"
#include "Notifications/NotificationCenter.h"
#include "Store/KRLastCourier.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Views/View.h"
#include "UI/Views/Window.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The calls sent and not yet answered, in the order they went.
std::vector<KRLastingCall*>& callsOut() {
    static std::vector<KRLastingCall*> calls;
    return calls;
}

// The latest call of each kind whose latest alone is heard.
QHash<QString, quint64>& latestOfKind() {
    static QHash<QString, quint64> latest;
    return latest;
}

quint64 g_serial = 0;

// An answer is being heard that came after the session that asked for it had ended.
bool g_answeringLate = false;

void forget(KRLastingCall* call) {
    std::vector<KRLastingCall*>& calls = callsOut();
    calls.erase(std::remove(calls.begin(), calls.end(), call), calls.end());
}

}  // namespace

KRLastingCall::KRLastingCall(QObject* keeper, const Call& call, Answered answered)
    : QObject(keeper),
      facade_(this),
      type_(call.type),
      kind_(call.kind),
      carrying_(call.carrying),
      latestWins_(call.latestWins),
      serial_(++g_serial),
      session_(KRLastCourier::session()),
      courier_(KRLastCourier::lastOne()),
      answered_(std::move(answered)) {
    // It judges its outcomes itself, for its courier, whatever session they come in.
    facade_.setHearsAcrossSessions(true);
    callsOut().push_back(this);
    if (latestWins_) {
        latestOfKind().insert(kind_, serial_);
    }
}

KRLastingCall::~KRLastingCall() {
    forget(this);
}

KRLastingCall* KRLastingCall::start(ui::ViewController* screen, const Call& call,
                                    Answered answered) {
    // The window, not the screen: it stays when the courier leaves, and a call still out when
    // the app's window goes ends with it rather than answering into nothing. A call sent on
    // from an answer after its screen has gone is the app's window's too: it may wait there
    // for a login that never comes.
    ui::View* view = screen ? screen->viewIfLoaded() : nullptr;
    auto* lasting = new KRLastingCall(view ? view->hostWindow() : ui::Window::keyWindow(), call,
                                      std::move(answered));
    // Sent on from an answer that came after its session ended, with nobody signed in: a way
    // out took the stored record, and with it the key every request is signed with.
    if (g_answeringLate && KRLocalUserInfoUtils::getLocalUserKey().isEmpty()) {
        lasting->sendAtNextLogin(call);
    } else {
        lasting->facade_.interfaceWithType(call.type, call.param);
    }
    return lasting;
}

void KRLastingCall::sendAtNextLogin(const Call& call) {
    heldForLogin_ = true;
    heldParam_ = call.param;
}

void KRLastingCall::courierSignedIn() {
    // In the order they were made; a call this sends is not one of them.
    std::vector<QPointer<KRLastingCall>> held;
    for (KRLastingCall* call : callsOut()) {
        if (call->heldForLogin_) {
            held.emplace_back(call);
        }
    }
    for (const QPointer<KRLastingCall>& call : held) {
        if (call && call->heldForLogin_) {
            call->sendHeld();
        }
    }
}

void KRLastingCall::sendHeld() {
    heldForLogin_ = false;
    if (!KRLastCourier::isStill(courier_)) {
        endUnsent();
        return;
    }
    // Its outcome comes in the session it goes in.
    session_ = KRLastCourier::session();
    facade_.interfaceWithType(type_, std::exchange(heldParam_, {}));
}

bool KRLastingCall::withdraw() {
    if (!answered_) {
        return false;  // answered, or taken back, already
    }
    if (heldForLogin_) {
        heldForLogin_ = false;
    } else if (!facade_.withdrawCall(type_)) {
        return false;
    }
    endUnsent();
    return true;
}

void KRLastingCall::endUnsent() {
    // Nobody hears of it; what it carried is free again.
    answered_ = {};
    forget(this);
    deleteLater();
    notes::NotificationCenter::defaultCenter().post(kAnsweredNotification, kind_);
}

QJsonArray KRLastingCall::carried(const QString& kind) {
    QJsonArray items;
    for (const KRLastingCall* call : callsOut()) {
        // A call of another courier stores nothing: it holds nothing back from this one.
        if (call->kind_ == kind && call->forItsCourier()) {
            for (const QJsonValue& item : call->carrying_) {
                items.append(item);
            }
        }
    }
    return items;
}

void KRLastingCall::observeAnswers(const QString& kind, QObject* context,
                                   const std::function<void()>& handler) {
    notes::NotificationCenter::defaultCenter().observe(
        kAnsweredNotification, context, [kind, handler](const notes::Notification& note) {
            if (note.object.toString() == kind) {
                handler();
            }
        });
}

bool KRLastingCall::forItsCourier() const {
    return session_ == KRLastCourier::session() || KRLastCourier::isStill(courier_);
}

void KRLastingCall::interface(KRInterface* interface, const KRResult& result,
                              const KRError& error) {
    Q_UNUSED(interface);
    if (!answered_) {
        return;  // answered once already
    }
    const Answered answered = std::exchange(answered_, {});
    // What it carried is free again before anybody hears of the outcome.
    forget(this);
    deleteLater();
    const bool replaced = latestWins_ && latestOfKind().value(kind_) != serial_;
    if (forItsCourier() && !replaced) {
        const bool late = session_ != KRLastCourier::session();
        const bool outer = std::exchange(g_answeringLate, late);
        answered(result, error);
        g_answeringLate = outer;
    }
    notes::NotificationCenter::defaultCenter().post(kAnsweredNotification, kind_);
}
