/*
 * Sends the confirm of a pick-up as a lasting call and remembers the orders whose confirm
 * succeeded, each with the number it was sent with. The answer goes to the form that asked while
 * it is still there; otherwise an outcome view is shown for a while in its place. isOut() and
 * isPickedUp() tell the two stages of an order apart, the confirm under way and the pick-up taken.
 */
#include "KRPickUp.h"

#include "Base/KRLastingCall.h"
#include "Core/Presence.h"
#include "Order/Detail/KRCompletedTakeView.h"
#include "Order/KRSessionOrders.h"
#include "Store/KRGlobalVariables.h"
#include "UI/Controllers/ViewController.h"

#include <QJsonArray>
#include <QPointer>

namespace {

// The orders whose pick-up the service has taken, in the session that sent their confirms.
KRSessionOrders& pickedUp() {
    static KRSessionOrders picked;
    return picked;
}

}  // namespace

KRLastingCall* KRPickUp::start(ui::ViewController* form, const QString& orderId,
                               const QJsonObject& param, Answered answered) {
    // The answer may come after the form is gone, so the callback holds it weakly and tests it
    // before calling back into it.
    QPointer<ui::ViewController> asker(form);
    return KRLastingCall::start(
        form,
        {.kind = kKind, .type = kConfirmOrder, .param = param, .carrying = QJsonArray{orderId}},
        [asker, orderId, number = param.value(QStringLiteral("number")).toString(),
         answered = std::move(answered)](const KRResult& result, const KRError& error) {
            Q_UNUSED(result);
            // Heard for the courier who sent it only (KRLastingCall): the order is theirs.
            if (!error) {
                // Recorded before the form is told, so isPickedUp() is already true inside its
                // handler, and recorded also when the form is gone. A failed confirm leaves no
                // mark here.
                pickedUp().insert(orderId, number);
                KRGlobalVariables::sharedInstance().setToConfirmTheOrdered(true);
            }
            if (!core::isGone(asker.data())) {
                answered(error);
                return;
            }
            // With no form left to act on the outcome, the view gets no delegate.
            outcomeView(error, nullptr)->showDelay(kOutcomeSeconds);
        });
}

bool KRPickUp::isOut(const QString& orderId) {
    // Matches the id that start() put in the call's carrying array, under the same kind; the two
    // have to stay in step.
    return KRLastingCall::carried(kKind).contains(QJsonValue(orderId));
}

bool KRPickUp::isPickedUp(const QString& orderId) {
    return pickedUp().contains(orderId);
}

QString KRPickUp::pickedUpNumber(const QString& orderId) {
    return pickedUp().note(orderId);
}

KRCompletedTakeView* KRPickUp::outcomeView(const KRError& error,
                                           KRCompletedTakeViewDelegate* delegate) {
    if (error) {
        return new KRCompletedTakeView(QStringLiteral("personal_addbank_fail"),
                                       QStringLiteral("取件失败"),
                                       QStringLiteral("信息提交失败，请重新提交"), delegate);
    }
    return new KRCompletedTakeView(QStringLiteral("personal_addbank_success"),
                                   QStringLiteral("取件成功"), QStringLiteral("等待用户支付"),
                                   delegate);
}
