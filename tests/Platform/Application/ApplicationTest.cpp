/*
 * Checks how app::Application announces state changes, limits background tasks, opens URLs and
 * hands out a device token. The tests share the single object from Application::shared(), so it is
 * reset before and after each of them. Time comes from a manual clock: the background allowance
 * runs down only through advance(), and a registration is answered only once runDue() is called.
 * Results are gathered by lambdas connected to the object's signals or passed in as expiry
 * handlers.
 */
#include "Application/Application.h"
#include "Clock/ManualClock.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace applicationtest {

using app::Application;
using app::State;

class ApplicationTest : public ::testing::Test {
protected:
    // Declared before application, so the manual clock is in place before shared() is called, and
    // it stays until after TearDown has reset the object.
    clk::ManualClockScope scope;
    Application& application = Application::shared();

    void SetUp() override { application.reset(); }
    void TearDown() override { application.reset(); }
};

// There is no default branch, so a compiler can warn when a State is added without a name here.
// The empty string after the switch only covers values outside the enum.
QString name(State s) {
    switch (s) {
        case State::Active:
            return "active";
        case State::Inactive:
            return "inactive";
        case State::Background:
            return "background";
    }
    return {};
}

TEST_F(ApplicationTest, AnnouncesStateChangesInTheSystemsOrder) {
    // The moves are applied in turn from the state reset() leaves, which is active: a first move
    // to Inactive already announces willResignActive.
    struct Case {
        const char* label;
        QList<State> moves;
        QStringList announced;
    };
    // Leaving the active state is announced before the state changes, and the did... signals
    // follow the change. A direct jump to Background reports no inactive state on the way.
    // willEnterForeground comes only on a return from the background, so Inactive to Active goes
    // without it, and setting the same state twice is silent.
    const Case cases[] = {
        {"to background",
         {State::Background},
         {"willResignActive", "state background", "didEnterBackground"}},
        {"back to the foreground",
         {State::Background, State::Active},
         {"willResignActive", "state background", "didEnterBackground", "willEnterForeground",
          "state active", "didBecomeActive"}},
        {"resign, then background",
         {State::Inactive, State::Background},
         {"willResignActive", "state inactive", "state background", "didEnterBackground"}},
        {"resign and come back",
         {State::Inactive, State::Active},
         {"willResignActive", "state inactive", "state active", "didBecomeActive"}},
        {"same state twice",
         {State::Inactive, State::Inactive},
         {"willResignActive", "state inactive"}},
        {"active again, resign again",
         {State::Inactive, State::Active, State::Inactive},
         {"willResignActive", "state inactive", "state active", "didBecomeActive",
          "willResignActive", "state inactive"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Done before anything is connected, so whatever reset() may announce does not end up in
        // the list.
        application.reset();
        QStringList seen;
        // Bounds the life of the connections. It is declared after seen and so destroyed before it
        // at the end of each round, which disconnects the lambdas before the list they write to is
        // gone.
        QObject context;
        // All five signals append to the same list, because their order relative to each other is
        // what is being tested.
        QObject::connect(&application, &Application::stateChanged, &context,
                         [&](State s) { seen << "state " + name(s); });
        QObject::connect(&application, &Application::didEnterBackground, &context,
                         [&] { seen << "didEnterBackground"; });
        QObject::connect(&application, &Application::willEnterForeground, &context,
                         [&] { seen << "willEnterForeground"; });
        QObject::connect(&application, &Application::willResignActive, &context,
                         [&] { seen << "willResignActive"; });
        QObject::connect(&application, &Application::didBecomeActive, &context,
                         [&] { seen << "didBecomeActive"; });
        for (State s : c.moves) {
            application.setState(s);
        }
        EXPECT_EQ(seen, c.announced);
    }
}

TEST_F(ApplicationTest, BackgroundTasksExpireWhenTheAllowanceFromEnteringTheBackgroundRunsOut) {
    QStringList expired;
    // Declared before the call so the handler can capture it by reference: the id is known only
    // once beginBackgroundTask returns, long before the handler runs.
    app::BackgroundTaskId first = 0;
    first = application.beginBackgroundTask([&] {
        expired << "first";
        application.endBackgroundTask(first);
    });
    // This one's handler forgets to end it; the system ends it all the same.
    const app::BackgroundTaskId second =
        application.beginBackgroundTask([&] { expired << "second"; });
    ASSERT_NE(first, app::kInvalidBackgroundTask);
    ASSERT_NE(second, first);

    // Time in the foreground does not count.
    scope->advance(600000);
    EXPECT_TRUE(expired.isEmpty());

    application.setState(State::Background);
    // One millisecond short of the 180000 ms allowance, counted from the move to Background above
    // and not from when the tasks began.
    scope->advance(179999);
    EXPECT_TRUE(expired.isEmpty());
    EXPECT_EQ(application.backgroundTasks(), (QList<app::BackgroundTaskId>{first, second}));

    scope->advance(1);
    // Handlers run in the order their tasks were begun.
    EXPECT_EQ(expired, (QStringList{"first", "second"}));
    EXPECT_TRUE(application.backgroundTasks().isEmpty());
    // Spent: no more background time until the app comes back to the foreground.
    EXPECT_EQ(application.beginBackgroundTask({}), app::kInvalidBackgroundTask);

    // Becoming active again restores the allowance, so the same request that was just refused now
    // gets an id.
    application.setState(State::Active);
    EXPECT_NE(application.beginBackgroundTask({}), app::kInvalidBackgroundTask);
}

TEST_F(ApplicationTest, ReturningToTheForegroundStopsTheAllowanceAndTasksCanBeEnded) {
    int expirations = 0;
    const app::BackgroundTaskId kept = application.beginBackgroundTask([&] { ++expirations; });
    const app::BackgroundTaskId ended = application.beginBackgroundTask([&] { ++expirations; });
    application.endBackgroundTask(ended);
    application.setState(State::Background);
    scope->advance(100000);
    application.setState(State::Active);
    // 100000 ms in the background and 100000 after it would pass 180000 if they were added
    // together. No handler runs, because the count stopped on the return to the foreground.
    scope->advance(100000);
    EXPECT_EQ(expirations, 0);
    // A task survives a trip to the background and back until someone ends it; the one ended by
    // hand is gone and its handler never ran.
    EXPECT_EQ(application.backgroundTasks(), QList<app::BackgroundTaskId>{kept});

    // With support switched off, a task is refused even in the foreground.
    application.setSupportsBackgroundTasks(false);
    EXPECT_EQ(application.beginBackgroundTask({}), app::kInvalidBackgroundTask);
}

TEST_F(ApplicationTest, OpensOnlyUrlsWhoseSchemeAnotherAppTakes) {
    struct Case {
        QString url;
        bool opens;
    };
    // HTTP in capitals opens because QUrl lowers the scheme when parsing. The last two have no
    // scheme to look up and are refused.
    const Case cases[] = {
        {"tel:13800000000", true},
        {"https://example.test/page", true},
        {"HTTP://example.test/", true},
        {"weixin://dl/chat", false},
        {"", false},
        {"no scheme", false},
    };
    // Gathers only the URLs that should open. Each is also passed to canOpenURL, so if merely
    // asking were recorded, the list would come out longer than this one.
    QList<QUrl> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        const QUrl url(c.url);
        EXPECT_EQ(application.canOpenURL(url), c.opens);
        EXPECT_EQ(application.openURL(url), c.opens);
        if (c.opens) {
            expected << url;
        }
    }
    EXPECT_EQ(application.openedURLs(), expected);

    // The new list replaces the old one rather than adding to it, which is why tel is refused
    // afterwards.
    application.setOpenableSchemes({"weixin"});
    EXPECT_TRUE(application.openURL(QUrl("weixin://dl/chat")));
    EXPECT_FALSE(application.canOpenURL(QUrl("tel:10086")));
}

TEST_F(ApplicationTest, DeviceTokenFollowsARemoteNotificationRegistrationOnTheMainLoop) {
    QList<QByteArray> tokens;
    QObject context;
    QObject::connect(&application, &Application::didRegisterForRemoteNotifications, &context,
                     [&](const QByteArray& token) { tokens << token; });

    application.registerForRemoteNotifications(app::Badge | app::Sound);
    EXPECT_EQ(application.remoteNotificationTypes(), 3);
    // The token never arrives inside the registering call, so a caller can still connect or finish
    // its setup before the answer comes.
    EXPECT_TRUE(tokens.isEmpty());
    scope->runDue();
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_EQ(tokens.first().size(), 32);

    // The device keeps its token for the life of the process.
    application.registerForRemoteNotifications(app::Badge | app::Sound | app::Alert);
    scope->runDue();
    // Registering again is answered again, with the same bytes, so receivers must cope with a
    // token they already have.
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens.at(1), tokens.first());
}

}  // namespace applicationtest
