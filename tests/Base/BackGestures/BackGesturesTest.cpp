#include "../../Home/HomeTest.h"

#include "Account/Entry/KRLoginController.h"
#include "Account/Entry/KRRegisterController.h"
#include "App/FenWarloAppDelegate.h"
#include "Base/BaseNavController.h"
#include "Base/KRWebViewController.h"
#include "Camera/Device.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "MyCenter/Invitations/KRRecommendPrizeController.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "Notifications/NotificationCenter.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Parcel/Scanning/KRNumScanController.h"
#include "Parcel/Scanning/KRQueryScanController.h"
#include "Parcel/Scanning/KRScanCameraController.h"
#include "Parcel/Scanning/KRScanController.h"
#include "UI/Controls/Button.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace backgesturestest {

// The two ways a finger can try to go back: a quick swipe in from the left edge (along the top
// of the bar, where no list lies under the finger), and a slow drag of the screen's middle
// past the distance that would take a dragged screen away.
enum class Gesture { EdgeSwipe, MiddleDrag };

class BackGesturesTest;

// A screen that wants the stack's pan-back for itself, as a screen may ask (none of the app's
// own does).
class DraggableScreen : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        enableBackGesture();
    }
};

// A screen reached as the courier reaches it, and whether each gesture takes it away.
struct Row {
    const char* name;
    std::function<ui::ViewController*(BackGesturesTest&)> open;
    bool edgeSwipePops;
    bool middleDragPops;
};

class BackGesturesTest : public krtest::HomeTest,
                         public ::testing::WithParamInterface<std::tuple<int, Gesture>> {
public:
    static const std::vector<Row>& rows();

    // The login stack, presented over home as at a start without a courier.
    ui::ViewController* presentLogin() {
        loginStack = new BaseNavController(new KRLoginController);
        loginStack->setNavigationBarHidden(true);
        stack->presentViewController(loginStack, false);
        settle();
        return loginStack->topViewController();
    }
    ui::ViewController* loggedIn() {
        logInAs(kApproved);
        return HasFatalFailure() ? nullptr : home;
    }
    ui::ViewController* atWork() { return loggedIn() ? startWork() : nullptr; }
    // Pushes the screen as its opener does and lets the slide end.
    ui::ViewController* push(ui::ViewController* screen, ui::NavigationController* on = nullptr) {
        (on ? on : stack)->pushViewController(screen, true);
        settle();
        return screen;
    }
    // A web page opened over the screen on top and left again by its back button.
    ui::ViewController* throughPage(ui::ViewController* under) {
        if (!under) {
            return nullptr;
        }
        push(new KRWebViewController, under->navigationController());
        tapBarLeft();
        settle();
        return topScreen() == under ? under : nullptr;
    }
    ui::ViewController* myCentre() {
        if (!loggedIn()) {
            return nullptr;
        }
        tapBarLeft();  // the courier's picture on home's bar
        settle();
        return top<KRMyCenterController>();
    }
    ui::ViewController* hub() { return loggedIn() ? push(new KRScanController) : nullptr; }

    void perform(Gesture gesture) {
        if (gesture == Gesture::EdgeSwipe) {
            krtest::drag(window.get(), QPointF(4, 10), QPointF(300, 10), 10, 16);
        } else {
            // 120 points in 400 ms: well under the speed that keeps a drag from taking the
            // screen along, and well past the distance at which it would let go of it.
            krtest::drag(window.get(), QPointF(120, 340), QPointF(240, 340), 10, 40);
        }
        settle();
        settle();
    }

    BaseNavController* loginStack = nullptr;
};

const std::vector<Row>& BackGesturesTest::rows() {
    using T = BackGesturesTest;
    static const std::vector<Row> table = {
        {"Login", [](T& t) { return t.presentLogin(); }, false, false},
        {"Registration",
         [](T& t) {
             t.presentLogin();
             return t.push(new KRRegisterController, t.loginStack);
         },
         true, false},
        {"RegistrationBackFromItsAgreement",
         [](T& t) {
             t.presentLogin();
             return t.throughPage(t.push(new KRRegisterController, t.loginStack));
         },
         true, false},
        {"Home", [](T& t) { return t.loggedIn(); }, false, false},
        {"GrabList", [](T& t) { return t.atWork(); }, false, false},
        {"OrderDetailOverTheGrabList",
         [](T& t) -> ui::ViewController* {
             if (!t.atWork()) {
                 return nullptr;
             }
             auto* detail = new KRUnfinishedDetailController;
             detail->setOrderId(QStringLiteral("OD20260302101"));
             return t.push(detail);
         },
         true, false},
        {"PickUpFormOverAnOrderDetail",
         [](T& t) -> ui::ViewController* {
             if (!t.atWork()) {
                 return nullptr;
             }
             auto* detail = new KRUnfinishedDetailController;
             detail->setOrderId(QStringLiteral("OD20260302101"));
             t.push(detail);
             return t.push(new KRIdentifyPayController(QStringLiteral("OD20260302101"), 0, 0));
         },
         true, false},
        {"GrabListBackFromAnOrderDetail",
         [](T& t) -> ui::ViewController* {
             ui::ViewController* list = t.atWork();
             if (!list) {
                 return nullptr;
             }
             t.push(new KRUnfinishedDetailController);
             t.tapBarLeft();
             t.settle();
             return t.topScreen() == list ? list : nullptr;
         },
         false, false},
        {"GrabListBackFromAPage", [](T& t) { return t.throughPage(t.atWork()); }, false, false},
        {"MyCentre", [](T& t) { return t.myCentre(); }, true, false},
        {"Wallet",
         [](T& t) -> ui::ViewController* {
             return t.myCentre() ? t.push(new KRMyWalletViewController) : nullptr;
         },
         true, false},
        {"MyCentreBackFromTheWalletsRules",
         [](T& t) -> ui::ViewController* {
             ui::ViewController* centre = t.myCentre();
             if (!centre || !t.throughPage(t.push(new KRMyWalletViewController))) {
                 return nullptr;
             }
             t.tapBarLeft();
             t.settle();
             return t.topScreen() == centre ? centre : nullptr;
         },
         true, false},
        {"Invitation",
         [](T& t) -> ui::ViewController* {
             return t.myCentre() ? t.push(new KRRecommendPrizeController) : nullptr;
         },
         true, false},
        {"InvitationBackFromItsPage",
         [](T& t) -> ui::ViewController* {
             return t.myCentre() ? t.throughPage(t.push(new KRRecommendPrizeController)) : nullptr;
         },
         true, false},
        {"WebPage",
         [](T& t) -> ui::ViewController* {
             return t.myCentre() ? t.push(new KRWebViewController) : nullptr;
         },
         true, false},
        {"BatchScanner",
         [](T& t) -> ui::ViewController* {
             return t.hub() ? t.push(new KRScanCameraController) : nullptr;
         },
         true, false},
        {"QueryScanner",
         [](T& t) -> ui::ViewController* {
             return t.hub() ? t.push(new KRQueryScanController) : nullptr;
         },
         true, false},
        {"NumberScanner",
         [](T& t) -> ui::ViewController* {
             return t.hub() ? t.push(new KRNumScanController) : nullptr;
         },
         true, false},
        {"ScanHubBackFromAScanner",
         [](T& t) -> ui::ViewController* {
             ui::ViewController* hub = t.hub();
             if (!hub) {
                 return nullptr;
             }
             auto* scanner = new KRScanCameraController;
             t.push(scanner);
             t.tapOn(scanner->btnBack());
             t.settle();
             return t.topScreen() == hub ? hub : nullptr;
         },
         true, false},
        // Over the grab list, which keeps both gestures to itself while it shows.
        {"AScreenThatWantsThePanBackOverTheGrabList",
         [](T& t) -> ui::ViewController* {
             return t.atWork() ? t.push(new DraggableScreen) : nullptr;
         },
         true, true},
    };
    return table;
}

TEST_P(BackGesturesTest, OnlyTheScreensThatAllowItGoBack) {
    const auto [index, gesture] = GetParam();
    const Row& row = rows()[size_t(index)];
    cam::Device::defaultDevice()->setAccess(cam::Device::Access::Present);
    QPointer<ui::ViewController> screen = row.open(*this);
    ASSERT_TRUE(screen) << "not reached";
    ASSERT_EQ(topScreen(), screen);
    QPointer<ui::NavigationController> nav = screen->navigationController();
    const QList<ui::ViewController*> before = nav->viewControllers();

    perform(gesture);

    // A drag that ends on a button may open what the button opens; only leaving counts.
    ASSERT_TRUE(nav);
    const bool popped = !screen || !nav->viewControllers().contains(screen.data());
    EXPECT_EQ(popped, gesture == Gesture::EdgeSwipe ? row.edgeSwipePops : row.middleDragPops);
    if (popped) {
        EXPECT_EQ(nav->viewControllers(), before.mid(0, before.size() - 1)) << "back one screen";
    }
    cam::Device::defaultDevice()->setAccess(cam::Device::Access::Absent);
}

// A swipe from the edge held a third of the way and let go there turns back: the screen stays on
// top, taking touches again, and what it and the screen it uncovered for a while listen to is
// what they listened to before (the screen on top appears again without having gone; the one
// under it goes again without having been in view).
TEST_P(BackGesturesTest, ASwipeGivenUpLeavesTheScreenAsItWas) {
    const auto [index, gesture] = GetParam();
    const Row& row = rows()[size_t(index)];
    if (gesture != Gesture::EdgeSwipe || !row.edgeSwipePops) {
        GTEST_SKIP() << "no swipe back begins on this screen";
    }
    cam::Device::defaultDevice()->setAccess(cam::Device::Access::Present);
    QPointer<ui::ViewController> screen = row.open(*this);
    ASSERT_TRUE(screen) << "not reached";
    const QMap<QString, int> listening =
        notes::NotificationCenter::defaultCenter().observerCounts();
    for (int swipe = 0; swipe < 3; ++swipe) {
        // Slow, and let go short of half-way; the screen under it comes into view meanwhile.
        bool slid = false;
        krtest::drag(window.get(), QPointF(4, 10), QPointF(110, 10), 10, 40, [&] {
            slid = slid || (screen && screen->navigationController() &&
                            screen->navigationController()->isTransitioning());
        });
        ASSERT_TRUE(slid) << "swipe " << swipe << " never began";
        settle();
        settle();
        ASSERT_EQ(topScreen(), screen) << "swipe " << swipe << " took the screen away";
    }
    EXPECT_EQ(notes::NotificationCenter::defaultCenter().observerCounts(), listening);
    cam::Device::defaultDevice()->setAccess(cam::Device::Access::Absent);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackGesturesTest,
    ::testing::Combine(::testing::Range(0, int(BackGesturesTest::rows().size())),
                       ::testing::Values(Gesture::EdgeSwipe, Gesture::MiddleDrag)),
    [](const ::testing::TestParamInfo<std::tuple<int, Gesture>>& info) {
        return std::string(BackGesturesTest::rows()[size_t(std::get<0>(info.param))].name) +
               (std::get<1>(info.param) == Gesture::EdgeSwipe ? "_EdgeSwipe" : "_MiddleDrag");
    });

}  // namespace backgesturestest
