/*
 * Checks what the head of the home list shows for a courier's state and figures, and where its
 * taps lead. The first group of tests makes the views directly: a courier record goes into the
 * local store, then figures are handed to the head or come through a list from a prepared service
 * reply. The second group logs in on the whole home screen, taps the head's buttons and looks at
 * the page on top of the stack. The stored record matters in both, since the head's lines depend
 * on it as well as on the figures.
 */
#include "ChainTest.h"
#include "HomeTest.h"

#include "Account/Certification/KRCompleteInfoController.h"
#include "Base/BaseNavController.h"
#include "Base/KRWebViewController.h"
#include "Fonts/Fonts.h"
#include "Home/KRHomeController.h"
#include "Home/KRHomeHeadView.h"
#include "Home/KRHomeInfo.h"
#include "Home/KRHomeTableView.h"
#include "Home/Messages/KRActivityMessageController.h"
#include "JsonText.h"
#include "Order/MyOrders/KRFinishedListController.h"
#include "Settings/Settings.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Text/Label.h"

#include <gtest/gtest.h>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace homeheadtest {

class HomeHeadTest : public krtest::ChainTest {
protected:
    // Fields in extra replace the defaults of the same name, since insert overwrites. The defaults
    // hold neither auth nor lock, so a case that names neither tests a record without them.
    static void store(const QJsonObject& extra) {
        QJsonObject record{{"userId", 1001},
                           {"userKey", "dev-user-key-1001"},
                           {"phone", "13800000000"},
                           {"name", "张三"},
                           {"cor", "顺达快递"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            record.insert(it.key(), it.value());
        }
        KRLocalUserInfoUtils::setLocalUserInfo(record);
    }
};

const QJsonObject kFigures{{"todayincome", 12.5},  {"todayOrderCount", "6"},
                           {"todayOnline", "90"},  {"totalOrderCount", 230},
                           {"pickPercent", "98%"}, {"redpacket", "0"}};

// A lock outranks the certification state: with auth 0 and lock 1 the head tells of the freeze and
// offers no arrow. The two states the courier can act on, not submitted and rejected, show the
// arrow and the phone number in place of name and company.
TEST_F(HomeHeadTest, StateAndDetailLinesFollowLockAndCertification) {
    struct Case {
        const char* name;
        QJsonObject record;  // over the stored courier's
        QJsonObject figures;
        const char* state;
        const char* detail;
        bool arrow;
        int stateSize;
    };
    // The order of the rows matters. The unknown state 7 is expected to leave the lines of the
    // rejected row just before it, and the row after it shows that a record without auth does
    // change them again.
    const Case cases[] = {
        {"locked, approved",
         {{"auth", 3}, {"lock", 1}},
         kFigures,
         "您的账号暂时被冻结",
         "张三  顺达快递",
         false,
         16},
        {"not submitted",
         {{"auth", 0}},
         kFigures,
         "当前您还无法接单，请完善个人资料",
         "13800000000",
         true,
         16},
        {"locked, not submitted",
         {{"auth", 0}, {"lock", 1}},
         kFigures,
         "您的账号暂时被冻结",
         "张三  顺达快递",
         false,
         16},
        {"under review",
         {{"auth", 1}},
         kFigures,
         "您的账号正在审核中，通过后可接单",
         "张三  顺达快递",
         false,
         16},
        {"under review again",
         {{"auth", "2"}},
         kFigures,
         "您的账号正在审核中，通过后可接单",
         "张三  顺达快递",
         false,
         16},
        {"approved",
         {{"auth", 3}},
         kFigures,
         "今日收入: 12.50元  接单: 6",
         "在线时间: 1.5小时  累计接单: 230  取件率: 98%",
         false,
         20},
        {"approved, no figures",
         {{"auth", 3}},
         {},
         "今日收入: 0.00元  接单: ",
         "在线时间: 0.0小时  累计接单:   取件率: ",
         false,
         20},
        {"rejected",
         {{"auth", 4}},
         kFigures,
         "审核未通过，修改后重新提交审核",
         "13800000000",
         true,
         16},
        {"an unknown state keeps the lines",
         {{"auth", 7}},
         kFigures,
         "审核未通过，修改后重新提交审核",
         "13800000000",
         true,
         16},
        {"no state at all reads as not submitted",
         {},
         kFigures,
         "当前您还无法接单，请完善个人资料",
         "13800000000",
         true,
         16},
    };
    // One head serves all the rows; a new one for each would have no earlier lines for the unknown
    // state to keep.
    KRHomeHeadView head(QRectF(0, 0, 375, KRHomeHeadView::kHeight));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.record);
        // The record has to be in the store before this call, which takes only the figures.
        head.loadHomeHeadViewWithMessage(KRHomeInfo(c.figures));
        EXPECT_EQ(head.headTopBtn()->title(), QString::fromUtf8(c.state));
        EXPECT_EQ(head.headBottomLabel()->text(), QString::fromUtf8(c.detail));
        EXPECT_EQ(!head.headTopBtn()->image().isNull(), c.arrow);
        // The day's figures are set in 20 pixels, the messages about the account in 16.
        EXPECT_EQ(head.headTopBtn()->titleFont().pixelSize(), c.stateSize);
    }
}

// A negative amount hides the strip, while 0 counts as an amount and shows it. The strip adds 99
// to the head: 139 + 99 = 238.
TEST_F(HomeHeadTest, RedPacketStripAndHeadHeightFollowTheAmount) {
    struct Case {
        QJsonValue amount;  // undefined: not in the figures
        bool shown;
        const char* text;
        qreal headHeight;
    };
    // The text shows the amount rounded to a whole number: "12.6" reads 13元.
    const Case cases[] = {
        {QJsonValue(-1), false, "", 139},
        {QJsonValue("-0.5"), false, "", 139},
        {QJsonValue(0), true, "剩余 0元", 238},
        {QJsonValue("12.6"), true, "剩余 13元", 238},
        // The strip reads a missing amount as 0; the list's head only grows for one sent.
        {QJsonValue(QJsonValue::Undefined), true, "剩余 0元", 139},
    };
    store({{"auth", 3}});
    // The same key as in the stored record, so that the app and the service sign with one key.
    service->setSigningUserKey("dev-user-key-1001");
    for (const Case& c : cases) {
        SCOPED_TRACE(krtest::jsonText(c.amount).toStdString());
        QJsonObject figures = kFigures;
        // Taken out first, so that the undefined case sends figures with no such field at all.
        figures.remove("redpacket");
        if (!c.amount.isUndefined()) {
            figures.insert("redpacket", c.amount);
        }
        // Count 1 spends the prepared reply on a single request; each case sets its own before its
        // list asks.
        service->fault(
            3103, "body",
            {{"body",
              QJsonObject{{"code", 200}, {"msg", ""}, {"data", figures}, {"list", QJsonArray()}}},
             {"count", 1}});
        // A new list for each case, so that no height or amount is left from the one before.
        KRHomeTableView list(QRectF(0, 64, 375, 483));
        EXPECT_EQ(list.headHeight(), 139) << "before any reply";
        list.startRequestHomeMessageWithRefresh(true);
        // The order count is null until a reply's figures are in. It is sent in every case, even
        // the one without an amount, so it can tell that the reply has been handled.
        ASSERT_TRUE(krtest::waitUntil([&] { return !list.homeInfo().todayOrderCount.isNull(); }));
        KRHomeHeadView* head = list.homeHeadView();
        EXPECT_EQ(!head->displayActivityView()->hidden(), c.shown);
        if (c.shown) {
            EXPECT_EQ(head->redPacketCountLabel()->text(), QString::fromUtf8(c.text));
        }
        EXPECT_EQ(list.headHeight(), c.headHeight);
        // The list's idea of the height and the head's real frame have to agree, or the rows would
        // not start where the head ends.
        EXPECT_EQ(head->frame().height(), c.headHeight);
        EXPECT_TRUE(list.showsEmptyPicture()) << "a refresh with no broadcasts";
    }
}

// The label mixes two fonts in one text: the amount's digits stand out in a large display font,
// the words around them keep the system font.
TEST_F(HomeHeadTest, AmountDigitsAreInTheDisplayFontSizedByTheScreen) {
    KRHomeHeadView head(QRectF(0, 0, 375, KRHomeHeadView::kHeight));
    // The fraction is there to be rounded away: 1234.4 shows as 1234.
    head.showLeftRedPacketCount(1234.4);
    ui::Label* label = head.redPacketCountLabel();
    ASSERT_EQ(label->text(), "剩余 1234元");
    // The font the character at i shows in.
    const auto fontAt = [styled = label->attributedText()](int i) {
        // The first range that covers the character and has a font decides. Ranges without a font
        // are passed over, and an index that none covers takes the base font of the text.
        for (const ui::TextRange& range : styled.ranges) {
            if (i >= range.location && i < range.location + range.length && range.font) {
                return *range.font;
            }
        }
        return styled.font;
    };
    for (int i : {0, 1, 8}) {
        EXPECT_EQ(fontAt(i).family(), fonts::systemFamily()) << i;
        EXPECT_EQ(fontAt(i).pixelSize(), 15) << i;
    }
    // The two characters and the space before the amount take 0 to 2, so its four digits are at 3
    // to 6.
    for (int i = 3; i < 7; ++i) {
        EXPECT_EQ(fontAt(i).family(), "DSEG7 Classic") << i;
        EXPECT_EQ(fontAt(i).pixelSize(), 36) << "the phone here is 667 high";
    }
    struct Size {
        qreal screen;
        qreal digits;
    };
    // The size changes somewhere above 568 and no higher than 667; the exact height is not fixed
    // here.
    for (const Size s : {Size{480, 25}, Size{568, 25}, Size{667, 36}, Size{736, 36}}) {
        EXPECT_EQ(KRHomeHeadView::digitFontSizeForScreenHeight(s.screen), s.digits) << s.screen;
    }
}

// The key and the id go into a query, where a bare & or = would split the value and change what
// the service reads.
TEST_F(HomeHeadTest, RedPacketPageAddressEscapesWhatItCarriesUnderTheApiBase) {
    // Characters with a meaning in an address: & becomes %26, = %3D, / %2F, ? %3F and the space
    // %20.
    store({{"auth", 3}, {"userKey", "k&y=1/2 ?"}, {"userId", "10 01"}});
    struct Case {
        const char* apiBase;
        const char* address;
    };
    // The base may have a path of its own, which is kept, and may end with a slash or not: the
    // last two rows differ only in that and give the same address.
    const Case cases[] = {
        {"http://api.example.com/",
         "http://api.example.com/web/courier/"
         "autoLogin?userKey=k%26y%3D1%2F2%20%3F&userId=10%2001&redirect=%2Fweb%2Frpacket"},
        {"http://api.example.com:8080/courier/",
         "http://api.example.com:8080/courier/web/courier/"
         "autoLogin?userKey=k%26y%3D1%2F2%20%3F&userId=10%2001&redirect=%2Fweb%2Frpacket"},
        {"http://api.example.com:8080/courier",
         "http://api.example.com:8080/courier/web/courier/"
         "autoLogin?userKey=k%26y%3D1%2F2%20%3F&userId=10%2001&redirect=%2Fweb%2Frpacket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apiBase);
        // Set before each call, since the address is built from the setting in force at that
        // moment.
        setServerAddress("apiBase", QString::fromLatin1(c.apiBase));
        EXPECT_EQ(KRHomeController::redPacketPageAddress(), QString::fromLatin1(c.address));
    }
}

// The head's taps as the courier makes them on the home screen.
class HomeHeadTapTest : public krtest::HomeTest {};

// Each entry is tapped from home, so the loop goes back to the root page before the next one.
TEST_F(HomeHeadTapTest, EntriesOpenTheGuideTheActivitiesAndTheCouriersOrders) {
    logInAs(kApproved);
    KRHomeHeadView* head = home->homeTableView()->homeHeadView();
    // An assertion, because the loop below indexes the buttons 0 to 2.
    ASSERT_EQ(head->entryButtons().size(), 3);
    const QStringList titles = {" 新手指南", " 奖励活动", " 我的订单"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(head->entryButtons()[i]->title(), titles[i]);
        tapOn(head->entryButtons()[i]);
        settle();
        if (i == 0) {
            auto* guide = top<KRWebViewController>();
            ASSERT_NE(guide, nullptr);
            EXPECT_EQ(guide->navTitle, "新手指南");
            EXPECT_EQ(guide->URLString,
                      settings::text("server.resourceBase") + "res/b/guide/guide.html");
        } else if (i == 1) {
            EXPECT_NE(top<KRActivityMessageController>(), nullptr);
        } else {
            auto* orders = top<KRFinishedListController>();
            ASSERT_NE(orders, nullptr);
            EXPECT_TRUE(orders->isOnlyMyOrder());
        }
        // Without animation; the next tap needs home on top again.
        stack->popToRootViewController(false);
        settle();
    }

    // An approved courier's state line opens nothing.
    tapOn(head->headTopBtn());
    settle();
    EXPECT_EQ(top<KRHomeController>(), home);

    // The red-packet page, through the courier's way in that devservice serves.
    tapOn(head->redPacketEntryButton());
    settle();
    auto* page = top<KRWebViewController>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navTitle, "");
    EXPECT_EQ(page->URLString, settings::text("server.apiBase") +
                                   "web/courier/autoLogin?userKey=dev-user-key-1001&userId=1001"
                                   "&redirect=%2Fweb%2Frpacket");
    // The test fetches the page's address itself, to show that devservice accepts the key and id
    // it carries and sends the courier on.
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(page->URLString)};
    // Redirects are followed, so the reply's address below is the one at the end of them, no
    // longer autoLogin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    ASSERT_TRUE(krtest::waitUntil([reply] { return reply->isFinished(); }));
    EXPECT_EQ(reply->url().path(), "/web/rpacket");
    EXPECT_TRUE(QString::fromUtf8(reply->readAll()).contains("点击刮奖"));
    reply->deleteLater();
}

TEST_F(HomeHeadTapTest, UncertifiedCouriersStateLineOpensTheCertification) {
    logInAs(kUncertified);
    // Back from the background with home on top: the auto-login asks for the certification
    // first, and the courier puts that off.
    autoLoginAnswered();
    ui::AlertView* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    // Checked before the tap, so that it is sure to decline and not to open the certification from
    // the alert.
    ASSERT_EQ(alert->buttonTitleAtIndex(0), "取消");
    tapOn(alert->buttonAtIndex(0));
    settle();
    // Home must still be on top here; otherwise the page found at the end could have come from the
    // alert instead of the state line.
    EXPECT_EQ(top<KRHomeController>(), home);
    KRHomeHeadView* head = home->homeTableView()->homeHeadView();
    EXPECT_EQ(head->headTopBtn()->title(), "当前您还无法接单，请完善个人资料");
    EXPECT_TRUE(head->displayActivityView()->hidden()) << "no red packet for this courier";
    tapOn(head->headTopBtn());
    settle();
    EXPECT_NE(top<KRCompleteInfoController>(), nullptr);
}

}  // namespace homeheadtest
