#pragma once

#include "Error.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace clk {
class Timer;
}

namespace http {

// Fetches one http or https address with GET into a file of a given folder. The bytes go to a
// temporary file beside the target, so the file appears whole or not at all, and a file of
// the same name is replaced only by a download that succeeded. Each start reports finished
// exactly once, on the main loop and never inside the call, unless cancel() comes first. A
// download that receives nothing for the time-out (on the clock layer) is cut off.
//
// Error domains besides the client's: "http.scheme" (the address is not http or https;
// nothing was fetched) and "http.file" (no usable file name, or the file could not be
// written).
class Download : public QObject {
    Q_OBJECT
public:
    explicit Download(QObject* parent = nullptr);
    ~Download() override;

    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    int timeoutMs() const { return timeoutMs_; }

    // The last component of a name (what follows its last '/' or '\'), or an empty text when
    // that is empty, "." or "..": a name that came from elsewhere never leads out of its
    // folder.
    static QString fileNameOnly(const QString& name);
    static bool isFetchable(const QUrl& url);

    // Fetches url into folder under fileNameOnly(fileName), creating the folder when needed.
    // A download still running is cancelled first.
    void start(const QUrl& url, const QString& folder, const QString& fileName);
    // Stops without a report and leaves nothing behind in the folder.
    void cancel();

    bool isRunning() const { return running_; }
    // Where the file goes; empty when the name was unusable.
    QString filePath() const { return filePath_; }
    qint64 bytesReceived() const { return received_; }

signals:
    // Bytes written so far, and the announced size or -1 when the server named none.
    void progress(qint64 received, qint64 total);
    // A null error once the file is in place.
    void finished(const http::Error& error);

private:
    void onReadyRead();
    void onReplyFinished();
    void onTimeout();
    void finishLater(const Error& error);
    void finish(const Error& error);
    void dropReply();
    bool writeAvailable();

    QNetworkAccessManager* network_;
    clk::Timer* timer_;
    int timeoutMs_ = 20000;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QSaveFile> file_;
    QString filePath_;
    qint64 received_ = 0;
    bool running_ = false;
    // Tells a report queued for an earlier start (or one cancelled since) from the current.
    quint64 generation_ = 0;
};

}  // namespace http
