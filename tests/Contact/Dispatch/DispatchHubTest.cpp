/*
 * Drives the dispatch hub by tapping its entries and checks which screen each one opens, what the
 * price badge says and when the scan entry asks for permission. A test puts the stored courier
 * record and the service's grant in place, pushes a hub, taps an entry and waits for the outcome
 * before it looks at the top screen, the messages and the request bodies. The stored record, the
 * service and the recorder are shared by the steps of a test, so the loop over the scan gate's
 * cases resets them before each case.
 */
#include "../Calls/CallTest.h"

#include "Base/BaseNavController.h"
#include "Contact/Calls/KRCallBaseController.h"
#include "Contact/Dispatch/KRDistributeController.h"
#include "Contact/Dispatch/KRMessageListController.h"
#include "Contact/Recordings/KRRecordListController.h"
#include "Contact/Texts/KRNewerMessageController.h"
#include "CourierLogin.h"
#include "Network/KRInterface.h"
#include "Parcel/Scanning/KRScanController.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include "Analytics/Analytics.h"
#include "Defaults/Defaults.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"

#include <functional>
#include <optional>

namespace dispatchhubtest {

using krtest::CallTest;

// Picks out the scan entry's permission request wherever a fault is set, a reply awaited or a body
// counted.
constexpr int kScanPermission = 3058;

// The hub pushed over the stand-in root, as the home screen pushes it.
class DispatchHubTest : public CallTest {
protected:
    // The record goes before the base tears down, so a login made by one test is not found by the
    // next.
    void TearDown() override {
        KRLocalUserInfoUtils::removeLocalUserInfo();
        CallTest::TearDown();
    }

    // Each call makes a new hub and pushes it without animation, so a test can stack two hubs and
    // compare them.
    KRDistributeController* openHub() {
        auto* hub = new KRDistributeController;
        stack()->pushViewController(hub, false);
        settle();
        return hub;
    }

    // Courier 13800000000 (user 1001) logged in on the socket, with this lock and
    // certification state in the stored record (nullopt: the key left out).
    void logInOnSocket(std::optional<int> lock, std::optional<int> auth) {
        const std::optional<QJsonObject> given = krtest::logInOnSocket(recorder);
        ASSERT_TRUE(given.has_value());
        QJsonObject record = *given;
        // Both keys are dropped first, whatever the login gave, so nullopt yields a record without
        // the key. That is a different case from 0, which is stored as a value.
        record.remove(QStringLiteral("lock"));
        record.remove(QStringLiteral("auth"));
        if (lock) {
            record.insert(QStringLiteral("lock"), *lock);
        }
        if (auth) {
            record.insert(QStringLiteral("auth"), *auth);
        }
        krtest::keepLoggedIn(record, *service);
    }
};

TEST_F(DispatchHubTest, PriceBadgeShowsTheStoredPriceAndGrowsWithIt) {
    KRDistributeController* neverFetched = openHub();
    ASSERT_NE(neverFetched->priceBadge(), nullptr);
    EXPECT_EQ(neverFetched->priceBadge()->text(), QStringLiteral("0分钱"));
    // Kept for the comparison below: the width has to follow the text, and "15分钱" is one digit
    // longer than "0分钱".
    const qreal narrow = neverFetched->priceBadge()->frame().width();

    defaults::setValue(QStringLiteral("localMainParam"), QJsonObject{{"callMoney", 15}});
    EXPECT_EQ(neverFetched->priceBadge()->text(), QStringLiteral("0分钱"))
        << "the badge keeps the price of when the hub was made";

    // The first hub stays underneath. Only a hub made after the write can show 15.
    KRDistributeController* later = openHub();
    EXPECT_EQ(later->priceBadge()->text(), QStringLiteral("15分钱"));
    EXPECT_GT(later->priceBadge()->frame().width(), narrow);
    EXPECT_EQ(later->priceBadge()->frame().height(), 13);
    // The badge rides on the "电话" entry, not the others.
    const QRectF call = later->entry(7778)->frame();
    // Compares the two frames directly, so badge and entry must be laid out in the same parent.
    // With the entry's centre at x = 100 the badge starts at exactly 102.
    EXPECT_EQ(later->priceBadge()->frame().left(), call.center().x() + 2);
}

TEST_F(DispatchHubTest, EachEntryOpensItsScreen) {
    // The scan entry is gated, so an unlocked account (0), an approved one (3) and a grant from
    // the service are all needed for 7779 to open its screen.
    logInOnSocket(0, 3);
    service->control("POST", QStringLiteral("scan"), {{"userId", 1001}, {"corh", 1}});
    struct Case {
        qint64 tag;
        // Names the failing case in the trace; it is not compared with the button's own title.
        QString title;
        std::function<bool(ui::ViewController*)> is;
    };
    const Case cases[] = {
        {7777, QStringLiteral("发短信"),
         [](ui::ViewController* s) { return qobject_cast<KRNewerMessageController*>(s); }},
        {7778, QStringLiteral("电话"),
         [](ui::ViewController* s) { return qobject_cast<KRCallBaseController*>(s); }},
        {7779, QStringLiteral("巴枪扫描"),
         [](ui::ViewController* s) { return qobject_cast<KRScanController*>(s); }},
        {7780, QStringLiteral("短信记录"),
         [](ui::ViewController* s) { return qobject_cast<KRMessageListController*>(s); }},
        {7781, QStringLiteral("录音记录"),
         [](ui::ViewController* s) { return qobject_cast<KRRecordListController*>(s); }},
    };
    KRDistributeController* hub = openHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        ASSERT_NE(hub->entry(c.tag), nullptr);
        tapOn(hub->entry(c.tag));
        // The scanner opens only after the service has answered, so the loop waits for the top
        // screen to change instead of checking right after the tap.
        ASSERT_TRUE(krtest::waitUntil([&] { return topScreen() != hub; }));
        settle();
        EXPECT_TRUE(c.is(topScreen()));
        stack()->popViewController(false);
        settle();
        // Fatal on purpose: with another screen on top, the remaining taps would not reach the
        // hub.
        ASSERT_EQ(topScreen(), hub);
    }
}

// The gate has two stages. The account is checked from the stored record first, and the service is
// asked only when that passes.
TEST_F(DispatchHubTest, ScanGateChecksTheAccountThenAsksTheService) {
    struct Case {
        const char* name;
        bool loggedIn;
        std::optional<int> lock;
        std::optional<int> auth;
        QJsonObject grant;  // what the service answers 3058 with; empty: nothing set
        QString message;    // empty: none
        // Whether a 3058 request must go out, which tells a refusal by the stored record from one
        // by the service.
        bool asks;
        bool opensScanner;
    };
    const QString frozen = QStringLiteral("您的账户已经被冻结");
    const QString unapproved = QStringLiteral("您的身份信息未审核通过，无法使用");
    const QString denied = QStringLiteral("您没有权限！");
    // The first six cases stop at the stored record and the last four reach the service. Either
    // grant alone is enough, and a lock stops even an approved courier.
    const Case cases[] = {
        {"logged out", false, 0, 3, {}, QString(), false, false},
        {"locked and approved", true, 1, 3, {}, frozen, false, false},
        {"under review", true, 0, 1, {}, unapproved, false, false},
        {"auth 2", true, 0, 2, {}, unapproved, false, false},
        {"refused", true, 0, 4, {}, unapproved, false, false},
        {"auth absent", true, std::nullopt, std::nullopt, {}, unapproved, false, false},
        {"company grant", true, 0, 3, {{"corh", true}, {"couh", false}}, QString(), true, true},
        {"courier grant", true, 0, 3, {{"corh", false}, {"couh", true}}, QString(), true, true},
        {"both refused", true, 0, 3, {{"corh", false}, {"couh", false}}, denied, true, false},
        {"both absent", true, 0, 3, {}, denied, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects exactly zero or one permission request and its own message, so nothing
        // may be left from the case before.
        service->reset();
        recorder.reports.clear();
        KRLocalUserInfoUtils::removeLocalUserInfo();
        if (c.loggedIn) {
            logInOnSocket(c.lock, c.auth);
            // An empty grant still posts the user id, so "both absent" reaches the service with
            // neither flag set.
            QJsonObject grant = c.grant;
            grant.insert(QStringLiteral("userId"), 1001);
            service->control("POST", QStringLiteral("scan"), grant);
        } else {
            // Here the stored record has an id and an approved state but no login behind it. The
            // gate must stay silent and ask nothing; the case's own lock and auth are not used.
            KRLocalUserInfoUtils::setLocalUserInfo(QJsonObject{{"userId", 1001}, {"auth", 3}});
        }
        KRDistributeController* hub = openHub();
        // Counted after the hub has opened, so requests made by opening it are not held against
        // the tap.
        const qint64 sent = requestsSent();
        tapOn(hub->entry(7779));
        if (c.asks) {
            ASSERT_TRUE(replyHandled(kScanPermission));
        } else {
            EXPECT_EQ(requestsSent(), sent) << "the gate let a request out";
        }
        settle();
        EXPECT_EQ(bodiesWithCode(kScanPermission).size(), c.asks ? 1 : 0);
        EXPECT_EQ(messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(qobject_cast<KRScanController*>(topScreen()) != nullptr, c.opensScanner);
        clearMessages();
        stack()->popToRootViewController(false);
        settle();
    }
}

// The scan entry asks once at a time, and a permission granted once the courier has gone on
// (to the texts) opens no scanner over the composer: back on the hub, the entry is theirs to
// tap again.
TEST_F(DispatchHubTest, APermissionAnsweredOnceTheCourierWentOnOpensNothingThere) {
    logInOnSocket(0, 3);
    service->control("POST", QStringLiteral("scan"), {{"userId", 1001}, {"corh", 1}});
    KRDistributeController* hub = openHub();
    // Holds back one answer only; the request made at the end of the test is answered normally.
    service->fault(kScanPermission, QStringLiteral("wait"), {{"count", 1}});
    tapOn(hub->entry(7779));
    // The request must be out before the second tap, or that tap would not test the one-at-a-time
    // rule.
    ASSERT_TRUE(krtest::waitUntil([&] { return bodiesWithCode(kScanPermission).size() == 1; }));
    tapOn(hub->entry(7779));
    tapOn(hub->entry(7777));
    settle();
    auto* composer = qobject_cast<KRNewerMessageController*>(topScreen());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(releaseAwaited(), 1);
    // Without this wait the checks below could pass merely because the late answer had not arrived
    // yet.
    ASSERT_TRUE(replyHandled(kScanPermission));
    settle();
    EXPECT_EQ(topScreen(), composer) << "the scanner landed over the composer";
    EXPECT_EQ(stack()->viewControllers().size(), 3) << "the root, the hub and the composer";
    ASSERT_TRUE(allAnswered());
    EXPECT_EQ(bodiesWithCode(kScanPermission).size(), 1) << "a second tap asked again";

    stack()->popViewController(false);
    settle();
    ASSERT_EQ(topScreen(), hub);
    tapOn(hub->entry(7779));
    // The second reply of the test: the entry has been freed by the late answer and asks again.
    ASSERT_TRUE(replyHandled(kScanPermission, 2));
    settle();
    EXPECT_NE(qobject_cast<KRScanController*>(topScreen()), nullptr);
}

TEST_F(DispatchHubTest, RefusedPermissionRequestShowsTheServiceMessage) {
    logInOnSocket(0, 3);
    // The service's own text must reach the courier unchanged, and the hub stays on top.
    service->fault(kScanPermission, QStringLiteral("body"),
                   {{"body", QJsonObject{{"code", 500}, {"msg", "扫描服务暂停"}}}});
    KRDistributeController* hub = openHub();
    tapOn(hub->entry(7779));
    ASSERT_TRUE(krtest::waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("扫描服务暂停")});
    EXPECT_EQ(topScreen(), hub);
}

// No login is made here: the recordings entry opens without one, unlike the scan entry.
TEST_F(DispatchHubTest, RecordingsEntryCountsItsEventOnEveryTap) {
    KRDistributeController* hub = openHub();
    for (int i = 0; i < 2; ++i) {
        tapOn(hub->entry(7781));
        settle();
        ASSERT_TRUE(qobject_cast<KRRecordListController*>(topScreen()));
        stack()->popViewController(false);
        settle();
    }
    // The whole list is compared, so a missing, doubled or additional event fails.
    EXPECT_EQ(events(), (QStringList{"b_showCallRecord", "b_showCallRecord"}));
    for (const analytics::Event& event : analytics::recorded()) {
        EXPECT_TRUE(event.label.isEmpty());
    }
}

}  // namespace dispatchhubtest
