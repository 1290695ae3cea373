#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

// Sharing to other apps. No other app is reachable here: the stand-in records every share
// it is asked for and answers with the outcome a test or demo configured, after the
// configured clock delay.
namespace share {

// Outcome states of one share, in the order they can arrive.
enum class State { Begin = 0, Success = 1, Fail = 2, Cancel = 3 };

// Error codes of the stand-in itself; a configured failure brings its own.
enum ErrorCode : qint64 {
    NotRegistered = 100,          // registerApp() was not called or had no key
    PlatformNotConfigured = 101,  // the platform (or its parent app) has no configuration
};

struct Error {
    qint64 code = 0;
    QString description;
};

struct Content {
    QString text;
    QString title;
    QUrl url;  // empty when there is no address
    // The picture: an address (QString), encoded image bytes (QByteArray) or an image
    // (QImage); null when there is none.
    QVariant image;
    int contentType = 0;  // 0: the platform chooses the kind of content
};

using StateHandler = std::function<void(State state, const Error& error)>;

// Registers the app with its key and the platforms it may share to. A platform whose
// number is an app (such as 997) also serves its sub-platforms (22 and 23 for 997).
void registerApp(const QString& appKey, const QList<unsigned>& platforms);
// Gives a registered platform its settings ("appId", "appSecret", ...). Never logged.
void configurePlatform(unsigned platform, const QHash<QString, QString>& settings);
bool isRegistered();
bool isConfigured(unsigned platform);

// Starts one share: Begin on the next turn of the main loop, the outcome after the
// configured delay. The handler's context ends the share early when destroyed.
void shareContent(unsigned platform, const Content& content, QObject* context,
                  StateHandler handler);

struct Outcome {
    State state = State::Success;
    Error error;      // for Fail
    int delayMs = 0;  // clock time from the share to the outcome
};
// The outcome of every later share (Success at once unless set).
void setOutcome(const Outcome& outcome);

struct Record {
    unsigned platform;
    Content content;
};
// Every share asked for since the last reset, oldest first.
const QList<Record>& records();

// Forgets registration, configuration, outcome and records.
void reset();

// The platform a sub-platform belongs to (22 and 23 belong to 997), else the number itself.
unsigned parentPlatform(unsigned platform);

}  // namespace share
