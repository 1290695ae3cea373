#include "../../Account/Entry/AccountTest.h"

#include "Account/Certification/KRNetworkSelectedController.h"
#include "Base/Views/KRTextAlertView.h"
#include "Model/KRSelfInfomation.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"
#include "MyCenter/Centre/KRSettingController.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/TextView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <functional>

namespace coveredscreenstest {

const QString kPhone = QStringLiteral("13800000000");
const QString kPassword = QStringLiteral("123456");
constexpr int kConfirmPickUp = 3013;

class CoveredScreensTest;

// A screen that asks the courier something whose answer moves the stack: ends the session,
// presents the photo picker, pushes the next step or leaves the pick-up screens.
struct Row {
    const char* name;
    // Opens the screen as the courier does and has it ask; the screen.
    std::function<ui::ViewController*(CoveredScreensTest&)> ask;
    // The button that answers yes.
    const char* answer;
};

class CoveredScreensTest : public krtest::AccountTest {
public:
    static const std::vector<Row>& rows();

    // A button of a question over the screens: on the window, outside the stack.
    ui::Button* offered(const QString& title) const {
        for (ui::Button* button : window->findChildren<ui::Button*>()) {
            if (button->title() == title && button->hostWindow() == window.get() &&
                !homeStack()->view()->isAncestorOf(button)) {
                return button;
            }
        }
        return nullptr;
    }
    // The cell of a row of a screen's table, tapped.
    void tapRow(ui::TableView* table, int section, int row) {
        tapAt(table->convertRect(table->rectForRowAtIndexPath({section, row}), nullptr).center());
        settle();
    }

protected:
    void TearDown() override {
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        AccountTest::TearDown();
    }
};

const std::vector<Row>& CoveredScreensTest::rows() {
    using T = CoveredScreensTest;
    static const std::vector<Row> table = {
        {"TheLogoutQuestion",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             auto* settings = t.push(new KRSettingController);
             if (settings) {
                 t.tapOn(settings->logoutButton());
                 t.settle();
             }
             return settings;
         },
         "确定"},
        {"TheAvatarSheet",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             auto* details = t.push(new KRPersonalDetailController);
             if (details) {
                 t.tapRow(details->tableView(), 0, 0);
             }
             return details;
         },
         "从相册选择"},
        {"TheSiteTypedByHand",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             KRSelfInfomation::shareSelfInfomation().underCompanyId = "7";
             auto* picker = new KRNetworkSelectedController;
             picker->setIsFromCompleteInfo(true);
             if (!t.push(picker)) {
                 return nullptr;
             }
             ui::Button* byHand =
                 picker->footerView()->hidden() ? picker->emptyButton() : picker->footerButton();
             t.tapOn(byHand);
             t.settle();
             picker->textAlertView()->textQuestion()->setText(QStringLiteral("张江"));
             return picker;
         },
         "确定"},
        {"ThePickUpConfirm",
         [](T& t) -> ui::ViewController* { return t.askToConfirmAPickUp(kPhone, kPassword); },
         "确认取件"},
    };
    return table;
}

class CoveredScreensRowTest : public CoveredScreensTest,
                              public ::testing::WithParamInterface<int> {};

// A question is its screen's own: a screen pushed over that screen while it asks (an order's
// detail from its pop-up) takes the question off the window, so no answer meant for the
// screen underneath acts over the one the courier opened; back on the screen, nothing has been
// answered and the stack is as it was.
TEST_P(CoveredScreensRowTest, AQuestionGoesWithItsScreenUnderAScreenPushedOverIt) {
    const Row& row = rows()[size_t(GetParam())];
    QPointer<ui::ViewController> screen = row.ask(*this);
    ASSERT_TRUE(screen) << "the screen did not open as the courier opens it";
    ASSERT_EQ(topScreen(), screen.data());
    ASSERT_NE(offered(row.answer), nullptr) << "the question was not asked";
    const QList<ui::ViewController*> stack = homeStack()->viewControllers();

    ui::ViewController* cover = coverTop();
    EXPECT_EQ(offered(row.answer), nullptr) << "asked over the screen pushed over its own";
    settle();
    EXPECT_EQ(topScreen(), cover);

    // Back by a swipe from the left edge, along the top of the bar.
    krtest::drag(window.get(), QPointF(5, 10), QPointF(300, 10), 10, 16);
    settle();
    ASSERT_EQ(topScreen(), screen.data());
    EXPECT_EQ(homeStack()->viewControllers(), stack);
    EXPECT_EQ(homeStack()->presentedViewController(), nullptr);
    EXPECT_EQ(offered(row.answer), nullptr);
    EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
    EXPECT_TRUE(receivedBodies(withCode(kConfirmPickUp)).isEmpty()) << "a pick-up confirmed";
}

INSTANTIATE_TEST_SUITE_P(Screens, CoveredScreensRowTest,
                         ::testing::Range(0, int(CoveredScreensTest::rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(
                                 CoveredScreensTest::rows()[size_t(info.param)].name);
                         });

}  // namespace coveredscreenstest
