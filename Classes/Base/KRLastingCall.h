#pragma once

#include "Network/KRInterface.h"
#include "Network/KRInterfaceDelegate.h"

#include <QObject>
#include <functional>

namespace ui {
class ViewController;
}

// A call whose outcome outlasts the screen that made it. What an outcome stores (a list in
// the defaults, the scan file, the courier record) must not hang on the courier waiting on the
// screen: one who leaves before the service answers would find the old state on the next visit
// and do again what the service has already done. So the call is not the screen's: it lives on
// the screen's window until its outcome, which `answered` hears whatever became of the screen.
// What the outcome shows and where it leads stay the screen's, for `answered` to skip once the
// screen is gone (core::isGone). Each call is its own: a later one replaces none before it.
class KRLastingCall : public QObject, public KRInterfaceDelegate {
    Q_OBJECT
public:
    using Answered = std::function<void(const KRResult& result, const KRError& error)>;

    // Sends operation type with param; answered may run before this returns (no connection).
    // The call goes once it has answered: whoever keeps it holds it weakly.
    static KRLastingCall* start(ui::ViewController* screen, int type, const QJsonObject& param,
                                Answered answered);

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

private:
    KRLastingCall(QObject* keeper, Answered answered);

    KRInterface facade_;
    Answered answered_;
};
