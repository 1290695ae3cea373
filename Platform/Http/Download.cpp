#include "Download.h"

#include "Clock/Timer.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace http {

namespace {

bool isSuccessStatus(int status) {
    return status >= 200 && status <= 299;
}

}  // namespace

Download::Download(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)), timer_(new clk::Timer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &clk::Timer::timeout, this, &Download::onTimeout);
}

Download::~Download() {
    cancel();
}

QString Download::fileNameOnly(const QString& name) {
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

void Download::start(const QUrl& url, const QString& folder, const QString& fileName) {
    cancel();
    running_ = true;
    received_ = 0;
    const QString name = fileNameOnly(fileName);
    filePath_ = name.isEmpty() ? QString() : QDir(folder).filePath(name);
    if (!isFetchable(url)) {
        finishLater({QStringLiteral("http.scheme"), 0,
                     QStringLiteral("only http and https addresses are fetched")});
        return;
    }
    if (name.isEmpty()) {
        finishLater({QStringLiteral("http.file"), 0, QStringLiteral("no usable file name")});
        return;
    }
    QDir().mkpath(folder);
    file_ = std::make_unique<QSaveFile>(filePath_);
    if (!file_->open(QIODevice::WriteOnly)) {
        finishLater(
            {QStringLiteral("http.file"), static_cast<int>(file_->error()), file_->errorString()});
        return;
    }
    reply_ = network_->get(QNetworkRequest(url));
    connect(reply_, &QNetworkReply::readyRead, this, &Download::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &Download::onReplyFinished);
    timer_->start(timeoutMs_);
}

void Download::cancel() {
    ++generation_;
    running_ = false;
    timer_->stop();
    dropReply();
    if (file_) {
        file_->cancelWriting();
        file_.reset();
    }
}

void Download::onReadyRead() {
    const qint64 before = received_;
    if (!writeAvailable()) {
        finish(
            {QStringLiteral("http.file"), static_cast<int>(file_->error()), file_->errorString()});
        return;
    }
    if (received_ == before) {
        return;
    }
    timer_->start(timeoutMs_);  // the server is still sending
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    emit progress(received_, length.isValid() ? length.toLongLong() : -1);
}

// Writes what the reply holds to the file; an error page is read and dropped, never saved.
bool Download::writeAvailable() {
    const QByteArray chunk = reply_->readAll();
    if (!isSuccessStatus(reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt())) {
        return true;
    }
    if (file_->write(chunk) != chunk.size()) {
        return false;
    }
    received_ += chunk.size();
    return true;
}

void Download::onReplyFinished() {
    QNetworkReply* reply = reply_;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0 || (isSuccessStatus(status) && reply->error() != QNetworkReply::NoError)) {
        // Not reached, or cut off halfway through the body.
        finish({QStringLiteral("http.transport"), static_cast<int>(reply->error()),
                reply->errorString()});
        return;
    }
    if (!isSuccessStatus(status)) {
        finish(
            {QStringLiteral("http.status"), status, QStringLiteral("HTTP status %1").arg(status)});
        return;
    }
    if (!writeAvailable() || !file_->commit()) {
        finish(
            {QStringLiteral("http.file"), static_cast<int>(file_->error()), file_->errorString()});
        return;
    }
    file_.reset();
    finish(Error{});
}

void Download::onTimeout() {
    finish({QStringLiteral("http.timeout"), 0, QStringLiteral("timed out")});
}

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
    emit finished(error);
}

void Download::dropReply() {
    if (QNetworkReply* reply = reply_) {
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

}  // namespace http
