/*
 * Drives a speech recognizer on a hand-moved clock and checks which callbacks it makes, in what
 * order and at what millisecond. A test queues speech or a failure, starts a run and advances the
 * clock; the listener turns the callbacks into lines of text, which are compared with an expected
 * list. The fixture sets the app id and the delegate before a test body runs, since a start
 * without an id is refused. The clock scope is shared by the tests and the listener, so log times
 * count from its default start.
 */
#include "Clock/ManualClock.h"
#include "ClockSetting.h"
#include "QtPrinters.h"
#include "Speech/Recognizer.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

namespace {

// The words of a result, joined the way every reader of the result joins them.
QString wordsOf(const QString& json) {
    QString text;
    // Malformed JSON or a missing "ws" gives an empty array here, so the function returns an empty
    // text rather than failing.
    const QJsonArray ws = QJsonDocument::fromJson(json.toUtf8()).object().value("ws").toArray();
    for (const QJsonValue& slot : ws) {
        for (const QJsonValue& cw : slot.toObject().value("cw").toArray()) {
            text += cw.toObject().value("w").toString();
        }
    }
    return text;
}

// Writes every callback as "<ms since start> <what>".
class Listener : public QObject, public speech::RecognizerDelegate {
public:
    explicit Listener(clk::ManualClockScope& scope) : scope_(scope) {}
    QStringList log;
    std::function<void(const speech::Error&)> onErrorHook;

    void onResults(const QString& json, bool isLast) override {
        add(QStringLiteral("result%1 %2").arg(isLast ? "(last)" : "", wordsOf(json)));
    }
    void onVolumeChanged(int level) override { add(QStringLiteral("volume %1").arg(level)); }
    void onBeginOfSpeech() override { add("begin"); }
    void onEndOfSpeech() override { add("end"); }
    void onError(const speech::Error& error) override {
        add(QStringLiteral("error %1 %2").arg(error.code).arg(error.description));
        // The hook runs after the line is logged and still inside the recognizer's callback, so a
        // test can call the recognizer again from there.
        if (onErrorHook) {
            onErrorHook(error);
        }
    }
    void onCancel() override { add("cancel"); }

private:
    void add(const QString& what) {
        // Trimming drops the space left when the text after it is empty: a last result without
        // words reads "3100 result(last)", and a finish without description "3100 error 0".
        log << QStringLiteral("%1 %2")
                   .arg(clk::nowMs() - scope_->defaultStartMs())
                   .arg(what)
                   .trimmed();
    }
    clk::ManualClockScope& scope_;
};

class RecognizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        speech::setUp("appid=12345678");
        recognizer.setDelegate(&listener);
    }
    // Declared before the listener, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    clk::ManualClockScope scope;
    speech::Recognizer recognizer;
    Listener listener{scope};
};

TEST_F(RecognizerTest, ScriptedRunsReportOnTheClock) {
    struct Case {
        const char* name;
        std::function<void(speech::Recognizer&)> script;
        QHash<QString, QString> params;
        QStringList expected;
    };
    // In the first case the segments come at 700 and 1100, and the end follows the last one by the
    // end silence: 1100 + 2000 = 3100. Without that parameter the silence is 3000, hence 700 +
    // 3000 = 3700 in the second case. The expected volume is four times the segment's length, so
    // "138" gives 12. The 1200 time-out falls before the third segment, which would be due at
    // 1500.
    const Case cases[] = {
        {"segments then the end-of-speech silence",
         [](auto& r) { r.enqueueSpeech("138 0013"); },
         {{speech::param::endSilence, "2000"}},
         {"300 begin", "700 volume 12", "700 result 138", "1100 volume 16", "1100 result 0013",
          "3100 end", "3100 result(last)", "3100 error 0"}},
        {"punctuation on ends with a lone full stop",
         [](auto& r) { r.enqueueSpeech("你好"); },
         {{speech::param::punctuation, "1"}},
         {"300 begin", "700 volume 8", "700 result 你好", "3700 end", "3700 result(last) 。",
          "3700 error 0"}},
        {"the speech time-out cuts the run",
         [](auto& r) { r.enqueueSpeech("1 2 3 4"); },
         {{speech::param::speechTimeout, "1200"}},
         {"300 begin", "700 volume 4", "700 result 1", "1100 volume 4", "1100 result 2", "1200 end",
          "1200 result(last)", "1200 error 0"}},
        {"a scripted failure",
         [](auto& r) { r.enqueueFailure(20, "网络错误"); },
         {},
         {"300 begin", "700 error 20 网络错误"}},
        {"silence ends after the begin-of-speech silence",
         [](auto&) {},
         {{speech::param::beginSilence, "2000"}},
         {"2000 error 10 未检测到语音"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recognizer.reset();
        recognizer.setDelegate(&listener);
        listener.log.clear();
        // The previous case left the clock a minute on; without this the logged times would not
        // match the table.
        scope->setNowMs(scope->defaultStartMs());
        for (auto it = c.params.begin(); it != c.params.end(); ++it) {
            // The value comes first and the key second, the reverse of the map's order.
            recognizer.setParameter(it.value(), it.key());
        }
        c.script(recognizer);

        ASSERT_TRUE(recognizer.startListening());
        // Far longer than any run in the table, so a stray callback after the end would show up in
        // the log.
        scope->advance(60000);

        EXPECT_EQ(listener.log, c.expected);
        EXPECT_FALSE(recognizer.isListening());
    }
}

TEST_F(RecognizerTest, RefusesToStartWithoutAnAppIdOrWhileListening) {
    struct Case {
        const char* setUp;
        bool accepted;
    };
    // Spaces around the key and value and other entries are accepted, while the key is
    // case-sensitive. The refused cases follow accepted ones, so they also show that a refused
    // set-up does not leave the earlier id usable.
    const Case cases[] = {
        {"appid=12345678", true},  {"engine=x, appid = 87654321 ", true},
        {"appid=", false},         {"", false},
        {"appId=12345678", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setUp);
        recognizer.reset();
        EXPECT_EQ(speech::setUp(c.setUp), c.accepted);
        EXPECT_EQ(recognizer.startListening(), c.accepted);
        recognizer.cancel();
    }
    // The last case was refused, so a valid id has to be put back before the next start can
    // succeed.
    speech::setUp("appid=12345678");
    const int runs = recognizer.runsStarted();
    ASSERT_TRUE(recognizer.startListening());
    EXPECT_FALSE(recognizer.startListening());
    EXPECT_EQ(recognizer.runsStarted(), runs + 1);
}

// The phone's clock set back or forward while the courier speaks: the run goes on in its own
// time, each callback as long after the start as it would have come (the log, read on the clock
// as set, shows it moved by the setting).
TEST_F(RecognizerTest, ARunKeepsItsTimingWhateverTheClockIsSetTo) {
    const QList<QPair<qint64, QString>> heard = {
        {300, "begin"},     {700, "volume 4"}, {700, "result 1"},      {1100, "volume 4"},
        {1100, "result 2"}, {4100, "end"},     {4100, "result(last)"}, {4100, "error 0"},
    };
    for (const krtest::ClockSetting& c : krtest::ClockSetting::all()) {
        SCOPED_TRACE(c.name);
        listener.log.clear();
        scope->setNowMs(scope->defaultStartMs());
        recognizer.enqueueSpeech("1 2");
        ASSERT_TRUE(recognizer.startListening());
        scope->advance(500);
        // The jump falls between "begin" at 300 and the first segment at 700, so the run has both
        // callbacks behind it and callbacks still to come.
        scope->setNowMs(scope->nowMs() + c.stepMs);
        scope->advance(60000);
        QStringList expected;
        for (const auto& [atMs, what] : heard) {
            // Only callbacks after the jump are shifted: with a step of -1000, "300 begin" stays
            // as it is and "700 volume 4" is expected as "-300 volume 4".
            expected << QStringLiteral("%1 %2").arg(atMs < 500 ? atMs : atMs + c.stepMs).arg(what);
        }
        EXPECT_EQ(listener.log, expected);
        EXPECT_FALSE(recognizer.isListening());
    }
}

TEST_F(RecognizerTest, ANormalEndLetsTheListenerStartTheNextRunAtOnce) {
    recognizer.enqueueSpeech("一");
    recognizer.enqueueSpeech("二");
    recognizer.setParameter("1000", speech::param::endSilence);
    // Starting from inside the final callback works only if the recognizer has already stopped
    // listening by then, because a start during a run is refused.
    listener.onErrorHook = [this](const speech::Error& error) {
        if (error.code == speech::Finished) {
            EXPECT_TRUE(recognizer.startListening());
        }
    };

    ASSERT_TRUE(recognizer.startListening());
    scope->advance(1700);  // first run ends at 1700, the second starts there

    EXPECT_EQ(recognizer.runsStarted(), 2);
    EXPECT_TRUE(recognizer.isListening());
    // The second run began at 1700 and its first segment comes 700 later, at 2400. Its word also
    // shows that queued speeches are used one per run, in order.
    scope->advance(700);
    EXPECT_EQ(listener.log.last(), "2400 result 二");
}

TEST_F(RecognizerTest, CancelSilencesTheRunAndStopEndsItEarly) {
    recognizer.enqueueSpeech("1 2 3");
    ASSERT_TRUE(recognizer.startListening());
    scope->advance(800);
    recognizer.cancel();
    scope->advance(10000);
    EXPECT_EQ(listener.log,
              (QStringList{"300 begin", "700 volume 4", "700 result 1", "800 cancel"}));
    recognizer.cancel();  // nothing to cancel: no second callback
    EXPECT_EQ(listener.log.size(), 4);

    listener.log.clear();
    scope->setNowMs(scope->defaultStartMs());
    // The cancelled run had "2 3" still unspoken; the expected "result 4" shows that none of it
    // carries over into this run.
    recognizer.enqueueSpeech("4 5 6");
    ASSERT_TRUE(recognizer.startListening());
    scope->advance(800);
    // The end is expected at 800, the moment of the call, instead of 3700 or later after the end
    // silence, and the segments "5" and "6" are never reported.
    recognizer.stopListening();
    scope->runDue();
    scope->advance(10000);
    EXPECT_EQ(listener.log, (QStringList{"300 begin", "700 volume 4", "700 result 4", "800 end",
                                         "800 result(last)", "800 error 0"}));
}

TEST_F(RecognizerTest, ParametersAreTextsAndAnEmptyValueRemovesOne) {
    EXPECT_TRUE(recognizer.setParameter("iat", speech::param::domain));
    EXPECT_TRUE(recognizer.setParameter("json", speech::param::resultType));
    // An empty value removes the key and still counts as success, whereas the empty key on the
    // next line is refused. That leaves only the result type in the map.
    EXPECT_TRUE(recognizer.setParameter("", speech::param::domain));
    EXPECT_FALSE(recognizer.setParameter("x", ""));
    EXPECT_EQ(recognizer.parameters(), (QHash<QString, QString>{{"resultType", "json"}}));
    recognizer.clearParameters();
    EXPECT_TRUE(recognizer.parameters().isEmpty());
}

}  // namespace
