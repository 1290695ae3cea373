/*
 * Puts a courier record in the local store, builds the personal centre's headers, rows or the
 * whole screen from it, and checks what they show and do. A test stores its record first, then
 * either creates a view and asks it to update, or calls openCentre to get the screen on a live
 * window. The stored record, the unread count in the defaults and the files root are shared by the
 * whole process, so the fixture clears them after each test. Timed work waits for the manual
 * clock, and deferred deletions wait for flushDeletes; settle drives both.
 */
#include "Base/AppNotifications.h"
#include "Application/Application.h"
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/Views/KRStarGradeView.h"
#include "Clock/ManualClock.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "MyCenter/KRServiceHotline.h"
#include "MyCenter/PersonalCentre/KRPersonalCenterCell.h"
#include "MyCenter/PersonalCentre/KRPersonalCenterController.h"
#include "MyCenter/PersonalCentre/KRPersonalListHeadView.h"
#include "MyCenter/PersonalCentre/KRPersonalRankViewCell.h"
#include "MyCenter/PersonalCentre/KRPersonalTopView.h"
#include "Notifications/NotificationCenter.h"
#include "QtPrinters.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/Label.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QJsonObject>
#include <optional>

namespace personalcentretest {

const QColor kOrangeRed(255, 91, 17);

// The courier 1001 stored, logged in, with the account state given.
void storeCourier(const QJsonObject& state) {
    QJsonObject record{{"userId", 1001},
                       {"phone", "13800000000"},
                       {"userKey", "k"},
                       {"name", "张三"},
                       {"cor", "顺达快递"}};
    // insert replaces the value of a key already present, so a state can override a base field
    // such as the name as well as add new ones like auth or lock.
    for (auto it = state.begin(); it != state.end(); ++it) {
        record.insert(it.key(), it.value());
    }
    KRLocalUserInfoUtils::setLocalUserInfo(record);
}

// A null view counts as not shown, so a test can ask about a label or button whether it was never
// created or is merely hidden. Only the view's own flag is read, not those of its parents.
bool shown(const ui::View* view) {
    return view && !view->hidden();
}

class Pushed : public BaseViewController {};

// Counts the requests to change the avatar, so a test can tell a tap that got through from one
// that was turned down.
class TopDelegate : public QObject, public KRPersonalTopViewDelegate {
public:
    int asked = 0;
    void headImageChangeClick() override { ++asked; }
};

class PersonalCentreTest : public ::testing::Test {
protected:
    void SetUp() override {
        files::setDataRoot(krtest::tempDir());
        window->makeKeyAndVisible();
    }
    // The order matters: the clock runs pending timers while the window and its views still exist,
    // then the window goes, then the deletions it queued are run. The stored record and defaults
    // are cleared last, when no view is left to read them.
    void TearDown() override {
        clock->advance(2000);
        window.reset();
        krtest::flushDeletes();
        KRLocalUserInfoUtils::removeLocalUserInfo();
        defaults::remove(QStringLiteral("RED_BUBBLE_RESULT_KEY"));
        files::setDataRoot(QString());
    }
    void settle() {
        clock->advance(400);
        krtest::flushDeletes();
    }
    QStringList messages() const { return krtest::hudTexts(window.get()); }
    // The centre pushed over a root screen on the window.
    KRPersonalCenterController* openCentre() {
        stack = new BaseNavController(new Pushed);
        // The stack is put on the window before the push, so the centre arrives in a hierarchy
        // that is already on display.
        window->setRootViewController(stack);
        auto* centre = new KRPersonalCenterController;
        stack->pushViewController(centre, false);
        settle();
        return centre;
    }
    // Looks in section 0. The cast gives null for a cell of another class as well as for no cell.
    KRPersonalCenterCell* row(KRPersonalCenterController* centre, int row) {
        return qobject_cast<KRPersonalCenterCell*>(
            centre->tableView()->cellForRowAtIndexPath({0, row}));
    }

    // Declared before the window, so manual time is in force when the window is created and until
    // after it is destroyed.
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    // Null until openCentre runs, and replaced by each further call. The fixture never deletes it.
    BaseNavController* stack = nullptr;
};

TEST_F(PersonalCentreTest, TheHeaderShowsTheStoredAccountState) {
    struct Case {
        const char* name;
        QJsonObject state;
        std::optional<QString> tag;  // none: no tag shown
        QColor tagColor;
        bool score;
        bool resubmit;
    };
    // A lock outranks the review state for the tag: lock 1 with auth 1 reads as frozen, not as
    // under review. The score does not depend on the tag, since an approved courier keeps it while
    // frozen.
    const Case cases[] = {
        {"frozen and approved", {{"lock", 1}, {"auth", 3}}, "冻结中", kOrangeRed, true, false},
        {"frozen, under review", {{"lock", 1}, {"auth", 1}}, "冻结中", kOrangeRed, true, false},
        {"not submitted", {{"auth", 0}}, std::nullopt, {}, false, false},
        {"under review", {{"auth", 1}}, "审核中", QColor(188, 188, 188), false, false},
        {"under second review", {{"auth", 2}}, "审核中", QColor(188, 188, 188), false, false},
        {"approved", {{"auth", 3}, {"lock", 0}}, std::nullopt, {}, true, false},
        {"refused", {{"auth", 4}}, "审核未通过", kOrangeRed, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeCourier(c.state);
        // A new header for each case, so no view left from the previous state can affect the
        // result.
        KRPersonalListHeadView head(QRectF(0, 0, 375, 152));
        head.updatePersonCenterHeadView();
        EXPECT_EQ(head.nameLabel()->text(), QStringLiteral("张三"));
        EXPECT_EQ(head.companyLabel()->text(), QStringLiteral("顺达快递"));
        EXPECT_EQ(shown(head.reviewingLabel()), c.tag.has_value());
        // With no tag expected the label may be null, so its title, colour and position are read
        // only when there is one.
        if (c.tag) {
            EXPECT_EQ(head.reviewingLabel()->title(), *c.tag);
            EXPECT_EQ(head.reviewingLabel()->titleColor(), c.tagColor);
            // The tag has to start at or after the right edge of the name, so the two never
            // overlap.
            EXPECT_GE(head.reviewingLabel()->frame().x(), head.nameLabel()->frame().right());
        }
        EXPECT_EQ(shown(head.scoreView()), c.score);
        EXPECT_EQ(shown(head.reSubmitBtn()), c.resubmit);
        if (c.resubmit) {
            EXPECT_EQ(head.reSubmitBtn()->title(), QStringLiteral("重新提交审核"));
        }
    }
}

// Takes one header through auth 4, 0, 3 and 1, so each step starts from the views the earlier ones
// created.
TEST_F(PersonalCentreTest, AStateChangeShowsAndHidesWhatTheLastOneMade) {
    storeCourier({{"auth", 4}});
    KRPersonalListHeadView head(QRectF(0, 0, 375, 152));
    head.updatePersonCenterHeadView();
    ASSERT_TRUE(shown(head.reSubmitBtn()));

    // Not submitted leaves the header as it was.
    KRLocalUserInfoUtils::updateUserAuth(0);
    head.updatePersonCenterHeadView();
    EXPECT_TRUE(shown(head.reSubmitBtn()));
    EXPECT_EQ(head.reviewingLabel()->title(), QStringLiteral("审核未通过"));

    KRLocalUserInfoUtils::updateUserAuth(3);
    head.updatePersonCenterHeadView();
    EXPECT_FALSE(shown(head.reSubmitBtn()));
    EXPECT_FALSE(shown(head.reviewingLabel()));
    EXPECT_TRUE(shown(head.scoreView()));

    // Going back from approved to under review has to hide the score again and bring back the
    // hidden tag with a new title, not the refusal text it carried before.
    KRLocalUserInfoUtils::updateUserAuth(1);
    head.updatePersonCenterHeadView();
    EXPECT_FALSE(shown(head.scoreView()));
    EXPECT_EQ(head.reviewingLabel()->title(), QStringLiteral("审核中"));
    EXPECT_TRUE(shown(head.reviewingLabel()));
}

TEST_F(PersonalCentreTest, ARatingOf46ShowsItsBadgeAndFourStars) {
    storeCourier({{"auth", 3}, {"star", "4.6"}, {"endNum", 230}});
    KRPersonalListHeadView head(QRectF(0, 0, 375, 152));
    head.updatePersonCenterHeadView();
    EXPECT_EQ(head.scoreLabel()->text(), QStringLiteral("4.6"));
    EXPECT_EQ(head.numLabel()->text(), QStringLiteral("230"));
    // Image names are gathered in subview order, so the test checks which stars are lit and not
    // just how many. A rating of 4.6 lights four: the fraction is dropped, where rounding would
    // light the fifth.
    QStringList stars;
    for (ui::View* star : head.viewStar()->subviews()) {
        stars << qobject_cast<ui::ImageView*>(star)->image().name();
    }
    EXPECT_EQ(stars, (QStringList{"personal_start_selected", "personal_start_selected",
                                  "personal_start_selected", "personal_start_selected",
                                  "personal_start_unselect"}));
}

// A rating past what an int holds fills the star rows, one below it empties them.
TEST_F(PersonalCentreTest, RatingsPastAnIntFillOrEmptyTheStarRows) {
    const auto selected = [](KRStarGradeView* row) {
        int count = 0;
        for (ui::View* star : row->subviews()) {
            count +=
                qobject_cast<ui::ImageView*>(star)->image().name() == "personal_start_selected";
        }
        return count;
    };
    // 1e10 and 1e30 both exceed the largest 32-bit int, 2147483647, and 1e30 exceeds a 64-bit one
    // too; both must end at five stars. -1e10 lies below the smallest int and must give none.
    const struct {
        const char* star;
        int selected;
    } cases[] = {{"1e10", 5}, {"1e30", 5}, {"-1e10", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.star);
        storeCourier({{"auth", 3}, {"star", c.star}});
        KRPersonalListHeadView head(QRectF(0, 0, 375, 152));
        head.updatePersonCenterHeadView();
        // The profile header draws its own star row from the same record, so the limits have to
        // hold in both views.
        KRPersonalTopView top(QRectF(0, 0, 375, 300));
        top.updatePersonalInfo();
        krtest::flushDeletes();
        EXPECT_EQ(selected(head.viewStar()), c.selected);
        EXPECT_EQ(selected(top.viewStar()), c.selected);
    }
}

TEST_F(PersonalCentreTest, OnlyTheMessageRowCarriesTheUnreadBadge) {
    struct Case {
        int unread;
        std::optional<QString> badge;
    };
    for (const Case& c : {Case{12, "12"}, Case{0, std::nullopt}, Case{1, "1"}}) {
        SCOPED_TRACE(c.unread);
        storeCourier({{"auth", 3}});
        // Stored before the centre opens, so the count is there when the screen loads.
        defaults::setValue(QStringLiteral("RED_BUBBLE_RESULT_KEY"),
                           QJsonObject{{"nNum", c.unread}});
        KRPersonalCenterController* centre = openCentre();
        EXPECT_EQ(centre->msgCount(), c.unread);
        for (int r = 0; r < 5; ++r) {
            KRPersonalCenterCell* cell = row(centre, r);
            ASSERT_NE(cell, nullptr);
            // Row 3 is the message row. With 12 unread it alone carries a badge, and with 0 no row
            // does, so a zero is never displayed.
            const bool badged = r == 3 && c.badge.has_value();
            EXPECT_EQ(shown(cell->numberLabel()), badged) << r;
            if (badged) {
                EXPECT_EQ(cell->numberLabel()->text(), *c.badge);
                // Even the single digit of the count 1 gets a badge at least 16 wide.
                EXPECT_GE(cell->numberLabel()->frame().width(), 16);
            }
        }
        EXPECT_EQ(row(centre, 3)->personalLabel()->text(), QStringLiteral("消息"));
    }
}

TEST_F(PersonalCentreTest, TheAvatarNoticeRefreshesTheHeaderOnlyWhileShown) {
    storeCourier({{"auth", 3}});
    KRPersonalCenterController* centre = openCentre();
    // The checks follow a post without settling, so the header has to be updated by the time post
    // returns.
    auto post = [] {
        notes::NotificationCenter::defaultCenter().post(kRefreshCourierUserViewNotification);
    };
    KRLocalUserInfoUtils::updateUserName(QStringLiteral("李四"));
    post();
    EXPECT_EQ(centre->headView()->nameLabel()->text(), QStringLiteral("李四"));

    // Covers the centre with another screen. The store then holds 王五, but the header must keep 李四
    // because the notice finds the centre out of view.
    stack->pushViewController(new Pushed, false);
    settle();
    KRLocalUserInfoUtils::updateUserName(QStringLiteral("王五"));
    post();
    EXPECT_EQ(centre->headView()->nameLabel()->text(), QStringLiteral("李四"));

    stack->popViewController(false);
    settle();
    // The name changes once more after the centre is back, so 赵六 can only come from this notice
    // and not from a refresh made on reappearing.
    KRLocalUserInfoUtils::updateUserName(QStringLiteral("赵六"));
    post();
    EXPECT_EQ(centre->headView()->nameLabel()->text(), QStringLiteral("赵六"));
}

TEST_F(PersonalCentreTest, TheFooterShowsAndDialsTheHotlineOfTheSettings) {
    storeCourier({{"auth", 3}});
    KRPersonalCenterController* centre = openCentre();
    EXPECT_EQ(KRServiceHotline::number(), QStringLiteral("400-820-5566"));
    // telprompt has to be among the openable schemes, as the dialled address is expected to use
    // it.
    app::Application::shared().setOpenableSchemes({"http", "https", "tel", "sms", "telprompt"});
    centre->callServiceButtonClick();
    ASSERT_FALSE(app::Application::shared().openedURLs().isEmpty());
    // The hyphens of the displayed number are dropped: 400-820-5566 is dialled as 4008205566.
    EXPECT_EQ(app::Application::shared().openedURLs().last(), QUrl("telprompt://4008205566"));
    // The application object is shared, so its schemes and opened addresses are cleared before
    // other tests use it.
    app::Application::shared().reset();
    // Nothing in the bundle names the menu entries.
    EXPECT_TRUE(centre->personalList().isEmpty());
}

// The service alert, asked for again and again, is the same one each time: none is left over
// once it has been closed.
TEST_F(PersonalCentreTest, TheServiceAlertShownAgainLeavesNoAlertsBehind) {
    storeCourier({{"auth", 3}});
    KRPersonalCenterController* centre = openCentre();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        centre->serviceAlert();
        settle();
        // findChildren searches the whole object tree under the centre, so a closed alert that is
        // hidden but still owned by it would be counted here.
        const QList<ui::AlertView*> alerts = centre->findChildren<ui::AlertView*>();
        ASSERT_EQ(alerts.size(), 1);
        ui::AlertView* alert = alerts.first();
        ASSERT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->buttonTitleAtIndex(1), "客服电话");
        ui::View* cancel = alert->buttonAtIndex(0);
        // The button's bounds are converted to window coordinates because the tap is delivered
        // through the window.
        krtest::tap(window.get(), cancel->convertRect(cancel->bounds(), nullptr).center());
        settle();
        EXPECT_FALSE(alert->isVisible());
    }
    EXPECT_EQ(window->subviews().size(), 1) << "only the stack's view is left on the window";
}

TEST_F(PersonalCentreTest, TheProfileHeaderLetsOnlyAnApprovedUnlockedCourierChangeTheAvatar) {
    struct Case {
        const char* name;
        QJsonObject state;
        QString message;  // empty: the delegate is asked
    };
    // The lock is considered before approval: lock 1 with auth 3 gives the frozen message,
    // although the same courier unlocked may change the avatar.
    const Case cases[] = {
        {"frozen", {{"lock", 1}, {"auth", 3}}, "您的账户已经被冻结"},
        {"approved", {{"lock", 0}, {"auth", 3}}, ""},
        {"under review", {{"auth", 1}}, "您的身份信息未审核通过，无法使用"},
        {"refused", {{"auth", 4}}, "您的身份信息未审核通过，无法使用"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeCourier(c.state);
        TopDelegate delegate;
        auto* top = new KRPersonalTopView(QRectF(0, 0, 375, 300));
        top->setDelegate(&delegate);
        window->addSubview(top);
        top->updatePersonalInfo();
        krtest::tap(
            window.get(),
            top->cameraButton()->convertRect(top->cameraButton()->bounds(), nullptr).center());
        // Exactly one of the two happens: either the delegate is asked once and no message
        // appears, or the message appears and the delegate hears nothing.
        EXPECT_EQ(delegate.asked, c.message.isEmpty() ? 1 : 0);
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Lets the message run out, so the next case does not find it still on the window.
        clock->advance(2000);
        krtest::flushDeletes();
        // The header is deleted while its delegate, a local of this loop pass, still exists.
        delete top;
    }
}

TEST_F(PersonalCentreTest, TheProfileHeaderAndRankingRowShowTheirTexts) {
    storeCourier({{"auth", 3}, {"star", "4.6"}, {"mainAddr", "上海市"}, {"workId", "SD01"}});
    KRPersonalTopView top(QRectF(0, 0, 375, 300));
    top.updatePersonalInfo();
    EXPECT_EQ(top.courierName()->text(), QStringLiteral("张三"));
    EXPECT_EQ(top.courierCity()->text(), QStringLiteral("上海市"));
    // The record holds only SD01; the view adds the label in front.
    EXPECT_EQ(top.courierWorkId()->text(), QStringLiteral("工号: SD01"));
    EXPECT_EQ(top.courierEvaluate()->text(), QStringLiteral("4.6"));

    KRPersonalRankViewCell cell;
    // The number comes as an integer and the ranking as text. Both are shown unchanged, 1024
    // without a thousands separator.
    cell.setCellForRanking(
        {{"name", "张三"}, {"company", "顺达快递"}, {"number", 1024}, {"ranking", "1"}});
    EXPECT_EQ((QStringList{cell.lblNickname()->text(), cell.lblCompany()->text(),
                           cell.lblNumber()->text(), cell.lblRanking()->text()}),
              (QStringList{"张三", "顺达快递", "1024", "1"}));
}

}  // namespace personalcentretest
