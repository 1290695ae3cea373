/*
 * Checks how the shared VoPush sets badges, hands payloads to listeners, passes on tag and alias
 * answers and registers with the push service. The application and the service are shared objects,
 * reset around each test, and answers arrive when the manual clock runs what is due. The fixture
 * does not reset VoPush itself, so the listener test takes its own listeners off again.
 */
#include "App/VoPush.h"
#include "Application/Application.h"
#include "Clock/ManualClock.h"
#include "Push/Push.h"
#include "QtPrinters.h"
#include "Settings/Settings.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <memory>

namespace {

// A listener that notes each payload under its name.
class Listener : public QObject, public VoPushProtocol {
public:
    Listener(QString name, QStringList* heard) : name_(std::move(name)), heard_(heard) {}
    void didReceiveRemoteNotification(const QJsonObject& payload) override {
        *heard_ << name_ + ":" + payload.value("dvFlag").toString();
        // Called after the payload is noted, so a test can change the listener list in the middle
        // of a delivery.
        if (onHear) {
            onHear();
        }
    }
    std::function<void()> onHear;

private:
    QString name_;
    QStringList* heard_;
};

class VoPushTest : public ::testing::Test {
protected:
    clk::ManualClockScope scope;
    app::Application& application = app::Application::shared();
    push::Service& service = push::Service::shared();
    QStringList heard;

    void SetUp() override {
        application.reset();
        service.reset();
    }
    void TearDown() override {
        application.reset();
        service.reset();
    }

    static QJsonObject payload(const QString& flag) { return {{"dvFlag", flag}}; }
};

TEST_F(VoPushTest, BadgeIsOneLessThanThePayloadsAndNeverBelowZero) {
    struct Case {
        const char* label;
        QJsonObject payload;
        // The values badgeNumberChanged reports, in order: a clearing 0 first, then the reduced
        // badge. Badge 1 gives {0, 0}, so the second write is reported even though the number
        // stays the same.
        QList<int> appBadgeWrites;
        qint64 serviceBadge;
    };
    // A badge of 3 ends as 2, and so does the text "3". 1e12 less one does not fit an int and is
    // held at 2147483647, while a missing badge or an aps that is no dictionary counts as 0.
    const Case cases[] = {
        {"badge 3", {{"aps", QJsonObject{{"badge", 3}}}}, {0, 2}, 2},
        {"badge 1", {{"aps", QJsonObject{{"badge", 1}}}}, {0, 0}, 0},
        {"badge 0", {{"aps", QJsonObject{{"badge", 0}}}}, {0, 0}, 0},
        {"negative badge", {{"aps", QJsonObject{{"badge", -4}}}}, {0, 0}, 0},
        {"no badge", {{"aps", QJsonObject{{"alert", "hi"}}}}, {0, 0}, 0},
        {"no aps", {{"dvFlag", "3"}}, {0, 0}, 0},
        {"aps not a dictionary", {{"aps", QJsonArray{7}}}, {0, 0}, 0},
        {"huge badge", {{"aps", QJsonObject{{"badge", 1e12}}}}, {0, 2147483647}, 2147483647},
        {"badge past 64 bits",
         {{"aps", QJsonObject{{"badge", 1e19}}}},
         {0, 2147483647},
         2147483647},
        // One less than the lowest integer would wrap to the highest.
        {"lowest badge",
         {{"aps", QJsonObject{{"badge", QJsonValue(qint64(-9223372036854775807 - 1))}}}},
         {0, 0},
         0},
        {"badge as text", {{"aps", QJsonObject{{"badge", "3"}}}}, {0, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A pending notification and a badge of 9 are planted in each case, so the checks below
        // see them cleared and overwritten rather than never set.
        application.scheduleLocalNotification({{"alertBody", "取件提醒"}});
        service.setBadge(9);
        QList<int> writes;
        // Declared after writes and so destroyed before it, which ends the connection to the
        // shared application before the list it fills goes away.
        QObject context;
        QObject::connect(&application, &app::Application::badgeNumberChanged, &context,
                         [&](int n) { writes << n; });

        VoPush::sharedVoPush().didReceiveRemoteNotification(c.payload);

        EXPECT_EQ(writes, c.appBadgeWrites);
        EXPECT_EQ(service.badge(), c.serviceBadge);
        EXPECT_TRUE(application.scheduledLocalNotifications().isEmpty());
    }
}

TEST_F(VoPushTest, EachLiveListenerHearsEachPayloadOnceInTheOrderAdded) {
    auto first = std::make_unique<Listener>("first", &heard);
    auto gone = std::make_unique<Listener>("gone", &heard);
    auto last = std::make_unique<Listener>("last", &heard);
    VoPush::addPushListener(first.get());
    VoPush::addPushListener(gone.get());
    VoPush::addPushListener(last.get());
    // Adding first again must neither double its calls nor move it behind last, and a null
    // listener is passed over.
    VoPush::addPushListener(first.get());
    VoPush::addPushListener(nullptr);
    // Destroyed without being removed: delivery has to skip it rather than call it.
    gone.reset();

    VoPush::sharedVoPush().didReceiveRemoteNotification(payload("1"));
    EXPECT_EQ(heard, (QStringList{"first:1", "last:1"}));

    // A listener added while a payload is being handed out waits for the next one.
    Listener late("late", &heard);
    first->onHear = [&] { VoPush::addPushListener(&late); };
    VoPush::removePushListener(last.get());
    heard.clear();
    VoPush::sharedVoPush().didReceiveRemoteNotification(payload("2"));
    EXPECT_EQ(heard, QStringList{"first:2"});
    first->onHear = nullptr;

    heard.clear();
    VoPush::sharedVoPush().didReceiveRemoteNotification(payload("3"));
    EXPECT_EQ(heard, (QStringList{"first:3", "late:3"}));

    // The shared VoPush outlives this test, and both listeners are about to be destroyed.
    VoPush::removePushListener(first.get());
    VoPush::removePushListener(&late);
}

TEST_F(VoPushTest, TagsAndAliasOutcomeReachesTheLatestBlock) {
    struct Outcome {
        QString block;
        bool success;
        QSet<QString> tags;
        QString alias;
    };
    QList<Outcome> outcomes;
    const auto block = [&](const QString& name) {
        return [&outcomes, name](bool ok, const QSet<QString>& tags, const QString& alias) {
            outcomes.append({name, ok, tags, alias});
        };
    };

    // One result is used up per request: 0 succeeds, 6002 and 6014 fail, and the fourth request,
    // past the end of the script, succeeds.
    service.scriptTagsAliasResults({0, 6002, 6014});
    VoPush::setTags({"courier"}, "1001", block("login"));
    scope->runDue();
    VoPush::setTags({}, "", block("logout"));
    scope->runDue();
    // Two requests before either answer: both answers reach the later block.
    VoPush::setTags({"courier"}, "1002", block("first"));
    VoPush::setTags({}, "", block("second"));
    scope->runDue();

    ASSERT_EQ(outcomes.size(), 4);
    EXPECT_EQ(outcomes[0].block, "login");
    EXPECT_TRUE(outcomes[0].success);
    EXPECT_EQ(outcomes[0].tags, QSet<QString>{"courier"});
    EXPECT_EQ(outcomes[0].alias, "1001");
    EXPECT_EQ(outcomes[1].block, "logout");
    EXPECT_FALSE(outcomes[1].success);
    // This failure answers the request made with block first, as alias 1002 shows, yet block
    // second is the one that hears it.
    EXPECT_EQ(outcomes[2].block, "second");
    EXPECT_FALSE(outcomes[2].success);
    EXPECT_EQ(outcomes[2].alias, "1002");
    EXPECT_EQ(outcomes[3].block, "second");
    EXPECT_TRUE(outcomes[3].success);
    EXPECT_EQ(service.alias(), "");
}

TEST_F(VoPushTest, RegistersForEveryKindWithTheKeyFromTheSettingsFile) {
    const QJsonObject launchOptions{{"remoteNotification", QJsonObject{{"dvFlag", "2"}}}};
    VoPush::registerPush(launchOptions);
    const push::Registration& r = service.registration();
    EXPECT_EQ(r.types, push::Badge | push::Sound | push::Alert);
    EXPECT_TRUE(r.categories.isEmpty());
    EXPECT_TRUE(r.setUp);
    EXPECT_EQ(r.launchOptions, launchOptions);
    EXPECT_EQ(r.appKey, settings::text("sdk.pushAppKey"));
    // Two empty keys would pass the comparison above.
    EXPECT_FALSE(r.appKey.isEmpty());
    EXPECT_EQ(r.channel, "AppStore");
    EXPECT_TRUE(r.production);
}

}  // namespace
