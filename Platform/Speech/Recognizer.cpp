/*
 * Plays scripted speech back as listening runs on the clock layer's timer. startListening takes
 * one script entry, plan turns it into events timed from the start of the run, and then armNext
 * and fire alternate: one waits for the next event, the other reports it to the delegate. A run
 * ends through stopRun, which empties the plan before the delegate hears of the end. The
 * application id is shared by the whole process and is not touched by reset().
 */
#include "Recognizer.h"

#include "Clock/Clock.h"
#include "Clock/Timer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace speech {

namespace {

QString& storedAppId() {
    static QString id;
    return id;
}

}  // namespace

bool setUp(const QString& params) {
    QString id;
    for (const QString& pair : params.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        // Pairs without "=" or with nothing before it are skipped, and the last appid wins: "x=1,
        // appid = abc" gives "abc".
        if (eq > 0 && pair.left(eq).trimmed() == QLatin1String("appid")) {
            id = pair.mid(eq + 1).trimmed();
        }
    }
    // Stored even when empty, so a set-up without an id also takes away an earlier one.
    storedAppId() = id;
    return !id.isEmpty();
}

QString appId() {
    return storedAppId();
}

Recognizer* Recognizer::shared() {
    // Created at first use and never deleted, so it does not take part in the teardown at exit.
    static Recognizer* recognizer = new Recognizer();
    return recognizer;
}

Recognizer::Recognizer(QObject* parent) : QObject(parent), timer_(new clk::Timer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &clk::Timer::timeout, this, &Recognizer::fire);
}

Recognizer::~Recognizer() = default;

// The value comes before the key. Removing a timing key brings back its default through
// msParameter.
bool Recognizer::setParameter(const QString& value, const QString& key) {
    if (key.isEmpty()) {
        return false;
    }
    if (value.isEmpty()) {
        params_.remove(key);
    } else {
        params_.insert(key, value);
    }
    return true;
}

int Recognizer::msParameter(const QString& key, int fallback) const {
    bool ok = false;
    const int ms = params_.value(key).toInt(&ok);
    // A missing key, "abc", "0" and "-5" all give the fallback.
    return ok && ms > 0 ? ms : fallback;
}

bool Recognizer::startListening() {
    if (listening_ || appId().isEmpty()) {
        return false;
    }
    listening_ = true;
    spoke_ = false;
    // The count doubles as the identity of the run, which fire compares after each callback.
    ++runsStarted_;
    runStartMs_ = clk::monotonicMs();
    // With no script left the entry stays empty, and plan makes a silent run of it.
    Entry entry;
    if (!script_.empty()) {
        entry = script_.front();
        script_.pop_front();
    }
    plan(entry);
    armNext();
    return true;
}

void Recognizer::plan(const Entry& entry) {
    events_.clear();
    next_ = 0;
    if (entry.fails) {
        failDescription_ = entry.description;
        // Speech begins at 300 ms and the failure follows at 700.
        events_.push_back({kBeginDelayMs, Step::Begin, {}});
        events_.push_back({kBeginDelayMs + kSegmentMs, Step::Fail, {}, entry.code});
        return;
    }
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const QStringList segments = entry.text.split(space, Qt::SkipEmptyParts);
    if (segments.isEmpty()) {
        failDescription_ = QStringLiteral("未检测到语音");
        // No Begin is planned, so a silent run reports nothing but the error.
        events_.push_back(
            {msParameter(param::beginSilence, kDefaultSilenceMs), Step::Fail, {}, NoSpeech});
        return;
    }
    const int timeout = msParameter(param::speechTimeout, kDefaultTimeoutMs);
    events_.push_back({kBeginDelayMs, Step::Begin, {}});
    qint64 at = kBeginDelayMs;
    // "a b" with the defaults gives segments at 700 and 1100 ms and the end at 1100 + 3000 = 4100.
    // With a speechTimeout of 1000 the second segment falls at or past the limit: it is dropped
    // and the run ends at 1000.
    for (const QString& segment : segments) {
        at += kSegmentMs;
        if (at >= timeout) {
            planEnding(timeout);
            return;
        }
        events_.push_back({at, Step::Segment, segment});
    }
    planEnding(std::min<qint64>(at + msParameter(param::endSilence, kDefaultSilenceMs), timeout));
}

void Recognizer::planEnding(qint64 atMs) {
    events_.push_back({atMs, Step::End, {}});
}

void Recognizer::armNext() {
    if (next_ >= events_.size()) {
        return;
    }
    // Counted from the start of the run, so a timer that fires late does not push back the events
    // after it; one already overdue gets a wait of 0.
    const qint64 due = runStartMs_ + events_[next_].atMs;
    timer_->start(static_cast<int>(std::max<qint64>(0, due - clk::monotonicMs())));
}

void Recognizer::fire() {
    if (!listening_ || next_ >= events_.size()) {
        return;
    }
    // Copied, and next_ moved on, before any callback, since a callback may clear or replace
    // events_.
    const Event event = events_[next_++];
    const int run = runsStarted_;
    // A callback may cancel, stop or restart; what follows belongs to this run only.
    auto stillThisRun = [&] { return listening_ && run == runsStarted_; };
    switch (event.step) {
        case Step::Begin:
            spoke_ = true;
            if (auto* d = delegate_.get()) {
                d->onBeginOfSpeech();
            }
            break;
        case Step::Segment:
            if (auto* d = delegate_.get()) {
                // Four per character, capped at 30: three characters give 12, eight give 30.
                d->onVolumeChanged(std::min<int>(30, 4 * static_cast<int>(event.text.size())));
            }
            if (stillThisRun()) {
                if (auto* d = delegate_.get()) {
                    // Splitting at the empty string gives single characters plus empty ends, which
                    // are skipped; each character becomes a word slot of its own.
                    d->onResults(resultJson(event.text.split(QString(), Qt::SkipEmptyParts)),
                                 false);
                }
            }
            break;
        case Step::End:
            // A run stopped before its Begin event has no speech to end.
            if (spoke_) {
                if (auto* d = delegate_.get()) {
                    d->onEndOfSpeech();
                }
            }
            if (stillThisRun()) {
                // The last piece carries the full stop or no words at all, as the segments were
                // reported before.
                const QStringList last = parameter(param::punctuation) == QLatin1String("1")
                                             ? QStringList{QStringLiteral("。")}
                                             : QStringList{};
                if (auto* d = delegate_.get()) {
                    d->onResults(resultJson(last), true);
                }
            }
            if (stillThisRun()) {
                finish({Finished, QString()});
            }
            return;
        case Step::Fail:
            // The description is copied into the error, so a new run started from onError cannot
            // change it.
            finish({event.code, failDescription_});
            return;
    }
    if (stillThisRun()) {
        armNext();
    }
}

void Recognizer::finish(const Error& error) {
    // Stopped first, so that onError may start the next run; startListening refuses while
    // listening_ is set.
    stopRun();
    if (auto* d = delegate_.get()) {
        d->onError(error);
    }
}

void Recognizer::stopRun() {
    listening_ = false;
    timer_->stop();
    events_.clear();
    next_ = 0;
}

void Recognizer::stopListening() {
    if (!listening_) {
        return;
    }
    // What was said so far has been reported; the run ends as if the speaker fell silent.
    events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end());
    // Due now, so the wait is 0 and the callbacks come from the timer, not from inside this call.
    // Events already fired stay in the list, which keeps next_ pointing at this one.
    events_.push_back({clk::monotonicMs() - runStartMs_, Step::End, {}});
    armNext();
}

void Recognizer::cancel() {
    if (!listening_) {
        return;
    }
    // As in finish, the run is over before the callback, which may start another.
    stopRun();
    if (auto* d = delegate_.get()) {
        d->onCancel();
    }
}

void Recognizer::enqueueSpeech(const QString& text) {
    script_.push_back({text, false, Finished, {}});
}

void Recognizer::enqueueFailure(int code, const QString& description) {
    script_.push_back({QString(), true, code, description});
}

// Ends a run without any callback. runsStarted_ keeps counting.
void Recognizer::reset() {
    stopRun();
    delegate_.reset();
    params_.clear();
    script_.clear();
}

// One slot with one candidate for each word: "a" and "b" give
// {"ws":[{"cw":[{"w":"a"}]},{"cw":[{"w":"b"}]}]}, and an empty list gives {"ws":[]}.
QString Recognizer::resultJson(const QStringList& words) {
    QJsonArray wordSlots;
    for (const QString& word : words) {
        wordSlots.append(QJsonObject{{"cw", QJsonArray{QJsonObject{{"w", word}}}}});
    }
    return QString::fromUtf8(
        QJsonDocument(QJsonObject{{"ws", wordSlots}}).toJson(QJsonDocument::Compact));
}

}  // namespace speech
