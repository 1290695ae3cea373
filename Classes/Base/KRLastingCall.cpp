#include "KRLastingCall.h"

#include "UI/Controllers/ViewController.h"
#include "UI/Views/View.h"
#include "UI/Views/Window.h"

#include <utility>

KRLastingCall::KRLastingCall(QObject* keeper, Answered answered)
    : QObject(keeper), facade_(this), answered_(std::move(answered)) {}

KRLastingCall* KRLastingCall::start(ui::ViewController* screen, int type, const QJsonObject& param,
                                    Answered answered) {
    // The window, not the screen: it stays when the courier leaves, and a call still out when
    // the app's window goes ends with it rather than answering into nothing.
    ui::View* view = screen ? screen->viewIfLoaded() : nullptr;
    auto* call = new KRLastingCall(view ? view->hostWindow() : nullptr, std::move(answered));
    call->facade_.interfaceWithType(type, param);
    return call;
}

void KRLastingCall::interface(KRInterface* interface, const KRResult& result,
                              const KRError& error) {
    Q_UNUSED(interface);
    if (!answered_) {
        return;  // answered once already
    }
    const Answered answered = std::exchange(answered_, {});
    deleteLater();
    answered(result, error);
}
