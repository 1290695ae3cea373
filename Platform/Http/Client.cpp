#include "Client.h"

#include "Clock/Timer.h"
#include "Core/ApplicationEnd.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUuid>

namespace http {

namespace {

void deliverReply(QNetworkReply* reply, const Client::JsonHandler& handler) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0) {
        handler(QJsonValue(), {QStringLiteral("http.transport"), static_cast<int>(reply->error()),
                               reply->errorString()});
        return;
    }
    if (status < 200 || status > 299) {
        handler(QJsonValue(), {QStringLiteral("http.status"), status,
                               QStringLiteral("HTTP status %1").arg(status)});
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        handler(QJsonValue(), {QStringLiteral("http.json"), static_cast<int>(parseError.error),
                               QStringLiteral("reply is not JSON")});
        return;
    }
    handler(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()),
            Error{});
}

// A file name inside a quoted header parameter: quotes and line breaks percent-encoded, as
// browsers send them, so a name can never end the parameter or the header early.
QByteArray quotedFileName(const QString& fileName) {
    QByteArray out;
    for (const char c : fileName.toUtf8()) {
        switch (c) {
            case '"':
                out += "%22";
                break;
            case '\r':
                out += "%0D";
                break;
            case '\n':
                out += "%0A";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

Client::Client(QObject* parent)
    : QObject(parent),
      network_(core::applicationEnded() ? nullptr : new QNetworkAccessManager(this)) {
    core::atApplicationEnd(this, [this] { endWithApplication(); });
}

void Client::endWithApplication() {
    if (!network_) {
        return;
    }
    const auto replies = network_->findChildren<QNetworkReply*>();
    for (QNetworkReply* reply : replies) {
        reply->disconnect();
        reply->abort();
    }
    delete std::exchange(network_, nullptr);
}

void Client::postJson(const QUrl& url, const QJsonObject& body, QObject* context,
                      JsonHandler handler) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    send(request, QJsonDocument(body).toJson(QJsonDocument::Compact), context, std::move(handler));
}

void Client::postMultipart(const QUrl& url, const QList<FilePart>& parts, const Headers& headers,
                           QObject* context, JsonHandler handler) {
    const QByteArray boundary = "----kr" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray body;
    for (const FilePart& part : parts) {
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + quotedFileName(part.name) +
                "\"; filename=\"" + quotedFileName(part.fileName) + "\"\r\n";
        body += "Content-Type: " + part.contentType.toLatin1() + "\r\n\r\n";
        body += part.data + "\r\n";
    }
    body += "--" + boundary + "--\r\n";

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=" + boundary));
    request.setRawHeader("Accept", "application/json");
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    send(request, body, context, std::move(handler));
}

void Client::send(const QNetworkRequest& request, const QByteArray& body, QObject* context,
                  JsonHandler handler) {
    if (!network_) {
        return;
    }
    QNetworkReply* reply = network_->post(request, body);
    auto* timer = new clk::Timer(reply);
    timer->setSingleShot(true);
    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    auto report = [hasContext, guard, handler = std::move(handler)](const QJsonValue& value,
                                                                    const Error& error) {
        if (!hasContext || guard) {
            handler(value, error);
        }
    };
    // Whichever comes first, the reply or the time-out, reports; the other is cut off.
    connect(timer, &clk::Timer::timeout, reply, [reply, report] {
        reply->disconnect();
        reply->abort();
        reply->deleteLater();
        report(QJsonValue(), {QStringLiteral("http.timeout"), 0, QStringLiteral("timed out")});
    });
    connect(reply, &QNetworkReply::finished, reply, [reply, timer, report] {
        timer->stop();
        reply->disconnect();
        reply->deleteLater();
        deliverReply(reply, report);
    });
    timer->start(timeoutMs_);
}

}  // namespace http
