#pragma once

#include "Core/WeakDelegate.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace clk {
class Timer;
}

// Speech to text. No recogniser of spoken words runs on this machine, so the shared
// recogniser hears what a test or a demo put in its script: each listening run takes the
// next scripted entry and reports it through the same callbacks, on the clock layer's time,
// that a live recogniser would use.
namespace speech {

// Parameter keys the recogniser understands. Values are texts; an empty value removes the
// key.
namespace param {
inline const QString domain = QStringLiteral("domain");
inline const QString speechTimeout = QStringLiteral("speechTimeout");    // ms of listening
inline const QString endSilence = QStringLiteral("endSilence");          // ms ending speech
inline const QString beginSilence = QStringLiteral("beginSilence");      // ms before speech
inline const QString networkTimeout = QStringLiteral("networkTimeout");  // ms
inline const QString sampleRate = QStringLiteral("sampleRate");
inline const QString language = QStringLiteral("language");
inline const QString accent = QStringLiteral("accent");
inline const QString punctuation = QStringLiteral("punctuation");  // "1" on, "0" off
inline const QString audioSource = QStringLiteral("audioSource");  // "1" the microphone
inline const QString resultType = QStringLiteral("resultType");    // "json"
inline const QString audioFile = QStringLiteral("audioFile");      // where the run is kept
}  // namespace param

// Error codes of a listening run. A run always ends with exactly one error callback; code
// 0 means it ended normally.
enum ErrorCode : int {
    Finished = 0,
    NoSpeech = 10,       // nothing was said within the begin-of-speech silence
    NotSetUp = 11,       // set-up without an application id
    ScriptedError = 12,  // the default code of a scripted failure
    NoMicrophone = 13,   // the microphone is missing or its use was refused
};

struct Error {
    int code = Finished;
    QString description;
};

class Recognizer;

// Callbacks of one listening run, all on the main loop. Every one is optional.
class RecognizerDelegate {
public:
    virtual ~RecognizerDelegate() = default;
    // One piece of the result as JSON text: {"ws":[{"cw":[{"w":"..."}]}, ...]}; the words
    // "w" of every candidate list "cw" of every word slot "ws" in order make up the text.
    // The last piece of a run carries isLast.
    virtual void onResults(const QString& json, bool isLast) {
        Q_UNUSED(json);
        Q_UNUSED(isLast);
    }
    virtual void onVolumeChanged(int level) { Q_UNUSED(level); }
    virtual void onBeginOfSpeech() {}
    virtual void onEndOfSpeech() {}
    virtual void onError(const Error& error) { Q_UNUSED(error); }
    virtual void onCancel() {}
};

// Sets the facility up from key-value texts ("appid=...", several joined by ","). Without
// an application id every listening run is refused. False when the text names none.
bool setUp(const QString& params);
// The application id in use, empty before set-up.
QString appId();

class Recognizer : public QObject {
    Q_OBJECT
public:
    // Timing of a scripted run, in ms of clock time.
    static constexpr int kBeginDelayMs = 300;       // start -> begin of speech
    static constexpr int kSegmentMs = 400;          // one spoken segment
    static constexpr int kDefaultSilenceMs = 3000;  // end and begin silence when unset
    static constexpr int kDefaultTimeoutMs = 60000;

    // The one recogniser of the process.
    static Recognizer* shared();

    explicit Recognizer(QObject* parent = nullptr);
    ~Recognizer() override;

    void setDelegate(RecognizerDelegate* delegate) { delegate_.reset(delegate); }
    RecognizerDelegate* delegate() const { return delegate_.get(); }

    bool setParameter(const QString& value, const QString& key);
    QString parameter(const QString& key) const { return params_.value(key); }
    const QHash<QString, QString>& parameters() const { return params_; }
    void clearParameters() { params_.clear(); }

    // Starts one listening run. False, with no callback, while a run is going or when the
    // facility has no application id.
    bool startListening();
    // Stops taking audio: the rest of the scripted speech is not heard and the run ends
    // normally (end of speech, the last result, error 0).
    void stopListening();
    // Drops the run at once; onCancel is the only callback that follows.
    void cancel();
    bool isListening() const { return listening_; }

    // The script. Each run takes one entry: a spoken text, whose segments (split at white
    // space) arrive one result each, or a failure. An empty script makes a silent run that
    // ends with NoSpeech once the begin-of-speech silence has passed.
    void enqueueSpeech(const QString& text);
    void enqueueFailure(int code = ScriptedError, const QString& description = QString());
    int scriptLength() const { return static_cast<int>(script_.size()); }
    int runsStarted() const { return runsStarted_; }

    // Back to a fresh recogniser: no run, no delegate, no parameters, no script.
    void reset();

    // The JSON text of one result made of the given words.
    static QString resultJson(const QStringList& words);

private:
    enum class Step { Begin, Segment, End, Fail };
    struct Event {
        qint64 atMs;  // from the start of the run
        Step step;
        QString text;
        int code = Finished;
    };
    struct Entry {
        QString text;
        bool fails = false;
        int code = Finished;
        QString description;
    };

    int msParameter(const QString& key, int fallback) const;
    void plan(const Entry& entry);
    void planEnding(qint64 atMs);
    void armNext();
    void fire();
    void finish(const Error& error);
    void stopRun();

    core::WeakDelegate<RecognizerDelegate> delegate_;
    QHash<QString, QString> params_;
    std::deque<Entry> script_;
    std::vector<Event> events_;
    size_t next_ = 0;
    qint64 runStartMs_ = 0;  // on the monotonic reading
    bool listening_ = false;
    bool spoke_ = false;
    int runsStarted_ = 0;
    QString failDescription_;
    clk::Timer* timer_;
};

}  // namespace speech
