#pragma once

#include "Core/WeakDelegate.h"
#include "Speech/Recognizer.h"
#include "UI/Views/View.h"

#include <QPointer>
#include <QVector>

namespace ui {
class Button;
class Label;
class ShownTimer;
}  // namespace ui

class KRSpeechToTextViewDelegate {
public:
    virtual ~KRSpeechToTextViewDelegate() = default;
    virtual void KRSTTVD_speechFinishedToText(const QString& text) { Q_UNUSED(text); }
    virtual void KRSTTVD_speechDidCompleted() {}
};

// The speech input strip: a moving white wave and a "完成" button. While active it listens
// run after run through the shared recogniser and hands every recognised text to its
// delegate (held weakly). Its owner places it, starts it as it comes into view and stops it
// as it leaves. A run ended by anything but a normal end or a silence before speech leaves the
// panel not listening: its wave stops and it says so until it is started again.
class KRSpeechToTextView : public ui::View, public speech::RecognizerDelegate {
    Q_OBJECT
public:
    static constexpr int kWaveMs = 300;
    static constexpr int kBarStep = 4;
    static constexpr int kMaxBarHeight = 19;

    explicit KRSpeechToTextView(const QRectF& frame);
    ~KRSpeechToTextView() override;

    void startTimerAnimation();
    void stopTimerAnimation();
    void startSpeechRecognizer();
    void stopSpeechRecognizer();
    void cancelSpeechRecognizer();
    void onClickRecognizingSpeech();

    void setSpeechToTextViewDelegate(KRSpeechToTextViewDelegate* delegate) {
        delegate_.reset(delegate);
    }
    KRSpeechToTextViewDelegate* speechToTextViewDelegate() const { return delegate_.get(); }
    speech::Recognizer* speechRecognizer() const { return speechRecognizer_; }
    ui::Button* completeBtn() const { return completeBtn_; }
    const QVector<int>& pointArray() const { return pointArray_; }
    bool isWaveRunning() const;

    void onResults(const QString& json, bool isLast) override;
    void onVolumeChanged(int level) override;
    void onBeginOfSpeech() override;
    void onEndOfSpeech() override;
    void onError(const speech::Error& error) override;
    void onCancel() override;

    // The plain text of a result: every "w" of every "cw" of every "ws", in order.
    static QString textOfResult(const QString& json);

protected:
    void draw(QPainter& painter) override;

private:
    void initializeRecognizer();
    void wave();

    // The wave stops and the panel says it no longer listens.
    void showStopped();

    QPointer<speech::Recognizer> speechRecognizer_;
    core::WeakDelegate<KRSpeechToTextViewDelegate> delegate_;
    ui::Button* completeBtn_;
    ui::Label* stoppedLabel_;
    QVector<int> pointArray_;
    // The wave moves only while the panel shows.
    ui::ShownTimer* waveTimer_ = nullptr;
};
