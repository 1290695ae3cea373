/*
 * Keeps a speech strip listening through a chain of recogniser runs. Starting the animation also
 * starts a run; a normal end or a silence comes back through the error callback and starts the
 * next, while another error ends the chain and swaps the wave for the failure text. Recognised
 * JSON is flattened to plain text and passed to the delegate unless it is blank or a lone full
 * stop. The recogniser is shared, so the panel claims it as delegate before a run and lets go when
 * it cancels. The wave is random and does not follow the volume heard.
 */
#include "App/KRSpeechToTextView.h"

#include "App/DictationConfig.h"
#include "Base/CustomStringUtils.h"
#include "Console/Console.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"
#include "UI/Views/ShownTimer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>

KRSpeechToTextView::KRSpeechToTextView(const QRectF& frame) : ui::View(frame) {
    setBackgroundColor(QColor(190, 194, 202));
    completeBtn_ = new ui::Button(QRectF(0, frame.height() - 36, ui::Screen::width(), 16));
    completeBtn_->setBackgroundColor(Qt::transparent);
    completeBtn_->setTitle(QStringLiteral("完成"));
    completeBtn_->setTitleColor(Qt::white);
    completeBtn_->setTitleFont(fonts::systemFont(16));
    completeBtn_->addAction(ui::ControlEvent::TouchUpInside, this,
                            [this] { onClickRecognizingSpeech(); });
    addSubview(completeBtn_);
    // Where the wave moves, in its place once listening has stopped.
    stoppedLabel_ = new ui::Label;
    stoppedLabel_->setFrame(QRectF(0, frame.height() / 2 - 10, ui::Screen::width(), 20));
    stoppedLabel_->setFont(fonts::systemFont(15));
    stoppedLabel_->setTextColor(Qt::white);
    stoppedLabel_->setTextAlignment(Qt::AlignCenter);
    stoppedLabel_->setText(QStringLiteral("语音识别出错，请稍后重试"));
    stoppedLabel_->setHidden(true);
    addSubview(stoppedLabel_);
    initializeRecognizer();
}

// Another panel may have become the shared recogniser's delegate since; its run must not be
// cancelled from here, hence the comparison with this.
KRSpeechToTextView::~KRSpeechToTextView() {
    // The recogniser outlives the panel; a run left going would call into nobody.
    if (speechRecognizer_ && speechRecognizer_->delegate() == this) {
        speechRecognizer_->cancel();
        speechRecognizer_->setDelegate(nullptr);
    }
}

void KRSpeechToTextView::initializeRecognizer() {
    namespace p = speech::param;
    if (!speechRecognizer_) {
        speechRecognizer_ = speech::Recognizer::shared();
        speechRecognizer_->clearParameters();
        speechRecognizer_->setParameter(QStringLiteral("iat"), p::domain);
    }
    speechRecognizer_->setDelegate(this);
    const DictationConfig* config = DictationConfig::sharedInstance();
    speechRecognizer_->setParameter(config->speechTimeout, p::speechTimeout);
    speechRecognizer_->setParameter(config->vadEos, p::endSilence);
    speechRecognizer_->setParameter(config->vadBos, p::beginSilence);
    speechRecognizer_->setParameter(QStringLiteral("20000"), p::networkTimeout);
    speechRecognizer_->setParameter(config->sampleRate, p::sampleRate);
    // The accent goes along with Chinese alone; for a language that is neither of the two, no
    // language is set here.
    if (config->language == DictationConfig::chinese) {
        speechRecognizer_->setParameter(config->language, p::language);
        speechRecognizer_->setParameter(config->accent, p::accent);
    } else if (config->language == DictationConfig::english) {
        speechRecognizer_->setParameter(config->language, p::language);
    }
    speechRecognizer_->setParameter(config->dot, p::punctuation);
}

void KRSpeechToTextView::startTimerAnimation() {
    stoppedLabel_->setHidden(true);
    if (!waveTimer_) {
        waveTimer_ = new ui::ShownTimer(this);
        connect(waveTimer_, &ui::ShownTimer::timeout, this, [this] { wave(); });
        waveTimer_->start(kWaveMs);
        // The first bars are there at once, not after the timer's first 300 ms.
        wave();
    }
    // This comes last because a refused start calls showStopped(), which deletes the timer and
    // shows the label; done earlier, the wave would start up over the failure text.
    startSpeechRecognizer();
}

void KRSpeechToTextView::stopTimerAnimation() {
    delete waveTimer_;
    waveTimer_ = nullptr;
    cancelSpeechRecognizer();
}

bool KRSpeechToTextView::isWaveRunning() const {
    return waveTimer_ && waveTimer_->isActive();
}

void KRSpeechToTextView::startSpeechRecognizer() {
    namespace p = speech::param;
    if (!speechRecognizer_) {
        initializeRecognizer();
    }
    // A run may still be going, as when startTimerAnimation() is called while the wave already
    // moves; it is dropped before the new one starts.
    speechRecognizer_->cancel();
    speechRecognizer_->setParameter(QStringLiteral("1"), p::audioSource);
    speechRecognizer_->setParameter(QStringLiteral("json"), p::resultType);
    speechRecognizer_->setParameter(QStringLiteral("asr.pcm"), p::audioFile);
    speechRecognizer_->setDelegate(this);
    if (!speechRecognizer_->startListening()) {
        console::log(QStringLiteral("启动失败"));
        showStopped();
    }
}

// Emptying pointArray_ before the repaint leaves draw() nothing to paint, so no frozen bars lie
// behind the text.
void KRSpeechToTextView::showStopped() {
    delete waveTimer_;
    waveTimer_ = nullptr;
    pointArray_.clear();
    update();
    stoppedLabel_->setHidden(false);
}

// Unlike a cancel this keeps the delegate, so results can still be taken in, and a Finished
// reported afterwards starts another run through onError().
void KRSpeechToTextView::stopSpeechRecognizer() {
    if (speechRecognizer_) {
        speechRecognizer_->stopListening();
    }
}

void KRSpeechToTextView::cancelSpeechRecognizer() {
    if (speechRecognizer_) {
        speechRecognizer_->cancel();
        speechRecognizer_->setDelegate(nullptr);
        speechRecognizer_->clearParameters();
    }
}

// The tap does not end listening here; that is left to the delegate.
void KRSpeechToTextView::onClickRecognizingSpeech() {
    if (KRSpeechToTextViewDelegate* delegate = delegate_.get()) {
        delegate->KRSTTVD_speechDidCompleted();
    }
}

QString KRSpeechToTextView::textOfResult(const QString& json) {
    QString text;
    // Input that is not valid JSON parses to an empty object, so the loops do nothing and the text
    // stays empty, which onResults() drops.
    const QJsonObject result = QJsonDocument::fromJson(json.toUtf8()).object();
    for (const QJsonValue& slot : result.value("ws").toArray()) {
        for (const QJsonValue& candidate : slot.toObject().value("cw").toArray()) {
            text += candidate.toObject().value("w").toString();
        }
    }
    return text;
}

// isLast is ignored: each piece is handed on as it comes, and joining pieces is up to the
// delegate. A lone full stop is dropped, but "12。" goes through with its stop.
void KRSpeechToTextView::onResults(const QString& json, bool isLast) {
    Q_UNUSED(isLast);
    const QString text = textOfResult(json);
    if (CustomStringUtils::isBlankString(text) || text == QStringLiteral("。")) {
        return;
    }
    if (KRSpeechToTextViewDelegate* delegate = delegate_.get()) {
        delegate->KRSTTVD_speechFinishedToText(text);
    }
}

void KRSpeechToTextView::onVolumeChanged(int level) {
    console::log(QStringLiteral("音量：%1").arg(level));
}

void KRSpeechToTextView::onBeginOfSpeech() {
    console::log(QStringLiteral("onBeginOfSpeech"));
}

void KRSpeechToTextView::onEndOfSpeech() {
    console::log(QStringLiteral("onEndOfSpeech"));
}

void KRSpeechToTextView::onError(const speech::Error& error) {
    console::log(QStringLiteral("发生错误：%1 %2").arg(error.code).arg(error.description));
    if (error.code == speech::Finished || error.code == speech::NoSpeech) {
        // A run that ended normally is followed at once by the next, so the panel keeps
        // listening until its owner stops it; so is one that heard nothing before its silence
        // ran out: a courier pausing before the next number is still listened to.
        startSpeechRecognizer();
        return;
    }
    // The recogniser failed or the microphone was refused: nothing listens any more, and the
    // panel must not look as if it did.
    showStopped();
}

void KRSpeechToTextView::onCancel() {
    console::log(QStringLiteral("识别取消"));
}

void KRSpeechToTextView::wave() {
    const qreal width = ui::Screen::width();
    pointArray_.clear();
    // The bars run just past the right edge: a width of 375 gives 377 / 4 = 94.25, so i goes from
    // 0 to 94 and the last bar stands at x = 376.
    for (int i = 0; i < (width + 2) / kBarStep; ++i) {
        pointArray_.append(
            static_cast<int>(QRandomGenerator::global()->bounded(kMaxBarHeight + 1)));
    }
    update();
}

void KRSpeechToTextView::draw(QPainter& painter) {
    const qreal middle = shownBounds().height() / 2;
    // Flat ends: a bar is as long as its level, and a silent one draws nothing.
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < pointArray_.size(); ++i) {
        const qreal x = kBarStep * i;
        // With the middle at 108, a level of 19 runs from 98.5 to 117.5; dividing by 2.0 keeps the
        // half that integer division would lose.
        painter.drawLine(QPointF(x, middle - pointArray_[i] / 2.0),
                         QPointF(x, middle + pointArray_[i] / 2.0));
    }
}
