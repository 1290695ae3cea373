/*
 * Feeds hand-written JSON messages straight into a Quenda that has no delegate and no connection,
 * then checks which handlers ran, in what order and with what content. Handlers set up through
 * waitForReply and bind append a name and the JSON text to the shared list calls, which the tests
 * compare with the expected text. Replies are matched by id, so a test first has to bring the
 * request counter up to the id it will answer; pushes are matched by route. Handlers run inside
 * processMessage, so nothing here waits.
 */
#include "Base/Lib/Quenda/Quenda.h"
#include "Console/Console.h"
#include "JsonText.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <QJsonDocument>
#include <memory>

namespace {

using krtest::jsonText;

QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

// A route client that is never connected: requests get ids and wait, nothing goes out.
class QuendaDispatchTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so ids start from 0 again and calls
    // starts empty.
    Quenda quenda{nullptr};
    QStringList calls;

    // Sends requests until the next one has the given id; the last one records its reply.
    void waitForReply(qint64 id, const QString& name) {
        // The next id is reqId() + 1, so the loop stops one short of the wanted one: for id 3 on a
        // fresh client it sends 1 and 2, and the recording request becomes 3. The id must not have
        // been used yet, or the recording request gets a later one.
        while (quenda.reqId() + 1 < id) {
            quenda.requestWithRoute("c.h.r", {}, [](const QJsonValue&) {});
        }
        quenda.requestWithRoute("c.h.r", {}, [this, name](const QJsonValue& body) {
            calls.append(name + " " + jsonText(body));
        });
    }
    // Records the whole message with its route, whereas waitForReply records the body alone. A
    // binder, when given, limits how long the handler is live.
    void bind(const QString& route, const QString& name, QObject* binder = nullptr) {
        quenda.onRoute(
            route,
            [this, name](const QJsonObject& message) {
                calls.append(name + " " + jsonText(message));
            },
            binder);
    }
};

TEST_F(QuendaDispatchTest, RequestIdsStartAtOneAndNotifiesTakeNone) {
    quenda.notifyWithRoute("c.h.r", {});
    quenda.requestWithRoute("c.h.r", {}, nullptr);  // no handler: a notify
    EXPECT_EQ(quenda.reqId(), 0);
    quenda.requestWithRoute("c.h.r", {}, [](const QJsonValue&) {});
    EXPECT_EQ(quenda.reqId(), 1);
}

TEST_F(QuendaDispatchTest, ReplyReachesItsHandlerOnceWithTopLevelNullsMadeEmpty) {
    waitForReply(3, "r3");
    quenda.processMessage(object(R"({"id":3,"body":{"a":null,"b":{"c":null},"d":5,"e":[null]}})"));
    // The first reply used up the handler, so the same id now finds nothing and calls keeps one
    // entry.
    quenda.processMessage(object(R"({"id":3,"body":{"a":1}})"));
    EXPECT_EQ(calls, QStringList{R"(r3 {"a":"","b":{"c":null},"d":5,"e":[null]})"});
}

TEST_F(QuendaDispatchTest, RepliesNobodyWaitsForAreDroppedNeverTakenForPushes) {
    bind("onKick", "kick");
    waitForReply(1, "r1");
    // The id key alone makes each of these a reply, even with a bound route beside it. Request 1
    // is the one waiting, and 0, 7, null and "x" do not match it.
    const char* messages[] = {
        R"({"id":0,"route":"onKick","body":{}})",
        R"({"id":7,"route":"onKick","body":{}})",
        R"({"id":null,"route":"onKick"})",
        R"({"id":"x","route":"onKick"})",
    };
    for (const char* m : messages) {
        quenda.processMessage(object(m));
    }
    EXPECT_TRUE(calls.isEmpty());
    quenda.processMessage(object(R"({"id":"1","body":{}})"));  // an id as text still matches
    EXPECT_EQ(calls, QStringList{"r1 {}"});
}

TEST_F(QuendaDispatchTest, ReplyBodiesThatAreNotObjectsStillEndTheWait) {
    struct Case {
        const char* reply;
        const char* seen;
    } cases[] = {
        {R"({"id":1})", "r <none>"},
        {R"({"id":2,"body":null})", "r null"},
        {R"({"id":3,"body":[null,1]})", "r [null,1]"},
        {R"({"id":4,"body":"text"})", R"(r "text")"},
    };
    // One client serves all the cases, so the id written in each reply must equal its place in the
    // table, counted from 1.
    qint64 id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        calls.clear();
        waitForReply(++id, "r");
        quenda.processMessage(object(c.reply));
        quenda.processMessage(object(c.reply));
        EXPECT_EQ(calls, QStringList{c.seen});
    }
}

TEST_F(QuendaDispatchTest, PushReachesEveryHandlerOfItsRouteInBindingOrder) {
    bind("onKick", "first");
    bind("onKick", "second");
    bind("onOrderClosed", "other");
    // Pushes keep their nulls, unlike reply bodies. QJsonObject sorts its keys, which is why body
    // comes before route in the expected text.
    quenda.processMessage(object(R"({"route":"onKick","body":{"a":null}})"));
    EXPECT_EQ(calls, (QStringList{R"(first {"body":{"a":null},"route":"onKick"})",
                                  R"(second {"body":{"a":null},"route":"onKick"})"}));
    calls.clear();
    quenda.processMessage(object(R"({"body":{}})"));  // no route at all
    quenda.processMessage(object(R"({"route":"c.h.b_bind_pay","body":{}})"));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(QuendaDispatchTest, UnbindingDropsEveryHandlerAndRebindingStartsAfresh) {
    bind("onKick", "old");
    bind("onKick", "old too");
    quenda.offRoute("onKick");
    quenda.processMessage(object(R"({"route":"onKick"})"));
    EXPECT_TRUE(calls.isEmpty());
    bind("onKick", "new");
    quenda.processMessage(object(R"({"route":"onKick"})"));
    EXPECT_EQ(calls, QStringList{R"(new {"route":"onKick"})"});
}

// Binders come and go all day: a listener goes silent with its binder and is dropped by the
// route's next binding; listeners of live binders, and those bound for no binder, stay.
TEST_F(QuendaDispatchTest, ListenersOfBindersThatAreGoneFallSilentAndAreDroppedAtTheNextBinding) {
    QObject kept;
    auto gone = std::make_unique<QObject>();
    bind("onKick", "kept", &kept);
    bind("onKick", "gone", gone.get());
    bind("onKick", "unowned");
    bind("onOrderClosed", "elsewhere", gone.get());
    gone.reset();
    quenda.processMessage(object(R"({"route":"onKick"})"));
    EXPECT_EQ(calls, (QStringList{R"(kept {"route":"onKick"})", R"(unowned {"route":"onKick"})"}));
    EXPECT_EQ(quenda.listenerCount("onKick"), 3) << "dropped when the route is bound, not before";

    // Each binder dies at the end of its pass, so the next bind drops its listener before adding
    // another, and the count stays level instead of growing by a thousand.
    for (int i = 0; i < 1000; ++i) {
        QObject binder;
        bind("onKick", "again", &binder);
    }
    EXPECT_EQ(quenda.listenerCount("onKick"), 3) << "kept, unowned and the last one bound";
    // This listener's binder is gone too, but its route was not bound again, so it is still
    // counted.
    EXPECT_EQ(quenda.listenerCount("onOrderClosed"), 1) << "another route is left alone";
    calls.clear();
    quenda.processMessage(object(R"({"route":"onKick"})"));
    EXPECT_EQ(calls, (QStringList{R"(kept {"route":"onKick"})", R"(unowned {"route":"onKick"})"}));
}

TEST_F(QuendaDispatchTest, DispatchWalksTheHandlersAsTheyStoodWhenTheMessageCame) {
    // The running handler removes itself and its neighbour, then adds a new one. "due" must still
    // run for this message, while the new handler waits for the next.
    quenda.onRoute("onKick", [this](const QJsonObject&) {
        calls.append("unbinder");
        quenda.offRoute("onKick");
        bind("onKick", "added during the walk");
    });
    bind("onKick", "due");
    quenda.processMessage(object(R"({"route":"onKick"})"));
    EXPECT_EQ(calls, (QStringList{"unbinder", R"(due {"route":"onKick"})"}));
    calls.clear();
    quenda.processMessage(object(R"({"route":"onKick"})"));
    EXPECT_EQ(calls, QStringList{R"(added during the walk {"route":"onKick"})"});
}

TEST_F(QuendaDispatchTest, BatchIsHandledInOrderSkippingWhatIsNotAMessage) {
    bind("onKick", "push");
    waitForReply(1, "r1");
    // The text, the number and the null are passed over without ending the batch, and the reply
    // keeps its place between the two pushes.
    quenda.processMessageBatch(
        QJsonDocument::fromJson(
            R"([{"route":"onKick","body":1},"text",5,null,{"id":1,"body":{"x":null}},{"route":"onKick","body":2}])")
            .array());
    EXPECT_EQ(calls, (QStringList{R"(push {"body":1,"route":"onKick"})", R"(r1 {"x":""})",
                                  R"(push {"body":2,"route":"onKick"})"}));
}

TEST_F(QuendaDispatchTest, RequestOnARouteTooLongIsRefusedAndNothingWaits) {
    console::Capture log;
    // 256 characters is one more than the longest route that can be framed.
    quenda.requestWithRoute(QString(256, 'r'), {},
                            [this](const QJsonValue&) { calls.append("ran"); });
    EXPECT_TRUE(log.contains("Quenda: route length is too long!"));
    // Id 1 is what a fresh client would have given this request; the reply finds no handler
    // because the refused request left none behind.
    quenda.processMessage(object(R"({"id":1,"body":{}})"));
    EXPECT_TRUE(calls.isEmpty());
}

}  // namespace
