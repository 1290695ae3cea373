/*
 * Fetches one http or https address at a time into a folder and reports the outcome through a
 * signal. A start with a given name opens its file at once, while a suggested start waits for the
 * response headers and collects the body in a temporary file. Arriving data is appended as it
 * comes, and the file takes its final name only after the whole body arrived with a success
 * status. Every outcome passes through finish(), which clears the state by way of cancel() before
 * it emits, whereas cancel() alone ends a download silently.
 */
#include "Download.h"

#include "Clock/Timer.h"
#include "Core/ApplicationEnd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QTemporaryFile>
#include <optional>

namespace http {

namespace httpdownload {

bool isSuccessStatus(int status) {
    return status >= 200 && status <= 299;
}

// The value of one parameter of a header such as "attachment; filename=\"a.wav\"": a quoted
// string (with its escapes undone) or a token; nullopt when the parameter is absent.
std::optional<QString> headerParameter(const QByteArray& header, const QByteArray& name) {
    // Cuts the header at semicolons outside quotes, so in attachment; filename="a;b.wav" the
    // second part keeps its semicolon. A quote after a backslash does not end the quoted text.
    qsizetype at = 0;
    while (at < header.size()) {
        qsizetype end = at;
        bool quoted = false;
        for (; end < header.size(); ++end) {
            const char c = header[end];
            if (c == '"' && (end == 0 || header[end - 1] != '\\')) {
                quoted = !quoted;
            } else if (c == ';' && !quoted) {
                break;
            }
        }
        const QByteArray part = header.mid(at, end - at).trimmed();
        at = end + 1;
        const qsizetype eq = part.indexOf('=');
        // The header's side is lowered but name is not, so callers pass lower case. The whole key
        // is compared, which keeps filename and filename* apart; the first match wins.
        if (eq < 0 || part.left(eq).trimmed().toLower() != name) {
            continue;
        }
        QByteArray value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
            QByteArray unescaped;
            for (qsizetype i = 1; i + 1 < value.size(); ++i) {
                // The bound keeps the closing quote out of the value: a backslash directly before
                // it is copied as it stands.
                if (value[i] == '\\' && i + 2 < value.size()) {
                    ++i;
                }
                unescaped.append(value[i]);
            }
            value = unescaped;
        }
        return QString::fromUtf8(value);
    }
    return std::nullopt;
}

// The number goes before the last extension: a.wav with 2 becomes a-2.wav, and a.tar.gz becomes
// a.tar-2.gz. A name whose only dot comes first, such as .profile, counts as having no extension
// and becomes .profile-2. Numbers below 2 leave the name alone.
QString numbered(const QString& name, int n) {
    if (n < 2) {
        return name;
    }
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0) {
        return QStringLiteral("%1-%2").arg(name).arg(n);
    }
    return QStringLiteral("%1-%2%3").arg(name.left(dot)).arg(n).arg(name.mid(dot));
}

constexpr int kMostNumbers = 10000;

}  // namespace httpdownload

Download::Download(QObject* parent) : QObject(parent), timer_(new clk::Timer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &clk::Timer::timeout, this, &Download::onTimeout);
    core::atApplicationEnd(this, [this] { endWithApplication(); });
}

void Download::endWithApplication() {
    // Comes before access_ ends, because dropping a running reply still calls the transport.
    cancel();
    access_.end();
}

Download::~Download() {
    cancel();
}

QString Download::fileNameOnly(const QString& name) {
    // Without a separator both searches give -1, so the cut starts at 0 and keeps the whole name.
    // A name ending in a slash comes out empty, which callers treat as unusable, just like the two
    // dot names rejected below.
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QString last = name.mid(cut + 1);
    if (last == QLatin1String(".") || last == QLatin1String("..")) {
        return QString();
    }
    return last;
}

bool Download::isFetchable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString Download::suggestedFileName(const QByteArray& contentDisposition, const QUrl& url) {
    if (const std::optional<QString> starred =
            httpdownload::headerParameter(contentDisposition, "filename*")) {
        // charset'language'percent-encoded text; only UTF-8 and ASCII are written so.
        const qsizetype quote = starred->lastIndexOf(u'\'');
        return QUrl::fromPercentEncoding(starred->mid(quote + 1).toUtf8());
    }
    if (const std::optional<QString> plain =
            httpdownload::headerParameter(contentDisposition, "filename")) {
        return *plain;
    }
    return url.fileName(QUrl::FullyDecoded);
}

// What both kinds of start share; false when the start already ended with a refusal.
bool Download::begin(const QUrl& url, const QString& folder) {
    // Silently ends whatever ran before and outdates any report it still had queued.
    cancel();
    running_ = true;
    received_ = 0;
    folder_ = folder;
    filePath_.clear();
    if (!isFetchable(url)) {
        finishLater({QStringLiteral("http.scheme"), 0,
                     QStringLiteral("only http and https addresses are fetched")});
        return false;
    }
    return true;
}

void Download::start(const QUrl& url, const QString& folder, const QString& fileName) {
    if (access_.ended()) {
        return;
    }
    const QString name = fileNameOnly(fileName);
    if (!begin(url, folder)) {
        // Set even for a refused address, since finish() keeps the path for whoever handles the
        // signal.
        filePath_ = name.isEmpty() ? QString() : QDir(folder).filePath(name);
        return;
    }
    if (name.isEmpty()) {
        finishLater({QStringLiteral("http.file"), 0, QStringLiteral("no usable file name")});
        return;
    }
    filePath_ = QDir(folder).filePath(name);
    QDir().mkpath(folder);
    // QSaveFile writes beside the target and replaces it only on commit(), so a failed download
    // leaves an existing file as it was.
    file_ = std::make_unique<QSaveFile>(filePath_);
    if (!file_->open(QIODevice::WriteOnly)) {
        finishLater(
            {QStringLiteral("http.file"), static_cast<int>(file_->error()), file_->errorString()});
        return;
    }
    fetch(url);
}

void Download::fetch(const QUrl& url) {
    reply_ = access_.send("GET", url);
    if (!reply_) {
        finishLater({QStringLiteral("http.transport"), -1,
                     QStringLiteral("the network library is missing")});
        return;
    }
    connect(reply_, &QIODevice::readyRead, this, &Download::onReadyRead);
    transport()->whenFinished(reply_, this, [this] { onReplyFinished(); });
    timer_->start(timeoutMs_);
}

void Download::startSuggested(const QUrl& url, const QString& folder, Destination destination) {
    if (access_.ended() || !begin(url, folder)) {
        return;
    }
    destination_ = std::move(destination);
    fetch(url);
}

// The response's headers are in: the name is decided now, the file takes it only at the end.
bool Download::openSuggestedFile() {
    const QString suggested =
        suggestedFileName(transport()->header(reply_, QByteArrayLiteral("Content-Disposition")),
                          transport()->url(reply_));
    // The destination's answer is reduced to a bare name too, so the file cannot land outside
    // folder_.
    const QString name = fileNameOnly(destination_ ? destination_(suggested) : suggested);
    if (name.isEmpty()) {
        return false;
    }
    filePath_ = QDir(folder_).filePath(name);
    QDir().mkpath(folder_);
    auto file = std::make_unique<QTemporaryFile>(QDir(folder_).filePath(".download-XXXXXX"));
    if (!file->open()) {
        // Kept although it did not open, so that fail() can report its error; with file_ empty,
        // fail() blames the name instead.
        file_ = std::move(file);
        return false;
    }
    file_ = std::move(file);
    return true;
}

// Takes the first free name of the numbered row: a file already there, written by anyone,
// stays as it is.
bool Download::putInPlace() {
    // The type of file_ tells the two starts apart: start() makes a QSaveFile, openSuggestedFile()
    // a QTemporaryFile.
    if (auto* save = qobject_cast<QSaveFile*>(file_.get())) {
        return save->commit();
    }
    auto* temporary = static_cast<QTemporaryFile*>(file_.get());
    if (!temporary->flush()) {
        return false;
    }
    const QString wanted = QFileInfo(filePath_).fileName();
    // With a.wav and a-2.wav already in the folder, the third round settles on a-3.wav.
    for (int n = 1; n <= httpdownload::kMostNumbers; ++n) {
        const QString candidate = QDir(folder_).filePath(httpdownload::numbered(wanted, n));
        if (QFileInfo::exists(candidate)) {
            continue;
        }
        // Refuses to replace a file that appeared since the check.
        if (QFile::rename(temporary->fileName(), candidate)) {
            // The temporary name is gone, so the object has nothing left to remove when it is
            // destroyed.
            temporary->setAutoRemove(false);
            filePath_ = candidate;
            return true;
        }
    }
    return false;
}

void Download::fail(const QString& domain) {
    if (file_) {
        finish({domain, static_cast<int>(file_->error()), file_->errorString()});
    } else {
        finish({domain, 0, QStringLiteral("no usable file name")});
    }
}

void Download::cancel() {
    // A report queued by finishLater() carries the old number and is dropped when it runs.
    ++generation_;
    running_ = false;
    timer_->stop();
    dropReply();
    if (auto* save = qobject_cast<QSaveFile*>(file_.get())) {
        save->cancelWriting();
    }
    file_.reset();  // a temporary file goes with it
    destination_ = nullptr;
}

void Download::onReadyRead() {
    const qint64 before = received_;
    if (!writeAvailable()) {
        fail(QStringLiteral("http.file"));
        return;
    }
    // Bytes of an error page are not counted, so they neither extend the time-out nor show as
    // progress.
    if (received_ == before) {
        return;
    }
    timer_->start(timeoutMs_);  // the server is still sending
    emit progress(received_, transport()->contentLength(reply_));
}

// Writes what the reply holds to the file; an error page is read and dropped, never saved.
bool Download::writeAvailable() {
    const QByteArray chunk = reply_->readAll();
    if (!httpdownload::isSuccessStatus(transport()->status(reply_))) {
        return true;
    }
    if (!file_ && !openSuggestedFile()) {
        return false;
    }
    if (file_->write(chunk) != chunk.size()) {
        return false;
    }
    received_ += chunk.size();
    return true;
}

void Download::onReplyFinished() {
    QIODevice* reply = reply_;
    const Transport* transport = http::transport();
    const int status = transport->status(reply);
    const int error = transport->error(reply);
    // An error beside a status outside 200 to 299 is left to the next check, so a 404 is reported
    // as http.status.
    if (status == 0 || (httpdownload::isSuccessStatus(status) && error != 0)) {
        // Not reached, or cut off halfway through the body.
        finish({QStringLiteral("http.transport"), error, reply->errorString()});
        return;
    }
    if (!httpdownload::isSuccessStatus(status)) {
        finish(
            {QStringLiteral("http.status"), status, QStringLiteral("HTTP status %1").arg(status)});
        return;
    }
    // Picks up the bytes not yet read. For an empty body this is also where a suggested start
    // first opens its file, which putInPlace() needs.
    if (!writeAvailable() || !putInPlace()) {
        fail(QStringLiteral("http.file"));
        return;
    }
    // Already in place, so the cancel() inside finish() must find no file to discard.
    file_.reset();
    finish(Error{});
}

void Download::onTimeout() {
    finish({QStringLiteral("http.timeout"), 0, QStringLiteral("timed out")});
}

// Reports from the event loop, so a start that fails at once has returned before the signal comes.
// If it was number 5 and another start raised generation_ to 6 meanwhile, the queued call does
// nothing.
void Download::finishLater(const Error& error) {
    QMetaObject::invokeMethod(
        this,
        [this, generation = generation_, error] {
            if (generation == generation_) {
                finish(error);
            }
        },
        Qt::QueuedConnection);
}

void Download::finish(const Error& error) {
    // Everything of this start ends here; a handler may start the next one.
    const QString path = filePath_;
    const qint64 received = received_;
    cancel();
    filePath_ = path;
    received_ = received;
    // Stays last: a handler that starts again has replaced the state by the time this returns.
    emit finished(error);
}

void Download::dropReply() {
    if (QIODevice* reply = reply_) {
        reply_ = nullptr;
        // Cuts only the connections to this object, before the abort, so that the abort's own
        // signals do not come back here as a finished download. Others stay connected, because the
        // network library needs them to let the connection go.
        reply->disconnect(this);
        transport()->abort(reply);
        // Deleted later because this can run inside one of the reply's own signals.
        reply->deleteLater();
    }
}

}  // namespace http
