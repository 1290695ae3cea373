#include "CourierWalkTest.h"

#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Views/KRProgressView.h"
#include "Clock/Clock.h"
#include "TestSupport.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QJsonObject>
#include <QRegularExpression>
#include <optional>
#include <ostream>
#include <string>

namespace countdownvisittest {

constexpr int kDetail = 3012;
// Offered to courier 13800000000 on the grab list; its pick-up deadline.
const QString kAddress = QStringLiteral("金海路1000号");
constexpr qint64 kDeadlineMs = 1772499900000;
// Where a swipe from the edge begins: the bar, clear of the scrolling page under it.
const qreal kSwipeY = 55;

// How the courier comes back to the detail, or stays on it.
enum class Back {
    Tap,           // from the walking route, by its back button
    Swipe,         // from the walking route, by a swipe from the edge let go past half-way
    SwipeGivenUp,  // never away: a swipe from the edge on the detail held, then given up
};

// What the service does with the detail's question asked on the way back.
enum class Answer {
    AtOnce,      // answers it
    Held,        // keeps the answer back for 8 s
    Refused,     // refuses it at once
    Unanswered,  // never answers: the app's own time-out
};

struct Road {
    const char* name;
    Back back;
    Answer answer;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

// The whole app against devservice, courier 13800000000 on the manual clock: an order grabbed
// on the grab list and its detail opened from the courier's own orders, as a courier opens it.
class OnTheDetail : public krtest::CourierWalkTest {
protected:
    void SetUp() override {
        CourierWalkTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(startWorkOnHome());
        ASSERT_TRUE(walker.tapBeside(QStringLiteral("接单"), kAddress)) << seen();
        ASSERT_TRUE(sent(3008));
        ASSERT_TRUE(walker.waitForText(QStringLiteral("抢单成功"))) << seen();
        walker.settle(2000);
        ASSERT_TRUE(walker.tap(QStringLiteral("我的订单"))) << seen();
        ASSERT_TRUE(walker.waitForText(QStringLiteral("待揽件"))) << seen();
        go(QStringLiteral("待揽件"), QStringLiteral("剩余时间"));
        ASSERT_TRUE(walker.showsPart(kAddress)) << "another order's detail: " << seen();
    }

    // The hours:minutes:seconds the detail's clock shows, in seconds; none when no clock shows.
    std::optional<qint64> shownLeft() const {
        static const QRegularExpression clock(QStringLiteral("^(\\d{2,}):(\\d{2}):(\\d{2})$"));
        for (const QString& text : walker.texts()) {
            const QRegularExpressionMatch m = clock.match(text);
            if (m.hasMatch()) {
                return m.captured(1).toLongLong() * 3600 + m.captured(2).toLongLong() * 60 +
                       m.captured(3).toLongLong();
            }
        }
        return std::nullopt;
    }
    // The clock tells the time left to the deadline now: what it read at its last tick, at
    // most a second ago. Empty when it does, else what it shows against what is left.
    std::string timeLeftMismatch() const {
        const qint64 left = (kDeadlineMs - clk::nowMs()) / 1000;
        const std::optional<qint64> shown = shownLeft();
        if (!shown) {
            return "no clock: " + seen();
        }
        if (*shown == left || *shown == left + 1) {
            return {};
        }
        return "shows " + std::to_string(*shown) + " s left of " + std::to_string(left) + " s";
    }
    void expectTimeLeft(const char* when) {
        const std::string mismatch = timeLeftMismatch();
        EXPECT_TRUE(mismatch.empty()) << when << ": " << mismatch;
    }
    // The time left told at each second for a while: it ticks. The first second it does not
    // is told; the time goes by all the same.
    void expectTicking(const char* when, int seconds) {
        for (int s = 1; s <= seconds; ++s) {
            walker.settle(1000, 100);
            const std::string mismatch = timeLeftMismatch();
            if (!mismatch.empty()) {
                ADD_FAILURE() << when << ", " << s << " s on: " << mismatch;
                walker.settle(qint64(seconds - s) * 1000, 100);
                return;
            }
        }
    }
    bool sliding() const {
        auto* stack = qobject_cast<ui::NavigationController*>(window()->rootViewController());
        return stack && stack->isTransitioning();
    }
    // A finger down at the left edge, moved right to x at a swipe's pace.
    krtest::Touch swipeTo(qreal x) {
        krtest::Touch finger(window(), QPointF(4, kSwipeY));
        for (qreal at = 44; at <= x; at += 40) {
            krtest::advanceClock(16);
            finger.moveTo(QPointF(at, kSwipeY));
        }
        return finger;
    }
};

class CountdownVisitTest : public OnTheDetail, public ::testing::WithParamInterface<Road> {};

TEST_P(CountdownVisitTest, TheClockTellsTheTimeLeftWhateverTheAnswerDoes) {
    const Road& road = GetParam();
    expectTimeLeft("on opening");
    expectTicking("on opening", 2);
    const qsizetype asked = requests(kDetail).size();

    std::optional<krtest::Touch> finger;
    if (road.back == Back::SwipeGivenUp) {
        finger.emplace(swipeTo(124));
        walker.settle(150, 50);
        ASSERT_TRUE(sliding()) << "no swipe: " << seen();
        expectTicking("held under the finger", 3);
    } else {
        go(QStringLiteral("开始导航"), QStringLiteral("地图导航"));
        walker.settle(20000, 500);
    }

    switch (road.answer) {
        case Answer::AtOnce:
            break;
        case Answer::Held:
            service->fault(kDetail, QStringLiteral("wait"), {{"count", 1}});
            break;
        case Answer::Refused:
            service->fault(
                kDetail, QStringLiteral("body"),
                {{"count", 1}, {"body", QJsonObject{{"code", 500}, {"msg", "服务器繁忙"}}}});
            break;
        case Answer::Unanswered:
            service->fault(kDetail, QStringLiteral("no-reply"), {{"count", 1}});
            break;
    }
    switch (road.back) {
        case Back::Tap:
            ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
            break;
        case Back::Swipe:
            finger.emplace(swipeTo(324));
            finger->up();
            break;
        case Back::SwipeGivenUp:
            // Drawn back towards the edge and let go short of half-way: it turns back.
            for (qreal x = 116; x >= 84; x -= 8) {
                krtest::advanceClock(16);
                finger->moveTo(QPointF(x, kSwipeY));
            }
            finger->up();
            break;
    }
    finger.reset();
    ASSERT_TRUE(sent(kDetail, int(asked) + 1)) << "the detail was not asked again";
    if (road.answer == Answer::Refused) {
        EXPECT_TRUE(krtest::hudTexts(window()).contains(QStringLiteral("服务器繁忙"))) << seen();
    }
    walker.settle(1000, 100);
    ASSERT_FALSE(sliding()) << seen();
    ASSERT_TRUE(walker.shows(QStringLiteral("剩余时间"))) << "not on the detail: " << seen();
    expectTimeLeft("back on the detail");

    if (road.answer == Answer::Held) {
        expectTicking("while the answer is held", 8);
        ASSERT_EQ(releaseAwaited(), 1);
    } else if (road.answer == Answer::Unanswered) {
        expectTicking("while the answer is awaited", 17);
        ASSERT_TRUE(walker.waitFor(
            [&] { return krtest::hudTexts(window()).contains(QStringLiteral("请求超时")); }, 80))
            << "no time-out: " << seen();
    }
    expectTicking("once the answer is in", 4);
}

INSTANTIATE_TEST_SUITE_P(
    AwayAndBack, CountdownVisitTest,
    ::testing::Values(Road{"RouteMapByTapAnsweredAtOnce", Back::Tap, Answer::AtOnce},
                      Road{"RouteMapByTapHeld", Back::Tap, Answer::Held},
                      Road{"RouteMapBySwipeHeld", Back::Swipe, Answer::Held},
                      Road{"RouteMapByTapRefused", Back::Tap, Answer::Refused},
                      Road{"RouteMapBySwipeUnanswered", Back::Swipe, Answer::Unanswered},
                      Road{"SwipeGivenUpHeld", Back::SwipeGivenUp, Answer::Held},
                      Road{"SwipeGivenUpRefused", Back::SwipeGivenUp, Answer::Refused}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// What the phone's clock did while the courier stayed on the detail, before the app went to the
// background and back.
struct ClockRoad {
    const char* name;
    // Set a day ahead, past the deadline (the clock reads 00:00:00), then set right.
    bool dayAhead;
};

void PrintTo(const ClockRoad& road, std::ostream* out) {
    *out << road.name;
}

class CountdownClockSetTest : public OnTheDetail, public ::testing::WithParamInterface<ClockRoad> {
protected:
    KRProgressView* ring() const { return window()->findChild<KRProgressView*>(); }
};

// Once the phone's clock is right again, the deadline is ahead: back in front, the detail
// tells the time left to it and ticks, with no answer of the service's to help.
TEST_P(CountdownClockSetTest, BackInFrontTheTimeLeftIsToldAgain) {
    constexpr qint64 kDayMs = 24LL * 3600 * 1000;
    expectTimeLeft("on opening");
    if (GetParam().dayAhead) {
        clock->setNowMs(clock->nowMs() + kDayMs);
        walker.settle(1000, 100);
        ASSERT_EQ(shownLeft(), std::optional<qint64>(0)) << "a day ahead: " << seen();
        ASSERT_NE(ring(), nullptr);
        ASSERT_EQ(ring()->percent(), 1.0f) << "the ring is not empty a day ahead";
        clock->setNowMs(clock->nowMs() - kDayMs);
    }
    // Should the detail ask on the way back, its answer is kept back: what shows is the
    // countdown's own doing.
    service->fault(kDetail, QStringLiteral("wait"), {{"count", 1}});
    const qsizetype logins = posted.count(kUserLoggedInNotification);
    app::Application::shared().setState(app::State::Background);
    ASSERT_TRUE(krtest::waitUntil([] { return !quenda()->connected(); }));
    ASSERT_TRUE(krtest::waitUntil([] { return service->connectionCount() == 0; }));
    app::Application::shared().setState(app::State::Active);
    ASSERT_TRUE(
        walker.heard([&] { return posted.count(kUserLoggedInNotification) > logins; }, 60000))
        << "not signed in again: " << seen();
    walker.settle(1000, 100);
    ASSERT_TRUE(walker.shows(QStringLiteral("剩余时间"))) << "not on the detail: " << seen();
    expectTimeLeft("back in front");
    ASSERT_NE(ring(), nullptr);
    EXPECT_LT(ring()->percent(), 1.0f) << "the ring is empty back in front";
    expectTicking("back in front", 3);
}

INSTANTIATE_TEST_SUITE_P(PhoneClock, CountdownClockSetTest,
                         ::testing::Values(ClockRoad{"LeftAlone", false},
                                           ClockRoad{"DayAheadThenSetRight", true}),
                         [](const ::testing::TestParamInfo<ClockRoad>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace countdownvisittest
