#include "../../Home/HomeTest.h"

#include "Base/BaseNavController.h"
#include "Camera/Device.h"
#include "Contact/Texts/KRMessageContentView.h"
#include "Contact/Texts/KRNewerMessageController.h"
#include "Network/KRInterface.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UiSupport.h"
#include "Walker.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

namespace slidetapstest {

// The order devservice offers the approved courier, grabbed for the pick-up screens.
const QString kOrder = QStringLiteral("OD20260302102");
// When the courier's finger lands after the slide began: on the screen going, while it still
// shows nearly whole; on the screen coming, once it nearly covers the window. Both well inside
// the 0.35 s slide.
constexpr int kEarlyMs = 30;
constexpr int kLateMs = 320;

class SlideTapsTest;
// A view of a screen the courier taps: found by what it shows (a text or a picture), or by
// the screen's own accessor.
using Finder = std::function<ui::View*(ui::ViewController*)>;

// The first view inside the screen that shows the text or the picture.
Finder shows(const QString& what) {
    return [what](ui::ViewController* screen) -> ui::View* {
        QList<ui::View*> views{screen->view()};
        views += screen->view()->findChildren<ui::View*>();
        for (ui::View* v : views) {
            QStringList names = krtest::Walker::ownTexts(v);
            if (const auto* image = qobject_cast<const ui::ImageView*>(v)) {
                names << image->image().name();
            } else if (const auto* button = qobject_cast<const ui::Button*>(v)) {
                names << button->currentImage().name();
            }
            if (names.contains(what) && !v->isHidden()) {
                return v;
            }
        }
        return nullptr;
    };
}

// The composer's text: a tap on it opens the body editor.
ui::View* composerText(ui::ViewController* screen) {
    auto* composer = qobject_cast<KRNewerMessageController*>(screen);
    return composer ? composer->messageView()->editMessageButton() : nullptr;
}

ui::View* bodyEditorsConfirm(ui::ViewController* screen) {
    return shows(QStringLiteral("确定"))(screen);
}

// One slide of the courier's road: the screens reached, the tap that starts the slide, what
// the courier taps on the screen going and on the screen coming while it runs, and the stack,
// by class, once it has ended.
struct Row {
    const char* name;
    std::function<void(SlideTapsTest&)> reach;
    Finder go;
    QList<Finder> leaving;
    QList<Finder> arriving;
    QStringList stack;
};

class SlideTapsTest : public krtest::HomeTest, public ::testing::WithParamInterface<int> {
public:
    static const std::vector<Row>& rows();

protected:
    // A back camera that sees nothing: the scanner opens on its picture.
    void SetUp() override {
        HomeTest::SetUp();
        cam::Device::defaultDevice()->setAccess(cam::Device::Access::Present);
    }
    void TearDown() override {
        cam::Device::defaultDevice()->setAccess(cam::Device::Access::Absent);
        HomeTest::TearDown();
    }

public:
    void loggedIn() { logInAs(kApproved); }
    // The detail of a grabbed order, opened over home.
    void onOrderDetail() {
        loggedIn();
        KRInterface grab(&recorder);
        grab.interfaceWithType(0x10, {{"orderId", kOrder}});
        ASSERT_TRUE(recorder.waitFor(1));
        auto* detail = new KRUnfinishedDetailController;
        detail->setOrderId(kOrder);
        stack->pushViewController(detail, true);
        settle();
        answeredSoFar();
        clearMessages();
    }
    // A tap on what the finder finds on the screen on top, once it has settled.
    void tapOnTop(const Finder& find) {
        ui::View* view = find(topScreen());
        ASSERT_NE(view, nullptr) << "nothing to tap on " << topScreen()->metaObject()->className();
        tapOn(view);
        settle();
        answeredSoFar();
        clearMessages();
    }
    void onPickUpForm() {
        onOrderDetail();
        tapOnTop(shows(QStringLiteral("确认取件")));
    }
    void onQueryScanner() {
        onPickUpForm();
        tapOnTop(shows(QStringLiteral("delivery_scan_green")));
    }
    void onMyPage() {
        loggedIn();
        tapOnTop(shows(QStringLiteral("home_personal")));
    }
    void onDispatch() {
        loggedIn();
        tapOnTop(shows(QStringLiteral("派件")));
    }
    void onComposer() {
        onDispatch();
        tapOnTop(shows(QStringLiteral("发短信")));
    }
    void onBodyEditor() {
        onComposer();
        tapOnTop(composerText);
    }

    QStringList stackClasses() const {
        QStringList names;
        for (ui::ViewController* screen : stack->viewControllers()) {
            names << QString::fromLatin1(screen->metaObject()->className());
        }
        return names;
    }
    // Taps where each view shows now, on the window.
    void tapWhereShown(ui::ViewController* screen, const QList<Finder>& finders) {
        for (const Finder& find : finders) {
            ui::View* view = find(screen);
            ASSERT_NE(view, nullptr) << "nothing to tap on " << screen->metaObject()->className();
            const QPointF point = krtest::shownCentreOf(view);
            ASSERT_TRUE(window->bounds().contains(point))
                << screen->metaObject()->className() << " shows it off the window, at " << point.x()
                << "," << point.y() << " " << view->metaObject()->className();
            krtest::tap(window.get(), point);
        }
    }
};

const std::vector<Row>& SlideTapsTest::rows() {
    using T = SlideTapsTest;
    const QString home = "KRHomeController";
    static const std::vector<Row> table = {
        {"HomeToMyPage",
         [](T& t) { t.loggedIn(); },
         shows("home_personal"),
         {shows("home_personal"), shows("派件")},
         {shows("设置"), shows("我的钱包"), shows("home_back")},
         {home, "KRMyCenterController"}},
        {"MyPageBackToHome",
         [](T& t) { t.onMyPage(); },
         shows("home_back"),
         {shows("设置"), shows("我的钱包"), shows("home_back")},
         {shows("home_personal"), shows("派件")},
         {home}},
        {"OrderDetailToPickUpForm",
         [](T& t) { t.onOrderDetail(); },
         shows("确认取件"),
         {shows("确认取件"), shows("开始导航")},
         {shows("delivery_scan_green"), shows("home_back")},
         {home, "KRUnfinishedDetailController", "KRIdentifyPayController"}},
        {"PickUpFormToScanner",
         [](T& t) { t.onPickUpForm(); },
         shows("delivery_scan_green"),
         {shows("delivery_scan_green"), shows("home_back")},
         {shows("手动输入"), shows("query_back")},
         {home, "KRUnfinishedDetailController", "KRIdentifyPayController",
          "KRQueryScanController"}},
        {"ScannerBackToPickUpForm",
         [](T& t) { t.onQueryScanner(); },
         shows("query_back"),
         {shows("query_back"), shows("手动输入")},
         {shows("delivery_scan_green"), shows("home_back")},
         {home, "KRUnfinishedDetailController", "KRIdentifyPayController"}},
        {"PickUpFormBackToOrderDetail",
         [](T& t) { t.onPickUpForm(); },
         shows("home_back"),
         {shows("delivery_scan_green"), shows("home_back")},
         {shows("home_back"), shows("确认取件")},
         {home, "KRUnfinishedDetailController"}},
        {"OrderDetailBackToHome",
         [](T& t) { t.onOrderDetail(); },
         shows("home_back"),
         {shows("确认取件"), shows("home_back")},
         {shows("home_personal"), shows("派件")},
         {home}},
        {"HomeToDispatch",
         [](T& t) { t.loggedIn(); },
         shows("派件"),
         {shows("派件"), shows("home_personal")},
         {shows("发短信"), shows("home_back")},
         {home, "KRDistributeController"}},
        {"DispatchToComposer",
         [](T& t) { t.onDispatch(); },
         shows("发短信"),
         {shows("发短信"), shows("home_back")},
         {composerText, shows("home_back")},
         {home, "KRDistributeController", "KRNewerMessageController"}},
        {"ComposerToBodyEditor",
         [](T& t) { t.onComposer(); },
         composerText,
         {composerText, shows("home_back")},
         {bodyEditorsConfirm, shows("home_back")},
         {home, "KRDistributeController", "KRNewerMessageController", "KREditMessageController"}},
        {"BodyEditorConfirmedBackToComposer",
         [](T& t) { t.onBodyEditor(); },
         bodyEditorsConfirm,
         {bodyEditorsConfirm, shows("home_back")},
         {composerText, shows("home_back")},
         {home, "KRDistributeController", "KRNewerMessageController"}},
        {"BodyEditorBackToComposer",
         [](T& t) { t.onBodyEditor(); },
         shows("home_back"),
         {bodyEditorsConfirm, shows("home_back")},
         {composerText, shows("home_back")},
         {home, "KRDistributeController", "KRNewerMessageController"}},
        {"ComposerBackToDispatch",
         [](T& t) { t.onComposer(); },
         shows("home_back"),
         {composerText, shows("home_back")},
         {shows("发短信"), shows("home_back")},
         {home, "KRDistributeController"}},
        {"DispatchBackToHome",
         [](T& t) { t.onDispatch(); },
         shows("home_back"),
         {shows("发短信"), shows("home_back")},
         {shows("home_personal"), shows("派件")},
         {home}},
    };
    return table;
}

// The courier leaves a screen of the main road or of the texts and, while the screens slide,
// taps the one going (just after the slide began) and the one coming (near its end): no tap
// comes to anything, so the stack holds what the first tap made of it, and nothing is
// presented or shown over it.
TEST_P(SlideTapsTest, TapsDuringASlideComeToNothing) {
    const Row& row = rows()[GetParam()];
    row.reach(*this);
    ASSERT_FALSE(HasFatalFailure());
    ui::ViewController* going = topScreen();
    ui::View* start = row.go(going);
    ASSERT_NE(start, nullptr) << "nothing to tap on " << going->metaObject()->className();
    tapOn(start);
    ASSERT_TRUE(stack->isTransitioning()) << "the tap started no slide";
    ui::ViewController* coming = topScreen();
    ASSERT_NE(coming, going);
    const QPointer<ui::ViewController> goingGuard(going);

    clock->advance(kEarlyMs);
    ASSERT_TRUE(stack->isTransitioning());
    if (goingGuard) {
        tapWhereShown(going, row.leaving);
    }
    clock->advance(kLateMs - kEarlyMs);
    ASSERT_TRUE(stack->isTransitioning()) << "the slide has ended already";
    tapWhereShown(coming, row.arriving);

    settle();
    settle();
    answeredSoFar();
    EXPECT_EQ(stackClasses(), row.stack);
    EXPECT_EQ(topScreen(), coming);
    EXPECT_EQ(stack->presentedViewController(), nullptr);
    EXPECT_FALSE(stack->isTransitioning());
    for (ui::View* over : window->subviews()) {
        EXPECT_TRUE(over == stack->view() || qobject_cast<ui::ProgressHUD*>(over))
            << over->metaObject()->className() << " stands over the stack";
    }
}

INSTANTIATE_TEST_SUITE_P(MainRoadAndTexts, SlideTapsTest,
                         ::testing::Range(0, int(SlideTapsTest::rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(SlideTapsTest::rows()[info.param].name);
                         });

}  // namespace slidetapstest
