#pragma once

#include "Network/KRError.h"

#include <QJsonObject>
#include <QString>
#include <functional>

class KRCompletedTakeView;
class KRCompletedTakeViewDelegate;
class KRLastingCall;

namespace ui {
class ViewController;
}

// The confirm of a pick-up (0x15), sent from the pick-up form. That the service has taken a
// pick-up outlasts the form: a courier who goes back while it is out has picked the parcel up
// all the same. So the outcome is heard whatever became of the form: while the form is there
// it tells it; once it is gone the courier is told with the form's own outcome alert, wherever
// they are. The order's detail, the lists of the courier's orders and their map read it from here
// (KRLastingCall::kAnsweredNotification with kKind as its object): an order whose confirm is
// out, or whose pick-up the service has taken in this session, is offered for no other.
class KRPickUp {
public:
    static constexpr int kConfirmOrder = 0x15;
    static constexpr double kOutcomeSeconds = 1.5;
    static inline const QString kKind = QStringLiteral("pickup");
    using Answered = std::function<void(const KRError& error)>;

    // Sends param, the confirm of orderId. answered runs while form is there (it may run
    // before this returns: no connection). The call goes once it has answered: whoever keeps
    // it holds it weakly.
    static KRLastingCall* start(ui::ViewController* form, const QString& orderId,
                                const QJsonObject& param, Answered answered);
    // A confirm of the order is out in this session.
    static bool isOut(const QString& orderId);
    // The service has taken the order's pick-up in this session.
    static bool isPickedUp(const QString& orderId);
    // The waybill number of the pick-up the service has taken in this session; none without.
    static QString pickedUpNumber(const QString& orderId);
    // The outcome's alert, made and not yet shown: "取件成功" and "等待用户支付" on a success,
    // "取件失败" and "信息提交失败，请重新提交" otherwise (the error's own text is not shown).
    static KRCompletedTakeView* outcomeView(const KRError& error,
                                            KRCompletedTakeViewDelegate* delegate);
};
