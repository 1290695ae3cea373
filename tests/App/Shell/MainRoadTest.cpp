#include "../../Home/HomeTest.h"

#include "Account/Entry/KRLoginController.h"
#include "Base/BaseNavController.h"
#include "Contact/Calls/KRCallBaseController.h"
#include "Contact/Dispatch/KRDistributeController.h"
#include "Contact/Dispatch/KRMessageListController.h"
#include "Contact/Texts/KRNewerMessageController.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "MyCenter/Centre/KRSettingController.h"
#include "MyCenter/Invitations/KRInviteClientController.h"
#include "MyCenter/Invitations/KRInviteRecordController.h"
#include "MyCenter/Invitations/KRRecommendPrizeController.h"
#include "MyCenter/Wallet/KRAccountDetailController.h"
#include "MyCenter/Wallet/KRAddBankCardViewController.h"
#include "MyCenter/Wallet/KRMyBankCardViewController.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "MyCenter/Wallet/KRWithdrawListController.h"
#include "MyCenter/Wallet/KRWithdrawViewController.h"
#include "Network/KRInterface.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Order/MyOrders/KRFinishedListController.h"
#include "Parcel/Scanning/KRScanCameraController.h"
#include "Parcel/Scanning/KRScanUploadController.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Views/View.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <functional>

namespace mainroadtest {

// Offered to the approved courier by devservice's order fixture; grabbed here, it is what
// the order detail and the pick-up form show.
const QString kOrder = QStringLiteral("OD20260302102");
constexpr int kRounds = 100;

// The screens of the courier's main road, each opened and left again and again against
// devservice, as the courier opens them from the screen below; every view and screen made on
// the way must be gone once the courier is back.
class MainRoadTest : public krtest::HomeTest {
protected:
    struct Stop {
        const char* name;
        std::function<ui::ViewController*()> make;
    };

    void grab(const QString& orderId) {
        KRInterface facade(&recorder);
        const qsizetype before = recorder.reports.size();
        facade.interfaceWithType(0x10, {{"orderId", orderId}});
        ASSERT_TRUE(recorder.waitFor(before + 1));
        ASSERT_FALSE(recorder.reports.last().error);
    }
    // Pushed over home, its first replies in, and popped again. What the pop makes home ask
    // for is answered within the next round, or before the count.
    void pushAndPop(ui::ViewController* screen) {
        stack->pushViewController(screen, false);
        answeredSoFar();
        stack->popViewController(false);
        krtest::flushDeletes();
    }
    // The login stack, presented over everything and dismissed without a login.
    void presentAndDismissLogin() {
        auto* loginStack = new BaseNavController(new KRLoginController);
        loginStack->setNavigationBarHidden(true);
        stack->presentViewController(loginStack, true);
        settle();
        loginStack->dismissViewController(true);
        settle();
    }
    // Counts once every reply is in and the messages shown are gone.
    void countNow(int* views, int* screens) {
        answeredSoFar();
        clearMessages();
        *views = ui::View::liveCount();
        *screens = ui::ViewController::liveCount();
    }
    void expectRoundsLeaveNothing(const char* name, const std::function<void()>& round) {
        SCOPED_TRACE(name);
        int views = 0, screens = 0;
        countNow(&views, &screens);
        for (int i = 0; i < kRounds; ++i) {
            round();
        }
        int viewsAfter = 0, screensAfter = 0;
        countNow(&viewsAfter, &screensAfter);
        EXPECT_EQ(screensAfter, screens) << name;
        EXPECT_EQ(viewsAfter, views) << name;
        EXPECT_EQ(stack->topViewController(), home);
    }
};

TEST_F(MainRoadTest, EveryScreenOpenedAHundredTimesLeavesNoViewOrScreenBehind) {
    expectRoundsLeaveNothing("login", [this] { presentAndDismissLogin(); });
    logInAs(kApproved);
    grab(kOrder);
    const Stop road[] = {
        {"home", [] { return new KRHomeController; }},
        {"grab list",
         [this] {
             auto* list = new KROrderListController;
             list->setDelegate(home);
             return list;
         }},
        {"my orders",
         [] {
             auto* orders = new KRFinishedListController;
             orders->setIsOnlyMyOrder(true);
             return orders;
         }},
        {"order detail",
         [] {
             auto* detail = new KRUnfinishedDetailController;
             detail->setOrderId(kOrder);
             return detail;
         }},
        {"pick-up form", [] { return new KRIdentifyPayController(kOrder, 1, 5); }},
        {"wallet", [] { return new KRMyWalletViewController; }},
        {"cash-out", [] { return new KRWithdrawViewController; }},
        {"cash-out history", [] { return new KRWithdrawListController; }},
        {"bank card", [] { return new KRMyBankCardViewController; }},
        {"adding a bank card", [] { return new KRAddBankCardViewController; }},
        {"dispatch", [] { return new KRDistributeController; }},
        {"message records", [] { return new KRMessageListController; }},
        {"message composer", [] { return new KRNewerMessageController; }},
        {"cloud call and call records", [] { return new KRCallBaseController; }},
        {"scanner",
         [] {
             auto* scanner = new KRScanCameraController;
             scanner->setView_title(QStringLiteral("收件扫描"));
             return scanner;
         }},
        {"scan upload", [] { return new KRScanUploadController; }},
        {"settings", [] { return new KRSettingController; }},
        {"account flow", [] { return new KRAccountDetailController; }},
        {"invite menu", [] { return new KRRecommendPrizeController; }},
        {"inviting users", [] { return new KRInviteClientController; }},
        {"invitation records", [] { return new KRInviteRecordController; }},
    };
    for (const Stop& stop : road) {
        expectRoundsLeaveNothing(stop.name, [&] { pushAndPop(stop.make()); });
    }

    // Left before its first page comes: the list it never placed goes with it.
    service->fault(3021, "wait", {{"count", kRounds}});
    expectRoundsLeaveNothing("account flow left before its reply", [this] {
        stack->pushViewController(new KRAccountDetailController, false);
        stack->popViewController(false);
        krtest::flushDeletes();
        answeredSoFar();  // the page asked for is held by now
        EXPECT_EQ(service->control("POST", "release").value("released").toInt(), 1);
        answeredSoFar();
    });
}

}  // namespace mainroadtest
