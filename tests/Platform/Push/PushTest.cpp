/*
 * Tests how the push service files tags and an alias and answers each request. Answers come on a
 * later clock turn with codes taken from a script, and only a request answered with 0 changes what
 * is filed. The service is one shared object, so it is reset before and after each test.
 */
#include "Clock/ManualClock.h"
#include "Push/Push.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using push::Service;

class PushServiceTest : public ::testing::Test {
protected:
    clk::ManualClockScope scope;
    Service& service = Service::shared();

    void SetUp() override { service.reset(); }
    void TearDown() override { service.reset(); }
};

TEST_F(PushServiceTest, TagsAndAliasAnswerLaterWithTheScriptedCodesAndFileOnlySuccess) {
    struct Answer {
        int code;
        QSet<QString> tags;
        QString alias;
    };
    QList<Answer> answers;
    QObject target;
    const auto ask = [&](const QSet<QString>& tags, const QString& alias) {
        service.setTagsAndAlias(tags, alias, &target,
                                [&](int code, const QSet<QString>& t, const QString& a) {
                                    answers.append({code, t, a});
                                });
    };

    // One code is used up per request: the first gets 0, the second 6002, and the third falls back
    // to 0 because the script is empty.
    service.scriptTagsAliasResults({0, 6002});
    ask({"courier"}, "1001");
    EXPECT_TRUE(answers.isEmpty()) << "answered inside the call";
    scope->runDue();
    // Asks for nothing at all, so if the failure were filed it would wipe the courier tag and the
    // alias.
    ask({}, "");
    scope->runDue();
    ask({"courier", "night"}, "1002");
    scope->runDue();

    ASSERT_EQ(answers.size(), 3);
    EXPECT_EQ(answers[0].code, 0);
    EXPECT_EQ(answers[0].tags, QSet<QString>{"courier"});
    EXPECT_EQ(answers[0].alias, "1001");
    EXPECT_EQ(answers[1].code, 6002);
    EXPECT_EQ(answers[2].code, 0) << "scripted codes used up";
    EXPECT_EQ(service.tags(), (QSet<QString>{"courier", "night"}));
    EXPECT_EQ(service.alias(), "1002");
}

TEST_F(PushServiceTest, AFailedRequestKeepsTheFiledTagsAndAGoneTargetHearsNothing) {
    int calls = 0;
    auto target = std::make_unique<QObject>();
    service.setTagsAndAlias({"courier"}, "7", target.get(),
                            [&](int, const QSet<QString>&, const QString&) { ++calls; });
    // The target dies between the request and its answer; only the callback is dropped, not the
    // filing.
    target.reset();
    scope->runDue();
    EXPECT_EQ(calls, 0);
    // The service filed the device all the same.
    EXPECT_EQ(service.alias(), "7");

    service.scriptTagsAliasResults({6001});
    // A null target is not a dead one: its callback still runs, and the failure leaves the earlier
    // tags and alias as they were.
    service.setTagsAndAlias({}, "", nullptr,
                            [&](int, const QSet<QString>&, const QString&) { ++calls; });
    scope->runDue();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(service.tags(), QSet<QString>{"courier"});
    EXPECT_EQ(service.alias(), "7");
}

}  // namespace
