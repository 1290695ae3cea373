#include "App/KRSpeechController.h"
#include "App/KRSpeechToTextView.h"

#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "Speech/Recognizer.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"
#include "Walker.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

class Recorder : public QObject, public KRSpeechToTextViewDelegate {
public:
    QStringList texts;
    int completed = 0;
    void KRSTTVD_speechFinishedToText(const QString& text) override { texts << text; }
    void KRSTTVD_speechDidCompleted() override { ++completed; }
};

class SpeechToTextViewTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    Recorder recorder;
    speech::Recognizer* recognizer = speech::Recognizer::shared();
    KRSpeechToTextView* panel = nullptr;

    void SetUp() override {
        speech::setUp("appid=courier");
        recognizer->reset();
        window->makeKeyAndVisible();
        panel = new KRSpeechToTextView(QRectF(0, 667 - 216, 375, 216));
        panel->setSpeechToTextViewDelegate(&recorder);
        window->addSubview(panel);
    }
    void TearDown() override {
        window.reset();
        recognizer->reset();
    }
};

TEST_F(SpeechToTextViewTest, HandsOnEveryTextButBlanksAndALoneFullStop) {
    struct Case {
        QStringList words;
        QString delivered;  // empty: nothing reaches the delegate
    };
    const Case cases[] = {
        {{"138", "0013", "8000"}, "13800138000"},
        {{"。"}, ""},
        {{"  ", "\n"}, ""},
        {{"好", "。"}, "好。"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join('|').toStdString());
        recorder.texts.clear();
        panel->onResults(speech::Recognizer::resultJson(c.words), false);
        EXPECT_EQ(recorder.texts, c.delivered.isEmpty() ? QStringList() : QStringList{c.delivered});
    }
}

TEST_F(SpeechToTextViewTest, KeepsListeningRunAfterRunUntilStopped) {
    recognizer->enqueueSpeech("13800138000");
    recognizer->enqueueSpeech("139 0000 1111");
    panel->startTimerAnimation();
    EXPECT_EQ(recognizer->parameter(speech::param::domain), "iat");
    EXPECT_EQ(recognizer->parameter(speech::param::audioSource), "1");
    EXPECT_EQ(recognizer->parameter(speech::param::resultType), "json");
    EXPECT_EQ(recognizer->parameter(speech::param::language), "zh_cn");
    EXPECT_EQ(recognizer->parameter(speech::param::accent), "mandarin");
    const int runs = recognizer->runsStarted();
    clock->advance(10000);
    // Both runs ended with code 0 and were followed by a new one without the owner's help.
    EXPECT_EQ(recorder.texts, (QStringList{"13800138000", "139", "0000", "1111"}));
    EXPECT_EQ(recognizer->runsStarted(), runs + 2);
    EXPECT_TRUE(recognizer->isListening());
    EXPECT_TRUE(panel->isWaveRunning());

    // Done only tells the delegate.
    recognizer->enqueueSpeech("123");
    panel->startTimerAnimation();
    krtest::tap(
        window.get(),
        panel->completeBtn()->convertRect(panel->completeBtn()->bounds(), nullptr).center());
    EXPECT_EQ(recorder.completed, 1);
    EXPECT_TRUE(recognizer->isListening());

    console::Capture log;
    panel->stopTimerAnimation();
    EXPECT_FALSE(recognizer->isListening());
    EXPECT_FALSE(panel->isWaveRunning());
    EXPECT_EQ(recognizer->delegate(), nullptr);
    EXPECT_TRUE(recognizer->parameters().isEmpty());
    EXPECT_TRUE(log.contains("识别取消"));

    // The next start sets only the run's own three parameters.
    recognizer->enqueueSpeech("456");
    panel->startTimerAnimation();
    EXPECT_EQ(recognizer->parameters().size(), 3);
    clock->advance(5000);
    EXPECT_EQ(recorder.texts.last(), "456");
}

TEST_F(SpeechToTextViewTest, WaveHasABarEveryFourPointsAndOneTimer) {
    const int runs = recognizer->runsStarted();
    panel->startTimerAnimation();
    panel->startTimerAnimation();  // restarts listening, keeps the one wave
    EXPECT_EQ(recognizer->runsStarted(), runs + 2);
    const QVector<int> first = panel->pointArray();
    EXPECT_EQ(first.size(), 95);
    for (int h : first) {
        EXPECT_GE(h, 0);
        EXPECT_LE(h, 19);
    }
    QVector<int> later;
    for (int i = 0; i < 10 && later == QVector<int>(); ++i) {
        clock->advance(300);
        if (panel->pointArray() != first) {
            later = panel->pointArray();
        }
    }
    EXPECT_EQ(later.size(), 95);
}

// Each bar is lit exactly as long as its height, centred on the panel's middle: a silent
// column (height 0) shows nothing rather than a dot.
TEST_F(SpeechToTextViewTest, EachBarIsLitForItsOwnHeightAndASilentOneNotAtAll) {
    panel->startTimerAnimation();
    bool sawSilent = false;
    for (int wave = 0; wave < 8; ++wave) {
        clock->advance(300);
        const QVector<int> heights = panel->pointArray();
        const QImage image = krtest::renderToPng(panel, krtest::tempDir() + "/wave.png", 1)
                                 .convertToFormat(QImage::Format_RGB32);
        const QColor background(190, 194, 202);
        // Skip the first bar (half of it lies left of the panel) and the ones past its edge.
        for (int i = 1; i < heights.size() && 4 * i < image.width(); ++i) {
            SCOPED_TRACE(testing::Message() << "wave " << wave << " bar " << i);
            // Bars are 2 points wide, centred on x = 4i: the column just right of it is whole.
            const int x = 4 * i;
            double lit = 0;
            for (int y = 80; y < 136; ++y) {
                const QColor c = image.pixelColor(x, y);
                lit += double(c.red() - background.red()) / (255 - background.red());
            }
            EXPECT_NEAR(lit, heights[i], 0.3);
            sawSilent = sawSilent || heights[i] == 0;
        }
    }
    EXPECT_TRUE(sawSilent) << "no silent bar came up in eight waves";
}

TEST_F(SpeechToTextViewTest, RefusedStartIsLoggedAndAGonePanelIsNeverCalled) {
    speech::setUp("");
    recognizer->reset();
    console::Capture log;
    panel->startTimerAnimation();
    EXPECT_TRUE(log.contains("启动失败"));

    speech::setUp("appid=courier");
    recognizer->enqueueSpeech("138");
    panel->startTimerAnimation();
    delete panel;
    clock->advance(5000);
    EXPECT_TRUE(recorder.texts.isEmpty());
}

// How a listening run ends decides whether the panel listens on: a normal end, or a silence
// before anything was said (the courier pausing before the next number), is followed by the
// next run; any other end stops the wave and says so in the panel, and "完成" still answers.
TEST_F(SpeechToTextViewTest, OnlyANormalEndOrASilenceIsFollowedByTheNextRun) {
    const QString stopped = QStringLiteral("语音识别出错，请稍后重试");
    struct Case {
        const char* name;
        std::function<void()> script;  // before the number spoken next
        bool listensOn;
    };
    const Case cases[] = {
        {"a silence before speech", [&] { recognizer->enqueueSpeech(""); }, true},
        {"the recogniser fails",
         [&] { recognizer->enqueueFailure(speech::ScriptedError, "engine failure"); }, false},
        {"the microphone is refused",
         [&] { recognizer->enqueueFailure(speech::NoMicrophone, "record permission denied"); },
         false},
        {"a start the recogniser refuses", [] { speech::setUp(""); }, false},
    };
    krtest::Walker walker([&] { return window.get(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        speech::setUp("appid=courier");
        recognizer->reset();
        recorder.texts.clear();
        recorder.completed = 0;
        c.script();
        recognizer->enqueueSpeech("13800138000");
        panel->stopTimerAnimation();
        panel->startTimerAnimation();
        // 3 s of silence end the first run; the number would be heard 0.7 s into the next.
        clock->advance(4000);
        EXPECT_EQ(recorder.texts,
                  c.listensOn ? QStringList{"13800138000"} : QStringList());  // the number heard
        EXPECT_EQ(recognizer->isListening(), c.listensOn);
        EXPECT_EQ(panel->isWaveRunning(), c.listensOn);
        EXPECT_EQ(walker.shows(stopped), !c.listensOn) << walker.texts().join('|').toStdString();
        if (!c.listensOn) {
            EXPECT_TRUE(panel->pointArray().isEmpty()) << "a still wave is left drawn";
        }
        krtest::tap(
            window.get(),
            panel->completeBtn()->convertRect(panel->completeBtn()->bounds(), nullptr).center());
        EXPECT_EQ(recorder.completed, 1);

        // Shown again, the panel listens afresh and the message has gone.
        speech::setUp("appid=courier");
        panel->stopTimerAnimation();
        panel->startTimerAnimation();
        EXPECT_TRUE(recognizer->isListening());
        EXPECT_TRUE(panel->isWaveRunning());
        EXPECT_FALSE(walker.shows(stopped));
    }
}

TEST(SpeechControllerTest, HoldsOneIdlePanelAtTheBottom) {
    clk::ManualClockScope clock;
    KRSpeechController controller;
    controller.view();
    ASSERT_NE(controller.speechView(), nullptr);
    EXPECT_EQ(controller.speechView()->frame(), QRectF(0, 667 - 216, 375, 216));
    EXPECT_FALSE(controller.speechView()->isWaveRunning());
    speech::Recognizer::shared()->reset();
}

}  // namespace
