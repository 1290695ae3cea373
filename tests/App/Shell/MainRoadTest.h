#pragma once

// The courier's main road, each screen opened and left a hundred times: what its two halves share.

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

}  // namespace mainroadtest
