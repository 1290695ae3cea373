/*
 * Drives the invitation screens on a navigation stack in a window, against a local test service,
 * and checks what they show, send and share. The base fixture logs a courier in, puts a plain root
 * screen under the stack and gives helpers that open a screen, tap it and wait until requests are
 * answered and animations have run. A test usually scripts the next reply for a request code,
 * opens a screen, then compares labels, received request bodies and recorded shares. A second
 * fixture adds loading more, refreshing and reading rows of the record list. Share records and the
 * stored courier outlive a screen, so tear-down clears them, and loops over cases return to the
 * root before the next case.
 */
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/KRWebViewController.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Base/ViewControllerUtils.h"
#include "Camera/Decoder.h"
#include "ChainTest.h"
#include "CourierLogin.h"
#include "MyCenter/Invitations/KRInviteClientController.h"
#include "MyCenter/Invitations/KRInviteLinks.h"
#include "MyCenter/Invitations/KRInviteRecordCell.h"
#include "MyCenter/Invitations/KRInviteRecordController.h"
#include "MyCenter/Invitations/KRRecommendPrizeController.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "QtPrinters.h"
#include "Settings/Settings.h"
#include "Share/Share.h"
#include "Store/KRLocalMainParamUtils.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/Label.h"
#include "UI/Views/Animator.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"
#include "WebView/WebView.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QUrlQuery>

namespace invitationstest {

// Request codes, used both to script a reply and to pick out what the service received: 3065 asks
// for the reward and invited-user totals, 3066 for one page of records.
constexpr int kTotals = 3065;
constexpr int kRecords = 3066;

// The screen under the invitation screens.
class RootStandIn : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, QStringLiteral("我的"), {});
    }
};

QString md5(const QString& text) {
    // toHex gives lower-case digits, and the links are compared as text, so the case of the
    // signature matters as well as its value.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The code read back from a picture, put on white as a printed code is.
QString decodeQR(const QImage& image) {
    // Enlarged four times, so a 138 pixel picture becomes 552 and each module of the code covers
    // more pixels. The new image starts with undefined content, hence the fill before drawing.
    QImage onWhite(image.size() * 4, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter p(&onWhite);
    p.drawImage(onWhite.rect(), image);
    // The painter has to let go of the image before the decoder reads it.
    p.end();
    const std::optional<cam::MetadataObject> code =
        cam::decodeFrame(onWhite, QRectF(0, 0, 1, 1), {cam::CodeKind::QR});
    // No code found gives an empty text, which equals no link, so the failure shows in the
    // caller's comparison.
    return code ? code->stringValue : QString();
}

// A reply of count invitation records.
QJsonObject recordsReply(int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        // Numbers run from 13700001000 up, so record 19 has 13700001019. The seeded records start
        // with 1390, which lets a test tell a scripted page from the service's own.
        list.append(QJsonObject{{"phone", QStringLiteral("1370000%1").arg(1000 + i)},
                                {"time", "1772413200000"},
                                {"money", 5}});
    }
    return {{"code", 200}, {"msg", ""}, {"recordList", list}};
}

// The invitation screens against devservice, courier 1001 logged in on the socket, pushed on
// a stack of the app's window and touched as the courier does.
class InvitationsTest : public krtest::ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // The share records are global: without the reset a share made by an earlier test would
        // count in this one.
        share::reset();
        share::registerApp(settings::text("sdk.shareAppKey"), {1, 997});
        share::configurePlatform(997, {{"appId", settings::text("sdk.chatAppId")},
                                       {"appSecret", settings::text("sdk.chatAppSecret")}});
        const std::optional<QJsonObject> record = krtest::logInOnSocket(recorder);
        // The login gives no record when it fails; the assertion leaves set-up before the record
        // is dereferenced below.
        ASSERT_TRUE(record);
        krtest::keepLoggedIn(*record, *service);
        window = std::make_unique<ui::Window>();
        stack = new BaseNavController(new RootStandIn);
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        settle();
    }
    void TearDown() override {
        // The window goes first, then the deferred deletes run, so the screens are gone while the
        // service and clock of the base fixture still stand. The base tear-down comes last for the
        // same reason.
        window.reset();
        krtest::flushDeletes();
        share::reset();
        KRLocalUserInfoUtils::removeLocalUserInfo();
        ChainTest::TearDown();
    }

    template <class Screen>
    Screen* open() {
        // Pushed without animation; settle() lets the screen load and answered() waits for what it
        // asked as it appeared. The pointer holds until the screen is popped and the deferred
        // deletes have run.
        auto* screen = new Screen;
        stack->pushViewController(screen, false);
        settle();
        answered();
        return screen;
    }
    void answered() {
        // A fatal assertion leaves just this helper: the test that called it goes on, with the
        // failure recorded.
        ASSERT_TRUE(allAnswered());
        settle();
    }
    void settle() {
        // 400 ms of test time outlasts the share sheet's 0.3 s close, so after settle() that
        // animation is over. Deletes are flushed afterwards because the end of an animation may
        // release views.
        clock->advance(400);
        krtest::flushDeletes();
    }
    void tapOn(ui::View* view) {
        // The tap is followed by settle(), so a test sees the state after the animations. A test
        // that needs the moment in between calls krtest::tap itself.
        krtest::tapOn(window.get(), view);
        settle();
    }
    QStringList messages() const { return krtest::hudTexts(window.get()); }
    ui::ViewController* topScreen() const { return ViewControllerUtils::currentViewController(); }
    QList<int> pagesAsked() {
        // Pages stand in the order they were asked for, since the test began. A page missing from
        // the body or sent as text reads as 0, so it shows up as a mismatch.
        QList<int> pages;
        for (const QJsonObject& body : requestBodiesWithCode(kRecords)) {
            pages << body.value("page").toInt();
        }
        return pages;
    }
    // The settings in use with one "signing.*" value changed, until the test ends.
    void useSigningValue(const QString& name, const QString& value) {
        QJsonObject all = settings::all();
        // Nested JSON objects are copies: the changed group has to be put back into the whole, or
        // the new value would be lost.
        QJsonObject signing = all.value("signing").toObject();
        signing[name] = value;
        all["signing"] = signing;
        settingsFile_ = QDir(krtest::tempDir()).filePath("settings.json");
        ASSERT_TRUE(krtest::useSettings(settingsFile_, all));
    }
    QString expectedInviteLink() const {
        // Built here by hand instead of through the app's link code, so the two can disagree. The
        // signature is the MD5 of the courier id directly followed by the salt; the id is digits
        // and the signature hex, so nothing needs encoding.
        return settings::text("server.shareBase") + "pemw/btoc_award/clickUrl?signature=" +
               md5("1001" + settings::text("signing.inviteSalt")) + "&btocAward.courierid=1001";
    }

    // Reset in tear-down rather than left to the destructor, which would run after the base
    // fixture has been taken down.
    std::unique_ptr<ui::Window> window;
    BaseNavController* stack = nullptr;
};

TEST_F(InvitationsTest, TheLinkIsSignedTheQRCodeHoldsItAndTheSharePageTakesIt) {
    auto* screen = open<KRInviteClientController>();
    const QString link = expectedInviteLink();
    EXPECT_EQ(KRInviteClientController::inviteLink(), link);
    // The service itself has to accept the link, which a comparison of texts alone would not show.
    EXPECT_EQ(krtest::httpStatus(link), 200);

    const ui::Image qr = screen->barcodeImageView()->image();
    // One pixel for one point: a 138 pixel picture at scale 1 in a 138 point view is drawn without
    // resampling, which would blur the modules.
    EXPECT_EQ(qr.pixels().size(), QSize(138, 138));
    EXPECT_EQ(qr.scale(), 1);
    EXPECT_EQ(screen->barcodeImageView()->frame().size(), QSizeF(138, 138));
    const QString decoded = decodeQR(qr.pixels());
    EXPECT_EQ(decoded, link);

    tapOn(screen->inviteButton());
    tapOn(screen->wechatFriendsBtn());
    ASSERT_EQ(share::records().size(), 1);
    // Compared with the text read from the picture, so scanning the code and opening the shared
    // page lead to the same address.
    EXPECT_EQ(share::records().first().content.url, QUrl(decoded));
}

TEST_F(InvitationsTest, EachPlatformButtonSharesOnceWithItsCodeAndClosesTheSheet) {
    struct Case {
        const char* name;
        // A pointer to the accessor, since the table is written before a screen exists; it is
        // applied to the screen that each case opens.
        ui::Button* (KRInviteClientController::*button)() const;
        unsigned platform;
    };
    const Case cases[] = {
        {"friend", &KRInviteClientController::wechatFriendsBtn, 22},
        {"timeline", &KRInviteClientController::wechatCircleBtn, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count of one below means this tap shared once. The
        // registration is repeated after the reset, as set-up does.
        share::reset();
        share::registerApp(settings::text("sdk.shareAppKey"), {1, 997});
        auto* screen = open<KRInviteClientController>();
        tapOn(screen->inviteButton());
        ASSERT_FALSE(screen->shareBackView()->hidden());
        // Measured in the window's coordinates: the raised sheet must end flush with the bottom
        // edge, not merely be unhidden.
        EXPECT_EQ(screen->shareView()->convertRect(screen->shareView()->bounds(), nullptr).bottom(),
                  window->bounds().bottom());

        tapOn((screen->*c.button)());
        ASSERT_EQ(share::records().size(), 1);
        const share::Record& shared = share::records().first();
        EXPECT_EQ(shared.platform, c.platform);
        EXPECT_EQ(shared.content.title, QStringLiteral("新用户首单免费寄！7元优惠券限时领取"));
        EXPECT_EQ(shared.content.text, QStringLiteral("Tolvena联合2万快递员欧巴，一起宠爱你"));
        EXPECT_EQ(shared.content.url, QUrl(expectedInviteLink()));
        EXPECT_EQ(shared.content.image.toString(),
                  settings::text("server.resourceBase") + "res/b/imgs/logo_100x100.png");
        EXPECT_EQ(krtest::httpStatus(shared.content.image.toString()), 200);
        // tapOn has already let 400 ms pass, so the close that the share started has ended and
        // hidden the sheet.
        EXPECT_TRUE(screen->shareBackView()->hidden());
        stack->popToRootViewController(false);
        settle();
    }
}

TEST_F(InvitationsTest, ATapOnTheDimmedAreaClosesTheSheetWithoutSharing) {
    auto* screen = open<KRInviteClientController>();
    tapOn(screen->inviteButton());
    ASSERT_FALSE(screen->shareBackView()->hidden());
    // Tapped by position, as the dimmed area has no button to aim at: the middle of the width, 200
    // points down, which has to lie above the sheet.
    krtest::tap(window.get(), QPointF(window->bounds().center().x(), 200));
    settle();
    EXPECT_TRUE(screen->shareBackView()->hidden());
    EXPECT_TRUE(share::records().isEmpty());
    // The sheet opens again from where it rests.
    tapOn(screen->inviteButton());
    // The second opening is closed by the cancel button, so two ways out are tried on the same
    // screen, and neither may record a share.
    tapOn(screen->cancelBtn());
    EXPECT_TRUE(screen->shareBackView()->hidden());
    EXPECT_TRUE(share::records().isEmpty());
}

// However the sheet closes, the screen may go (an unanimated return to the root) before the
// close has run its 0.3 s; the end of the close then finds nothing of it to touch.
TEST_F(InvitationsTest, AScreenReleasedWhileTheSheetClosesIsLeftAlone) {
    struct Case {
        const char* name;
        ui::Button* (KRInviteClientController::*button)() const;  // null: the dimmed area
    };
    const Case cases[] = {
        {"cancel", &KRInviteClientController::cancelBtn},
        {"dimmed area", nullptr},
        {"friend", &KRInviteClientController::wechatFriendsBtn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A QPointer turns null when its object is destroyed, which is how the test proves that
        // the screen has really gone.
        QPointer<KRInviteClientController> screen = open<KRInviteClientController>();
        tapOn(screen->inviteButton());
        ASSERT_FALSE(screen->shareBackView()->hidden());
        const ui::View* target = c.button ? (screen->*c.button)() : nullptr;
        // Not tapOn: that would advance the clock by 400 ms, and the 0.3 s close would be over
        // before the screen is released.
        krtest::tap(window.get(), target ? target->convertRect(target->bounds(), nullptr).center()
                                         : QPointF(window->bounds().center().x(), 200));
        // If no animation ran here, the rest would pass without having tried anything.
        ASSERT_GT(ui::Animator::runningCount(), 0) << "the sheet is closing";
        stack->popToRootViewController(false);
        // Deletes the screen while the clock stands still, so the close is cut off in the middle.
        krtest::flushDeletes();
        ASSERT_TRUE(screen.isNull());
        // Now the time at which the close would have ended goes by without the screen; a callback
        // still holding it would touch freed memory here.
        clock->advance(400);
        krtest::flushDeletes();
        EXPECT_EQ(ui::Animator::runningCount(), 0);
        EXPECT_EQ(topScreen(), stack->viewControllers().first());
    }
}

TEST_F(InvitationsTest, TheRewardRuleCarriesTheMainParameterOrXX) {
    struct Case {
        const char* name;
        std::optional<QJsonObject> mainParam;
        QString rule;
    };
    // The order counts: the main parameter stays stored once it is set, so the case without one
    // has to come first.
    const Case cases[] = {
        {"never fetched", std::nullopt,
         "1、邀请用户加入Tolvena并成功下单，您将获得XX元奖励，用户将获得7元新用户优惠券。"},
        {"fetched", QJsonObject{{"callMoney", 10}, {"award", "8"}},
         "1、邀请用户加入Tolvena并成功下单，您将获得8元奖励，用户将获得7元新用户优惠券。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mainParam) {
            KRLocalMainParamUtils::setMainParam(*c.mainParam);
        }
        auto* screen = open<KRInviteClientController>();
        ASSERT_EQ(screen->labelsArr().size(), 7);
        // Label 0 is the heading and label 4 the rule with the reward. The award arrives as the
        // text "8" and takes the place of XX; the callMoney of 10 must not appear there.
        EXPECT_EQ(screen->labelsArr().at(4)->text(), c.rule);
        EXPECT_EQ(screen->labelsArr().at(0)->text(), QStringLiteral("邀请方式："));
        // Each rule lies below the one before, and the area scrolls to 30 past the last.
        for (int i = 1; i < 7; ++i) {
            EXPECT_GE(screen->labelsArr().at(i)->frame().y(),
                      screen->labelsArr().at(i - 1)->frame().bottom());
        }
        // With the last rule ending at 500, for instance, the content is 530 high; a shorter
        // content would keep the end of the rules out of reach.
        EXPECT_EQ(screen->backScrollView()->contentSize().height(),
                  screen->labelsArr().last()->frame().bottom() + 30);
        stack->popToRootViewController(false);
        settle();
    }
}

TEST_F(InvitationsTest, TotalsComeFromTheServiceAndAFailureKeepsTheZeros) {
    auto* screen = open<KRInviteClientController>();
    // Opening the screen asks for the totals once, not again on a later layout or appearance.
    ASSERT_EQ(requestBodiesWithCode(kTotals).size(), 1);
    // 24 invited users at 5 yuan and one at 12.
    EXPECT_EQ(screen->awardLabel()->text(), QStringLiteral("获得奖励：132元"));
    EXPECT_EQ(screen->inviteLabel()->text(), QStringLiteral("已邀请：25人"));
    stack->popToRootViewController(false);
    settle();

    // Set before the screen opens, because the totals are asked for while it appears. With a count
    // of 1 the fault is used up by that one call.
    service->fault(kTotals, "body",
                   {{"count", 1}, {"body", QJsonObject{{"code", 500}, {"msg", "服务繁忙"}}}});
    screen = open<KRInviteClientController>();
    // This is a new screen, so 0 is its starting value and not the 132 of the first one carried
    // over.
    EXPECT_EQ(screen->awardLabel()->text(), QStringLiteral("获得奖励：0元"));
    EXPECT_EQ(screen->inviteLabel()->text(), QStringLiteral("已邀请：0人"));
    EXPECT_TRUE(messages().contains(QStringLiteral("服务繁忙")));
}

TEST_F(InvitationsTest, ATotalsCallRefusedAtOnceIsShown) {
    disconnectSocket();
    // The client notices the closed socket a little later. Without the wait the call could still
    // go out and would not be refused at once.
    ASSERT_TRUE(
        krtest::waitUntil([] { return !KRNetInstance::netInstance()->quenda()->connected(); }));
    // Pushed by hand, because open() also asserts that the requests were answered, and a refused
    // call gets no answer.
    auto* screen = new KRInviteClientController;
    stack->pushViewController(screen, false);
    settle();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("服务器没有连接")});
    EXPECT_EQ(screen->awardLabel()->text(), QStringLiteral("获得奖励：0元"));
}

TEST_F(InvitationsTest, TheRecruitmentPageOpensOnlyWithTheServersSalt) {
    struct Case {
        const char* name;
        QString salt;  // empty: the settings file's own
        QString title;
    };
    // The changed salt stays in use until the test ends, so the case with the file's own salt has
    // to run first.
    const Case cases[] = {
        {"the shared salt", {}, "快递员招募"},
        {"another salt", "0123456789012345678901234567890", "签名无效"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.salt.isEmpty()) {
            useSigningValue("recruitSalt", c.salt);
        }
        auto* menu = open<KRRecommendPrizeController>();
        EXPECT_EQ(menu->buttonNumber(), 2);
        tapOn(menu->buttonWithTag(KRRecommendPrizeController::kInviteCourierTag));
        auto* page = qobject_cast<KRWebViewController*>(topScreen());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->navTitle, QStringLiteral("Tolvena-快递员招募中"));
        const QString salt = settings::text("signing.recruitSalt");
        // The address is right for the salt in use in both cases, so it cannot tell them apart;
        // the title of the page the service returns does.
        EXPECT_EQ(page->URLString, settings::text("server.shareBase") +
                                       "pemw/invite_courier_award/entrance?signature=" +
                                       md5("1001" + salt) + "&inviteCourierAward.shareuserid=1001");
        // Both conditions are needed: a title may be set while the page still loads, and a
        // finished load may show another page. The wait ends after 20 s, and the title found is
        // then printed.
        EXPECT_TRUE(krtest::waitUntil(
            [&] { return !page->webView()->isLoading() && page->webView()->title() == c.title; },
            20000))
            << page->webView()->title().toStdString();
        stack->popToRootViewController(false);
        settle();
    }
}

TEST_F(InvitationsTest, TheMenusFirstButtonOpensInviteUsersAndItsDetailsTheRecords) {
    auto* menu = open<KRRecommendPrizeController>();
    ui::Button* first = menu->buttonWithTag(KRRecommendPrizeController::kInviteClientTag);
    ASSERT_NE(first, nullptr);
    // The picture is 329 by 184 and keeps its shape at the window's width less 18 on either side.
    // A window 365 wide gives a button of 329 by 184, and the second one starts at 16 + 184 + 16 =
    // 216.
    const qreal h = (window->bounds().width() - 36) / 329 * 184;
    EXPECT_EQ(first->frame(), QRectF(18, 16, window->bounds().width() - 36, h));
    EXPECT_EQ(menu->buttonWithTag(KRRecommendPrizeController::kInviteCourierTag)->frame().y(),
              16 + h + 16);
    tapOn(first);
    auto* invite = qobject_cast<KRInviteClientController*>(topScreen());
    ASSERT_NE(invite, nullptr);
    // The opened screen asks for its totals; they are waited for before the next tap, so no answer
    // arrives during the change of screens.
    answered();
    tapOn(invite->contentButton());
    answered();
    EXPECT_NE(qobject_cast<KRInviteRecordController*>(topScreen()), nullptr);
}

// The menu's two buttons are pictures only: their words are in the art. Drawn as a courier
// sees them, each button's pill carries a word, and the title areas of the two campaigns read
// differently.
TEST_F(InvitationsTest, TheMenusPicturesNameTheirCampaignsAndCarryAButtonWord) {
    auto* menu = open<KRRecommendPrizeController>();
    const int scale = 2;
    const QImage shot = krtest::renderToPng(window.get(), krtest::tempDir() + "/menu.png", scale);
    // Screen pixels of a point of a picture drawn 329 x 184 into the button.
    auto at = [&](ui::Button* button, qreal x, qreal y) {
        // From a point of the picture to a pixel of the shot. With a button 329 wide at x 18, k is
        // 1 and picture x 20 lands on pixel (18 + 20) * 2 = 76.
        const QRectF frame = button->convertRect(button->bounds(), nullptr);
        const qreal k = frame.width() / 329;
        return QPoint(qRound((frame.x() + x * k) * scale), qRound((frame.y() + y * k) * scale));
    };
    auto distance = [](QColor a, QColor b) {
        // The sum of the channel differences, from 0 for equal colours to 765 between black and
        // white.
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
    };
    // The title and subtitle area, left of the emblem: which pixels are near white.
    auto lightMask = [&](ui::Button* button) {
        QList<bool> mask;
        // Both buttons are the same size: the same span of pixels from each one's corner.
        const QPoint from = at(button, 20, 44);
        const qreal k = button->bounds().width() / 329 * scale;
        // Taken from the size and not from a second converted corner, whose rounding could differ
        // by a pixel between the buttons. At a width of 329 the span is 380 by 124, so the mask
        // has 47120 entries, row by row.
        const QPoint span(qRound(190 * k), qRound(62 * k));
        for (int y = from.y(); y < from.y() + span.y(); ++y) {
            for (int x = from.x(); x < from.x() + span.x(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // The darkest channel decides: 210, 220, 255 counts as near white, while 120, 255,
                // 255 is a strong tint and does not.
                mask << (qMin(c.red(), qMin(c.green(), c.blue())) > 200);
            }
        }
        return mask;
    };

    QList<QList<bool>> masks;
    for (int tag : {KRRecommendPrizeController::kInviteClientTag,
                    KRRecommendPrizeController::kInviteCourierTag}) {
        SCOPED_TRACE(tag);
        ui::Button* button = menu->buttonWithTag(tag);
        ASSERT_NE(button, nullptr);
        // The pill spans 26..110 x 118..144 with round ends; its colour is read in the left end.
        const QColor pill = shot.pixelColor(at(button, 33, 131));
        // Kept inside the pill, clear of its round ends and edges, so the background around it is
        // not counted as part of the word.
        const QPoint from = at(button, 40, 122), to = at(button, 96, 140);
        int marked = 0, all = 0;
        for (int y = from.y(); y < to.y(); ++y) {
            for (int x = from.x(); x < to.x(); ++x, ++all) {
                marked += distance(shot.pixelColor(x, y), pill) > 90;
            }
        }
        // A button 329 wide gives 112 by 36 = 4032 samples, so more than 201 of them must stand
        // out from the pill's colour. A few stray pixels are not enough for a word.
        EXPECT_GT(marked, all / 20) << "the button's pill is blank";
        masks << lightMask(button);
        // At least one sample in fifty must be light; two empty masks would otherwise get as far
        // as the comparison below.
        EXPECT_GT(masks.last().count(true), masks.last().size() / 50) << "no title drawn";
    }
    // The masks are compared index by index, so a fatal check of their sizes keeps the loop inside
    // the second one.
    ASSERT_EQ(masks[0].size(), masks[1].size());
    int differing = 0;
    for (qsizetype i = 0; i < masks[0].size(); ++i) {
        differing += masks[0][i] != masks[1][i];
    }
    // Measured against the light pixels of the first title, not the whole area: the mostly plain
    // background would drown the difference.
    EXPECT_GT(differing, masks[0].count(true) / 4) << "both campaigns show the same title marks";
}

// Query values are encoded: a courier id of any text stays one value of its own key.
TEST_F(InvitationsTest, LinksCarryTheIdAndSignatureAsWholeQueryValues) {
    struct Case {
        const char* name;
        QJsonValue userId;
        QString idText;
    };
    // A number and a text of the same digits must give the same link. The last id holds a space,
    // an ampersand, an equals sign and a hash, which would break up a query if left as they are.
    const Case cases[] = {
        {"number", 1001, "1001"},
        {"text", "1001", "1001"},
        {"query characters", "10 01&x=1#y", "10 01&x=1#y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the record stored at login, so the links are made for the id of this case and
        // not for the courier on the socket.
        KRLocalUserInfoUtils::setLocalUserInfo(
            QJsonObject{{"userId", c.userId}, {"phone", "13800000000"}, {"userKey", "k"}});
        for (const auto& [campaign, idKey, saltKey] :
             {std::tuple{KRInviteLinks::Campaign::InviteClient, "btocAward.courierid",
                         "inviteSalt"},
              std::tuple{KRInviteLinks::Campaign::RecruitCourier, "inviteCourierAward.shareuserid",
                         "recruitSalt"}}) {
            const QUrl link(KRInviteLinks::link(campaign));
            const QUrlQuery query(link);
            // With the id "10 01&x=1#y" left unencoded, "x" would become a third item and "#y" a
            // fragment; two items and no fragment show that the value stayed whole.
            EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
            EXPECT_EQ(query.queryItemValue(idKey, QUrl::FullyDecoded), c.idText);
            // Signed over the plain id, before encoding; signing the encoded form would give
            // another digest for the third case.
            const QString signature = md5(c.idText + settings::text(QString("signing.") + saltKey));
            EXPECT_EQ(query.queryItemValue("signature"), signature);
            EXPECT_TRUE(link.fragment().isEmpty());
            EXPECT_EQ(krtest::httpStatus(link.toString()), 200);
        }
    }
}

// The invitation records against the 25 seeded invitations.
class InviteRecordsTest : public InvitationsTest {
protected:
    KRInviteRecordController* openRecords() { return open<KRInviteRecordController>(); }
    void loadMore(KRInviteRecordController* screen) {
        // Sends the event of the control itself instead of dragging the list, then waits for the
        // page to be taken in.
        screen->loadMoreFooter()->sendActions(ui::ControlEvent::ValueChanged);
        answered();
    }
    void refresh(KRInviteRecordController* screen) {
        screen->refreshHeader()->sendActions(ui::ControlEvent::ValueChanged);
        answered();
    }
    KRInviteRecordCell* row(KRInviteRecordController* screen, int row) {
        ui::TableView* table = screen->tableView();
        // Scrolled into view first, since a row outside it may have no cell. Row 0 is the header,
        // so record i stands in row i + 1. Cells may be reused, so read what is needed before
        // asking for another row; a cell of another type gives null.
        table->scrollRectToVisible(table->rectForRowAtIndexPath({0, row}), false);
        settle();
        return qobject_cast<KRInviteRecordCell*>(table->cellForRowAtIndexPath({0, row}));
    }
};

TEST_F(InviteRecordsTest, AFullPageKeepsLoadMoreAndTheRestEndsIt) {
    auto* screen = openRecords();
    EXPECT_EQ(screen->recordArr().size(), 20);
    EXPECT_FALSE(screen->loadMoreFooter()->noMoreData());
    // The 20 records and the header row.
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 21);
    loadMore(screen);
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 2}));
    EXPECT_EQ(screen->recordArr().size(), 25);
    // The second page brings the remaining 5 of the 25, fewer than a full page, and that ends the
    // loading.
    EXPECT_TRUE(screen->loadMoreFooter()->noMoreData());
}

TEST_F(InviteRecordsTest, PageSizesAroundTwentyDecideLoadMore) {
    struct Case {
        int count;
        bool noMore;
    };
    // The limit from both sides: 20 records are a full page and more may follow, 19 are not, and
    // an empty first page ends the list as well.
    for (const Case c : {Case{20, false}, Case{19, true}, Case{0, true}}) {
        SCOPED_TRACE(c.count);
        service->fault(kRecords, "body", {{"count", 1}, {"body", recordsReply(c.count)}});
        auto* screen = openRecords();
        EXPECT_EQ(screen->recordArr().size(), c.count);
        EXPECT_EQ(screen->loadMoreFooter()->noMoreData(), c.noMore);
        stack->popToRootViewController(false);
        settle();
    }
}

// An element of a page that is no dictionary (null, a number, a text, a list, a flag) is no
// invitation: only the dictionaries become rows, under the header row. A page still counts
// by what came.
TEST_F(InviteRecordsTest, ElementsThatAreNoDictionariesNeverBecomeRows) {
    const QJsonArray two = recordsReply(2).value("recordList").toArray();
    // The seeded page: two numbers of another form among the rest.
    QStringList firstPage;
    for (int i = 0; i < 20; ++i) {
        firstPage << QStringLiteral("1390000%1").arg(1000 + i);
    }
    // Replaces the second and third numbers, 13900001001 and 13900001002; the other 18 keep the
    // pattern.
    firstPage[1] = "1381234567";
    firstPage[2] = "13813815678";
    struct Case {
        const char* name;
        QJsonObject fault;
        QStringList phones;
        bool noMore;
    };
    const Case cases[] = {
        {"two invitations among others",
         {{"mode", "body"},
          {"body", QJsonObject{{"code", 200},
                               {"msg", ""},
                               {"recordList", QJsonArray{QJsonValue::Null, two[0], 5, "x",
                                                         QJsonArray{}, true, two[1]}}}}},
         {"13700001000", "13700001001"},
         true},
        {"the first page with others around and between",
         {{"mode", "wrong-kinds"}, {"kind", "elements"}},
         firstPage,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject extra = c.fault;
        extra["count"] = 1;
        // The mode is an argument of its own, so it is taken out of the copy and the rest goes
        // along as the details. The copy is needed because the cases are constant.
        service->fault(kRecords, extra.take("mode").toString(), extra);
        auto* screen = openRecords();
        QStringList phones;
        for (const KRInviteList& record : screen->recordArr()) {
            phones << record.phone;
        }
        EXPECT_EQ(phones, c.phones);
        EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), c.phones.size() + 1);
        // The first case has 7 elements, short of 20, so the list ends there though 2 rows remain.
        // In the second the 20 invitations alone fill the page, and more may follow.
        EXPECT_EQ(screen->loadMoreFooter()->noMoreData(), c.noMore);
        stack->popToRootViewController(false);
        settle();
    }
}

// The next page follows the pages received, not the rows kept: a first page of 20 elements
// of which one is no invitation makes 19 rows, and loading more still asks for page 2.
TEST_F(InviteRecordsTest, AnElementThatIsNoInvitationDoesNotMakeThePageAskedAgain) {
    QJsonObject holed = recordsReply(20);
    QJsonArray list = holed.value("recordList").toArray();
    // Replaced and not removed: the page still has 20 elements and counts as full, though it gives
    // 19 rows.
    list[7] = QJsonValue::Null;
    holed["recordList"] = list;
    service->fault(kRecords, "body", {{"count", 1}, {"body", holed}});
    auto* screen = openRecords();
    ASSERT_EQ(screen->recordArr().size(), 19);
    loadMore(screen);
    // A page worked out from the rows held, 19 / 20 + 1, would be 1 again and bring the first
    // records twice.
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 2}));
    EXPECT_EQ(screen->recordArr().size(), 19 + 5) << "the seeded second page";
    EXPECT_TRUE(screen->loadMoreFooter()->noMoreData());
}

TEST_F(InviteRecordsTest, ARefreshWith40HeldAsksPageOneAndKeepsOnlyIt) {
    auto* screen = openRecords();
    // Set after the opening, so the first page is the seeded one and the scripted full page
    // answers the second request. That makes 40 rows, more than the seeded records could.
    service->fault(kRecords, "body", {{"count", 1}, {"body", recordsReply(20)}});
    loadMore(screen);
    ASSERT_EQ(screen->recordArr().size(), 40);
    loadMore(screen);
    refresh(screen);
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 2, 3, 1}));
    EXPECT_EQ(screen->recordArr().size(), 20);
    // A seeded number: the list now starts with what the refresh brought, and the 13700001000 of
    // the scripted page is gone with the rest.
    EXPECT_EQ(screen->recordArr().first().phone, QStringLiteral("13900001000"));
}

TEST_F(InviteRecordsTest, AFailedPageKeepsTheListAndIsAskedForAgain) {
    auto* screen = openRecords();
    service->fault(kRecords, "body",
                   {{"count", 1}, {"body", QJsonObject{{"code", 500}, {"msg", "服务繁忙"}}}});
    loadMore(screen);
    EXPECT_TRUE(messages().contains(QStringLiteral("服务繁忙")));
    EXPECT_EQ(screen->recordArr().size(), 20);
    loadMore(screen);
    // The page moves on only when one has been received, so the failed page 2 is asked for again
    // instead of being skipped, which would lose 5 records.
    EXPECT_EQ(pagesAsked(), (QList<int>{1, 2, 2}));
    EXPECT_EQ(screen->recordArr().size(), 25);
}

TEST_F(InviteRecordsTest, WithNoRecordsOnlyTheHeaderRowShows) {
    service->fault(kRecords, "body", {{"count", 1}, {"body", recordsReply(0)}});
    auto* screen = openRecords();
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
    KRInviteRecordCell* header = row(screen, 0);
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->leftLabel()->hidden());
    EXPECT_EQ(header->leftLabel()->text(), QStringLiteral("记录"));
    EXPECT_EQ(header->rightLabel()->text(), QStringLiteral("获得的奖励"));
    EXPECT_TRUE(header->phoneLabel()->hidden());
    EXPECT_TRUE(header->awardLabel()->hidden());
    // The header is lower than the 67 of a record row, so the height is chosen by row, even when
    // no record follows.
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath({0, 0}).height(), 50);
}

TEST_F(InviteRecordsTest, RowsShowMaskedNumbersTimesAndRewards) {
    struct Case {
        int row;
        QString phone;
        QString time;
        QString award;
    };
    // Made from a local date and time, so the expected 09:05 holds in whatever time zone the test
    // runs.
    const QString at =
        QString::number(QDateTime(QDate(2026, 3, 2), QTime(9, 5)).toMSecsSinceEpoch());
    QJsonObject reply = recordsReply(0);
    reply["recordList"] = QJsonArray{
        QJsonObject{{"phone", "13900001000"}, {"time", at}, {"money", 5}},
        QJsonObject{{"phone", "1381234567"}, {"time", at}, {"money", 12.4}},
        // Its middle block stands at its start too.
        QJsonObject{{"phone", "13813815678"}, {"time", at}, {"money", 5}},
        QJsonObject{{"phone", "13900001004"}, {"money", 5}},
        QJsonObject{{"phone", "13900001005"}, {"time", ""}, {"money", 0}},
    };
    service->fault(kRecords, "body", {{"count", 1}, {"body", reply}});
    // Of 11 digits the fourth to seventh are hidden; the number with 10 stays as it is. In
    // 13813815678 the hidden block 1381 also begins the number, and replacing it by text would
    // give ****3815678. A reward of 12.4 shows as 12, and a missing or blank time leaves the space
    // after the words.
    const Case cases[] = {
        {1, "139****1000", "邀请成功 2026-03-02 09:05", "5元奖励"},
        {2, "1381234567", "邀请成功 2026-03-02 09:05", "12元奖励"},
        {3, "138****5678", "邀请成功 2026-03-02 09:05", "5元奖励"},
        {4, "139****1004", "邀请成功 ", "5元奖励"},
        {5, "139****1005", "邀请成功 ", "0元奖励"},
    };
    auto* screen = openRecords();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        KRInviteRecordCell* cell = row(screen, c.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->phoneLabel()->text(), c.phone);
        EXPECT_EQ(cell->timeLabel()->text(), c.time);
        EXPECT_EQ(cell->awardLabel()->text(), c.award);
        EXPECT_TRUE(cell->leftLabel()->hidden());
        EXPECT_FALSE(cell->underLine()->hidden());
        EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath({0, c.row}).height(), 67);
    }
}

// Times a faulty service might send: one past any date shows no time, one that is no number
// counts as 0, a fraction of a millisecond changes nothing.
TEST_F(InviteRecordsTest, GarbledTimesShowValuesOfTheRange) {
    const QString at =
        QString::number(QDateTime(QDate(2026, 3, 2), QTime(9, 5)).toMSecsSinceEpoch());
    // Formatted in local time as well, because the start of the epoch reads differently from zone
    // to zone.
    const QString epoch =
        QDateTime::fromSecsSinceEpoch(0).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // 1e25 milliseconds is far beyond a 64-bit integer, which ends near 9.2e18, and converting
    // such a double directly is undefined in C++; the row must show no time instead.
    const struct {
        QJsonValue time;
        QString shown;
    } cases[] = {
        {"1e25", "邀请成功 "},
        {"-1e25", "邀请成功 "},
        {"NaN", "邀请成功 " + epoch},
        {"inf", "邀请成功 " + epoch},
        {at + ".9", "邀请成功 2026-03-02 09:05"},
    };
    QJsonObject reply = recordsReply(0);
    QJsonArray list;
    for (const auto& c : cases) {
        list.append(QJsonObject{{"phone", "13900001000"}, {"time", c.time}, {"money", 5}});
    }
    reply["recordList"] = list;
    service->fault(kRecords, "body", {{"count", 1}, {"body", reply}});
    auto* screen = openRecords();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].time.toString().toStdString());
        // Case i is record i, one row further down because of the header.
        KRInviteRecordCell* cell = row(screen, i + 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->timeLabel()->text(), cases[i].shown);
    }
}

TEST_F(InviteRecordsTest, TheSeededNumbersAreMaskedByPosition) {
    auto* screen = openRecords();
    // The texts are copied one by one as row() scrolls, and a braced list is evaluated from left
    // to right. Rows 1 to 3 cover the usual number, the one of 10 digits and the one with the
    // repeated block; row 5 is a seeded record without a time.
    const QStringList shown = {
        row(screen, 1)->phoneLabel()->text(), row(screen, 2)->phoneLabel()->text(),
        row(screen, 3)->phoneLabel()->text(), row(screen, 5)->timeLabel()->text()};
    EXPECT_EQ(shown, (QStringList{"139****1000", "1381234567", "138****5678", "邀请成功 "}));
}

}  // namespace invitationstest
