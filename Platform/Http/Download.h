#pragma once

#include "Error.h"
#include "Transport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QFileDevice;
class QIODevice;

namespace clk {
class Timer;
}

namespace http {

// Fetches one http or https address with GET into a file of a given folder. The bytes go to a
// temporary file beside the target, so the file appears whole or not at all, and a file of
// the same name is replaced only by a download that succeeded. Each start reports finished
// exactly once, on the main loop and never inside the call, unless cancel() comes first. A
// download that receives nothing for the time-out (on the clock layer) is cut off. When the
// application object is about to go, a download under way is cancelled and the network let go;
// a start from then on does nothing at all.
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
    // The name a response suggests for its body: the file name its Content-Disposition gives
    // (empty ones included), else the last component of the address's path. Not yet safe.
    static QString suggestedFileName(const QByteArray& contentDisposition, const QUrl& url);

    // Turns the suggested name into the name to write, once the response has told it.
    using Destination = std::function<QString(const QString& suggestedName)>;

    // Fetches url into folder under fileNameOnly(fileName), creating the folder when needed.
    // A download still running is cancelled first.
    void start(const QUrl& url, const QString& folder, const QString& fileName);
    // Fetches url into folder under fileNameOnly(destination(suggested name)), asked when the
    // response's headers are in. The file never replaces one already in the folder: a taken
    // name is numbered ("x-2.wav", "x-3.wav", ...) at the moment the file is put in place.
    void startSuggested(const QUrl& url, const QString& folder, Destination destination);
    // Stops without a report and leaves nothing behind in the folder.
    void cancel();

    bool isRunning() const { return running_; }
    // Where the file went or goes; empty when the name was unusable or is not known yet.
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
    bool begin(const QUrl& url, const QString& folder);
    void fetch(const QUrl& url);
    bool openSuggestedFile();
    bool putInPlace();
    void fail(const QString& domain);
    void endWithApplication();

    Access access_{this};
    clk::Timer* timer_;
    int timeoutMs_ = 20000;
    QPointer<QIODevice> reply_;
    // A QSaveFile that replaces its target, or, for a suggested name, a temporary file that
    // takes a free name when it is put in place.
    std::unique_ptr<QFileDevice> file_;
    QString folder_;
    Destination destination_;
    QString filePath_;
    qint64 received_ = 0;
    bool running_ = false;
    // Tells a report queued for an earlier start (or one cancelled since) from the current.
    quint64 generation_ = 0;
};

}  // namespace http
