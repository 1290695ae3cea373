// The pick-up road: an order's detail with its countdown, the pick-up form, its confirm alert
// and the outcome alert.
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Clock/Clock.h"
#include "Order/Detail/KRCompletedTakeView.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

namespace pickupgallery {

std::unique_ptr<ui::Window> stackWindow(ui::ViewController* top) {
    auto* stack = new BaseNavController(top);
    stack->setNavigationBarHidden(true);
    return gallery::windowWith(stack);
}

const gallery::Registrar detailEntry("order/unfinished-detail",
                                     "an order an hour away from its deadline, with a note", [] {
                                         auto* detail = new KRUnfinishedDetailController;
                                         // The same id is set again in the detail below; keep the
                                         // two equal.
                                         detail->setOrderId(QStringLiteral("OD20260302101"));
                                         auto window = stackWindow(detail);
                                         KROrderDetail d;
                                         d.orderId = QStringLiteral("OD20260302101");
                                         d.sName = QStringLiteral("张三");
                                         d.sPhone = QStringLiteral("13911110001");
                                         d.sAddr =
                                             QStringLiteral("上海市/浦东新区/张江镇/科苑路88号");
                                         d.sDetail = QStringLiteral("3号楼201室");
                                         // Read once, so that the three times below are measured
                                         // from the same instant.
                                         const qint64 now = clk::nowMs();
                                         // The deadline is 3725.7 seconds ahead, which is 1 hour,
                                         // 2 minutes and 5.7 seconds. The extra 0.7 gives the
                                         // screen a moment to be built before the countdown falls
                                         // below 1:02:05.
                                         d.time = QString::number(now + 3725700);
                                         // Two hours ago, with "rTime" one hour ago, so both lie
                                         // in the past and in order, before the deadline.
                                         d.sTime = QString::number(now - 2 * 3600 * 1000);
                                         d.rTime = QString::number(now - 3600 * 1000);
                                         d.cost = QStringLiteral("12");
                                         d.weight = 2.9f;
                                         d.mark = QStringLiteral("请带文件袋，到楼下请先打电话");
                                         // The finished detail is set directly and does not pass
                                         // through a reply, so no code or message is involved.
                                         detail->setOrderDetail(d);
                                         // Comes last, so a progress message put up while the
                                         // screen loaded does not cover the detail.
                                         ui::ProgressHUD::hideHUDForView(window.get(), false);
                                         return window;
                                     });

// Gives back two things: the form as the result and its window through the reference. The form is
// a plain pointer, so the caller should hold on to the window for as long as it uses the form.
KRIdentifyPayController* filledForm(std::unique_ptr<ui::Window>& window) {
    auto* form = new KRIdentifyPayController(QStringLiteral("OD20260302101"), 0, 0);
    window = stackWindow(form);
    // The fields are filled after the form is in its window, when its view can be expected to have
    // loaded.
    form->orderNumberText()->setText(QStringLiteral("SF1234567890"));
    form->totalCostText()->setText(QStringLiteral("12.5"));
    // Called once both fields are filled, so it sees the number and the fee together. The form
    // entry shows the state this leaves; the alert comes only from onClickWithSubmit().
    form->clickWithSubmitButton();
    return form;
}

const gallery::Registrar formEntry("order/confirm-form", "a number and a fee typed: ready", [] {
    // Starts empty and is filled by filledForm(), whose result is not needed here.
    std::unique_ptr<ui::Window> window;
    filledForm(window);
    return window;
});

const gallery::Registrar confirmAlertEntry(
    "order/confirm-alert", "the number and fee asked about before the pick-up is sent", [] {
        std::unique_ptr<ui::Window> window;
        // The window is assigned inside filledForm(), before this second call, so the form is
        // already in a window when it puts up its alert.
        filledForm(window)->onClickWithSubmit();
        return window;
    });

const gallery::Registrar outcomeEntry("order/outcome-alert",
                                      "the pick-up taken, awaiting the sender's payment", [] {
                                          std::unique_ptr<ui::Window> window;
                                          // The form serves only as the background.
                                          // onClickWithSubmit() is not called, so the outcome
                                          // appears without the confirm alert and without a
                                          // pick-up being sent.
                                          filledForm(window);
                                          (new KRCompletedTakeView(
                                               QStringLiteral("personal_addbank_success"),
                                               QStringLiteral("取件成功"),
                                               QStringLiteral("等待用户支付"), nullptr))
                                              ->showDelay(3);
                                          return window;
                                      });

}  // namespace pickupgallery
