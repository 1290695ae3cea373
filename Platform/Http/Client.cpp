#include "Client.h"

#include "Clock/Timer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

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

}  // namespace

Client::Client(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

void Client::postJson(const QUrl& url, const QJsonObject& body, QObject* context,
                      JsonHandler handler) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    send(request, QJsonDocument(body).toJson(QJsonDocument::Compact), context, std::move(handler));
}

void Client::send(const QNetworkRequest& request, const QByteArray& body, QObject* context,
                  JsonHandler handler) {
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
