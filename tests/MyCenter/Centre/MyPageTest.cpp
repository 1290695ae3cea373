/*
 * Checks the my page against stored account state and scripted service answers: its banner and
 * table frame, the figures in its head, the unread dot and the screens its rows open. Tests change
 * the stored defaults or arm a fault for a request code, then open the page or make it appear
 * again and read its labels. A fault must be armed before the page appears, since appearing is
 * what sends the request for the figures.
 */
#include "MyCenterTest.h"

#include "Application/Application.h"
#include "Base/BaseNavController.h"
#include "Base/Views/KRStarGradeView.h"
#include "Defaults/Defaults.h"
#include "Home/Messages/KRActivityMessageController.h"
#include "Home/Messages/KRSystemMessageNotificationController.h"
#include "MyCenter/Centre/KRMyCenterCell.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "MyCenter/Centre/KRMyCenterHeaderView.h"
#include "MyCenter/Centre/KRMyCenterTableView.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"
#include "MyCenter/Centre/KRSettingController.h"
#include "MyCenter/Invitations/KRRecommendPrizeController.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

#include <gtest/gtest.h>

namespace mypagetest {

class MyPageTest : public krtest::MyCenterTest {
protected:
    // The figure and its caption share one attributed text, so expected strings hold both, parted
    // by a line break.
    static QString figure(ui::Label* label) { return label->attributedText().text; }
    static QStringList figures(KRMyCenterController* page) {
        KRMyCenterHeaderView* head = page->myCenterTableView()->myCenterHeaderView();
        return {figure(head->incomeLabel()), figure(head->onlineLabel()),
                figure(head->orderLabel())};
    }
    // Another screen over the page and back: the page appears again.
    void reappear() {
        // The page must be on top beforehand: the push covers it and the pop uncovers the same
        // instance, which then asks for its figures again. Opening it anew through openMyCenter
        // would not test that path.
        push(new KRRecommendPrizeController);
        stack->popViewController(false);
        settle();
        answeredSoFar();
    }
    static int selectedStars(KRMyCenterController* page) {
        int selected = 0;
        for (ui::View* star :
             page->myCenterTableView()->myCenterHeaderView()->gradeView()->subviews()) {
            auto* image = qobject_cast<ui::ImageView*>(star);
            // Any image other than the selected one adds nothing, so a grade of 4.5 counts as 4.
            selected += image && image->image().name() == "personal_start_selected" ? 1 : 0;
        }
        return selected;
    }
};

// Runs one page instance through a series of stored states. The order of the cases matters: the
// unknown state 5 has no banner yet expects the top at 94, because it keeps the frame the refused
// case before it left. Approved then brings the table back to 64, which shows that the frame can
// also move up again.
TEST_F(MyPageTest, BannerAndTableFrameFollowTheStoredAccountState) {
    struct Case {
        const char* name;
        QJsonValue lock;  // undefined: no record stored at all
        QJsonValue auth;
        QString banner;  // empty: none
        qreal tableTop;
    };
    const QJsonValue none(QJsonValue::Undefined);
    const Case cases[] = {
        {"approved", 0, 3, "", 64},
        {"locked whatever auth", 1, 3, "您的账号暂时被冻结，查看详情", 94},
        {"not submitted", 0, 0, "当前您还无法接单，请完善个人资料", 94},
        {"under review 1", 0, 1, "您的账号正在审核中，通过后可接单", 94},
        {"under review 2", 0, 2, "您的账号正在审核中，通过后可接单", 94},
        {"refused", 0, 4, "审核未通过，修改后重新提交审核", 94},
        {"unknown state keeps the frame", 0, 5, "", 94},
        {"approved again", 0, 3, "", 64},
        {"no record", none, none, "当前您还无法接单，请完善个人资料", 94},
    };
    logInAs(kApproved);
    KRMyCenterController* page = openMyCenter();
    ASSERT_NE(page, nullptr);
    // The page's answers would rewrite nothing stored; the home screen's record request would.
    service->fault(3033, "no-reply");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lock.isUndefined()) {
            KRLocalUserInfoUtils::removeLocalUserInfo();
        } else {
            // Both values are written for every case with a record, so neither lock nor auth
            // carries over from the case before.
            KRLocalUserInfoUtils::updateUserLock(c.lock.toInt());
            KRLocalUserInfoUtils::updateUserAuth(c.auth);
        }
        reappear();
        ASSERT_EQ(top<KRMyCenterController>(), page);
        // A hidden banner is one taken out of the view tree, hence the check on the superview; its
        // text and frame count only while it is attached.
        const bool shown = page->messageView()->superview() != nullptr;
        EXPECT_EQ(shown, !c.banner.isEmpty());
        if (shown) {
            EXPECT_EQ(page->messageLabel()->text(), c.banner);
            // The banner fills the 30 points from 64 to 94, which is where the table starts when
            // it is shown.
            EXPECT_EQ(page->messageView()->frame(), QRectF(0, 64, ui::Screen::width(), 30));
        }
        // The height shrinks by as much as the top moves down, so the table's bottom edge stays at
        // the bottom of the screen.
        EXPECT_EQ(page->myCenterTableView()->frame(),
                  QRectF(0, c.tableTop, ui::Screen::width(), ui::Screen::height() - c.tableTop));
    }
}

// Follows the figures over several visits. Each fault on 3102 has a count of 1, so it spoils just
// the next answer and the visit after it gets the service's real figures again.
TEST_F(MyPageTest, FiguresShowDashesThenTheAnswerThenTheCacheUntilTheNextAnswer) {
    logInAs(kApproved);
    QJsonObject record = defaults::value("localUserInfo").toObject();
    record["star"] = "4.5";
    // The grade comes from the stored record, so it is written before the page opens; leaving 3033
    // unanswered keeps the home screen's request from overwriting it.
    defaults::setValue("localUserInfo", record);
    service->fault(3033, "no-reply");

    // First visit, the answer held back: nothing known yet.
    service->fault(3102, "no-reply", {{"count", 1}});
    KRMyCenterController* page = openMyCenter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(figures(page), (QStringList{"--\n昨日收入", "--\n在线时间", "--\n接单"}));
    stack->popViewController(false);
    settle();
    EXPECT_TRUE(defaults::value("MyCenter_User_Info").isUndefined()) << "no answer, no cache";

    // Second visit: the courier's figures as the service has them.
    page = openMyCenter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(figures(page), (QStringList{"12.50元\n昨日收入", "1.5小时\n在线时间", "6\n接单"}));
    KRMyCenterHeaderView* head = page->myCenterTableView()->myCenterHeaderView();
    EXPECT_EQ(head->personalOrderLabel()->text(), "累计接单：230  取件率：98%");
    EXPECT_EQ(head->personalHeaderLabel()->attributedText().text, "张三  顺达快递");
    EXPECT_EQ(head->personalRateLabel()->text(), "综合评分:");
    EXPECT_EQ(head->personalLastRateLabel()->text(), "4.5");
    // Four full stars for 4.5, while the label beside them shows the exact grade.
    EXPECT_EQ(selectedStars(page), 4);
    EXPECT_EQ(menuCell(page, 0)->detailLabel()->attributedText().text, "余额 326.50");
    stack->popViewController(false);
    settle();
    // The cache keeps the service's raw value, 12.5, and not the formatted 12.50元 of the label.
    EXPECT_EQ(defaults::value("MyCenter_User_Info")["lastIncome"], QJsonValue("12.5"));

    // Third visit, the answer held back again: the cached figures at once, no balance yet.
    service->fault(3102, "no-reply", {{"count", 1}});
    page = openMyCenter();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(figures(page), (QStringList{"12.50元\n昨日收入", "1.5小时\n在线时间", "6\n接单"}));
    // The balance is not filled from the cache: its row stays blank until an answer comes, unlike
    // the figures in the head.
    EXPECT_EQ(menuCell(page, 0)->detailLabel()->attributedText().text, "");

    // An answer without "data": an empty record shows, the cache stays.
    service->fault(3102, "body", {{"body", QJsonObject{{"code", 200}, {"msg", ""}}}, {"count", 1}});
    reappear();
    // An empty record differs from no answer: income and online time are formatted as zero, the
    // order count is left blank, and no dashes appear.
    EXPECT_EQ(figures(page), (QStringList{"0.00元\n昨日收入", "0.0小时\n在线时间", "\n接单"}));
    stack->popViewController(false);
    settle();
    // Leaving the page after the empty answer must not replace the good figures kept earlier.
    EXPECT_EQ(defaults::value("MyCenter_User_Info")["lastIncome"], QJsonValue("12.5"));
}

TEST_F(MyPageTest, FailedAnswerShowsItsTextAndKeepsTheFigures) {
    logInAs(kApproved);
    KRMyCenterController* page = openMyCenter();
    ASSERT_NE(page, nullptr);
    const QStringList before = figures(page);
    // Drops messages shown while logging in and opening the page, so the comparison below sees
    // only the failed answer's text, exactly once.
    clearMessages();
    service->fault(3102, "body",
                   {{"body", QJsonObject{{"code", 202}, {"msg", "稍后再试"}}}, {"count", 1}});
    reappear();
    EXPECT_EQ(messages(), QStringList{"稍后再试"});
    EXPECT_EQ(figures(page), before);
}

TEST_F(MyPageTest, UnreadDotOnlyOnTheMessagesRowAndOnlyForACount) {
    struct Case {
        const char* name;
        QJsonValue stored;  // undefined: nothing stored
        bool dot;
    };
    const Case cases[] = {
        {"absent", QJsonValue(QJsonValue::Undefined), false},
        {"zero", QJsonObject{{"nNum", 0}}, false},
        {"three", QJsonObject{{"nNum", 3}}, true},
        {"not a dictionary", QJsonValue(3), false},
    };
    logInAs(kApproved);
    KRMyCenterController* page = openMyCenter();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the value of the previous case first; without this the absent case would depend
        // on its place in the list.
        defaults::remove("Red_Bubble_Info");
        if (!c.stored.isUndefined()) {
            defaults::setValue("Red_Bubble_Info", c.stored);
        }
        // Reloading rebuilds the rows from the stored value without a new visit. The cells are
        // looked up again afterwards, through menuCell.
        page->myCenterTableView()->reloadData();
        for (int index = 0; index < 6; ++index) {
            // With a count of 3, index 2 alone shows the dot; with 0, nothing stored or a bare
            // number, all six rows hide theirs.
            EXPECT_EQ(!menuCell(page, index)->redBubbleLabel()->hidden(), c.dot && index == 2)
                << index;
        }
    }
}

TEST_F(MyPageTest, MenuRowsOpenTheirScreensAndTheHotlineCallsOut) {
    logInAs(kApproved);
    KRMyCenterController* page = openMyCenter();
    ASSERT_NE(page, nullptr);
    // Entry i belongs to menu row i, so the two must be reordered together. They are functions
    // because the top screen can be checked only after the tap.
    const std::function<bool()> opened[] = {
        [this] { return top<KRMyWalletViewController>() != nullptr; },
        [this] { return top<KRRecommendPrizeController>() != nullptr; },
        [this] { return top<KRSystemMessageNotificationController>() != nullptr; },
        [this] { return top<KRActivityMessageController>() != nullptr; },
        [this] { return top<KRSettingController>() != nullptr; },
    };
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        tapOn(menuCell(page, index));
        settle();
        answeredSoFar();
        EXPECT_TRUE(opened[index]());
        // Returns to the page however many screens the row put over it, ready for the next tap.
        stack->popToViewController(page, false);
        settle();
        answeredSoFar();
    }
    // Makes sure none of the five rows opened a URL, so the one found below comes from the hotline
    // row.
    EXPECT_TRUE(app::Application::shared().openedURLs().isEmpty());
    tapOn(menuCell(page, 5));
    settle();
    EXPECT_EQ(top<KRMyCenterController>(), page) << "no screen of ours";
    EXPECT_EQ(app::Application::shared().openedURLs(), QList<QUrl>{QUrl("telprompt://4008205566")});
    EXPECT_EQ(menuCell(page, 5)->detailLabel()->text(), "工作日 9:00 - 19:00");

    // Done last, because it leaves the detail screen over the page.
    tapOn(page->myCenterTableView()->myCenterHeaderView()->personalInfoBtn());
    settle();
    answeredSoFar();
    EXPECT_NE(top<KRPersonalDetailController>(), nullptr);
}

}  // namespace mypagetest
