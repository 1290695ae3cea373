/*
 * Tests which states a share request reports, when it reports them, and that each attempt is
 * recorded. A manual clock drives the answers, and the fixture writes each one down with its time
 * since the start. Registration, platform settings and the chosen outcome are shared state, so
 * they are reset around each test and before each case.
 */
#include "Clock/ManualClock.h"
#include "QtPrinters.h"
#include "Share/Share.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <functional>
#include <memory>

namespace {

class ShareTest : public ::testing::Test {
protected:
    void SetUp() override { share::reset(); }
    void TearDown() override { share::reset(); }

    // Shares once and writes every state that arrives as "<ms> <state> <code>".
    void shareTo(unsigned platform, QObject* context) {
        share::Content content;
        content.text = "text";
        share::shareContent(platform, content, context,
                            [this](share::State state, const share::Error& error) {
                                log << QStringLiteral("%1 %2 %3")
                                           .arg(clk::nowMs() - scope->defaultStartMs())
                                           .arg(int(state))
                                           .arg(error.code);
                            });
    }

    clk::ManualClockScope scope;
    QObject context;
    QStringList log;
};

TEST_F(ShareTest, AnswersTheConfiguredOutcomeOnlyWhenRegisteredAndConfigured) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        unsigned platform;
        QStringList expected;
    };
    auto registered = [] {
        // Platforms 22 and 23 are not listed themselves: the settings of 997 serve both. Platform
        // 1 is registered but gets no settings.
        share::registerApp("key", {1, 997});
        share::configurePlatform(997, {{"appId", "id"}, {"appSecret", "secret"}});
    };
    // State 0 comes first in each case, then 1 for success, 2 for failure or 3 for cancel. Code
    // 100 means nothing was registered; 101 covers both absent settings and a platform left out of
    // the registration.
    const Case cases[] = {
        {"success at once", registered, 22, {"0 0 0", "0 1 0"}},
        {"the chat app serves its timeline too", registered, 23, {"0 0 0", "0 1 0"}},
        {"failure after a delay with its own code",
         [&] {
             registered();
             share::setOutcome({share::State::Fail, {-22, "网络不可用"}, 1500});
         },
         22,
         {"0 0 0", "1500 2 -22"}},
        {"cancel",
         [&] {
             registered();
             share::setOutcome({share::State::Cancel, {}, 200});
         },
         23,
         {"0 0 0", "200 3 0"}},
        {"not registered", [] {}, 22, {"0 0 0", "0 2 100"}},
        {"registered without that platform's settings",
         [] {
             share::registerApp("key", {1, 997});
         },
         22,
         {"0 0 0", "0 2 101"}},
        {"a platform that was not registered",
         [&] {
             registered();
             share::configurePlatform(6, {});
         },
         6,
         {"0 0 0", "0 2 101"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        share::reset();
        log.clear();
        // The case before moved the clock on by ten seconds; setting it back lets the times start
        // at 0 again.
        scope->setNowMs(scope->defaultStartMs());
        c.arrange();

        shareTo(c.platform, &context);
        EXPECT_TRUE(log.isEmpty());  // nothing before the share call returns
        scope->advance(10000);

        EXPECT_EQ(log, c.expected);
        // A failed attempt leaves a record just as a successful one does.
        ASSERT_EQ(share::records().size(), 1);
        EXPECT_EQ(share::records().first().platform, c.platform);
        EXPECT_EQ(share::records().first().content.text, "text");
    }
}

TEST_F(ShareTest, AGoneContextHearsNothing) {
    share::registerApp("key", {997});
    share::configurePlatform(997, {});
    share::setOutcome({share::State::Success, {}, 1000});
    auto owner = std::make_unique<QObject>();
    shareTo(22, owner.get());
    // Lets the first state through while the owner lives. The owner then dies before the success
    // due at 1000 ms, which must not arrive.
    scope->runDue();
    owner.reset();
    scope->advance(2000);
    EXPECT_EQ(log, QStringList{"0 0 0"});
}

}  // namespace
