#include "Client.h"

#include "Clock/Timer.h"
#include "Core/ApplicationEnd.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUuid>
#include <memory>

namespace http {

namespace {

void deliverReply(const Transport& transport, QIODevice* reply,
                  const Client::JsonHandler& handler) {
    const int status = transport.status(reply);
    if (status == 0) {
        handler(QJsonValue(),
                {QStringLiteral("http.transport"), transport.error(reply), reply->errorString()});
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

Client::Client(QObject* parent) : QObject(parent) {
    core::atApplicationEnd(this, [this] { access_.end(); });
}

void Client::postJson(const QUrl& url, const QJsonObject& body, QObject* context,
                      JsonHandler handler) {
    send(url, {{"Content-Type", "application/json"}, {"Accept", "application/json"}},
         QJsonDocument(body).toJson(QJsonDocument::Compact), context, std::move(handler));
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

    Headers all{{"Content-Type", "multipart/form-data; boundary=" + boundary},
                {"Accept", "application/json"}};
    all += headers;
    send(url, all, body, context, std::move(handler));
}

void Client::send(const QUrl& url, const Headers& headers, const QByteArray& body, QObject* context,
                  JsonHandler handler) {
    if (access_.ended()) {
        return;
    }
    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    auto report = [hasContext, guard, handler = std::move(handler)](const QJsonValue& value,
                                                                    const Error& error) {
        if (!hasContext || guard) {
            handler(value, error);
        }
    };
    QIODevice* reply = access_.send("POST", url, headers, body);
    if (!reply) {
        QMetaObject::invokeMethod(
            this,
            [report] {
                report(QJsonValue(), {QStringLiteral("http.transport"), -1,
                                      QStringLiteral("the network library is missing")});
            },
            Qt::QueuedConnection);
        return;
    }
    const Transport* transport = http::transport();
    auto* timer = new clk::Timer(reply);
    timer->setSingleShot(true);
    // Whichever comes first, the reply or the time-out, reports; the other is cut off. The
    // abort itself finishes the reply, which is no answer. The reply's signals stay connected
    // through the abort: the network library hears of it by them, and only then lets the
    // connection go (one left taken per time-out, the library's few connections to a host
    // that never answers would all end up taken, and nothing more would go out to it).
    auto timedOut = std::make_shared<bool>(false);
    connect(timer, &clk::Timer::timeout, reply, [transport, reply, report, timedOut] {
        *timedOut = true;
        transport->abort(reply);
        reply->deleteLater();
        report(QJsonValue(), {QStringLiteral("http.timeout"), 0, QStringLiteral("timed out")});
    });
    transport->whenFinished(reply, reply, [transport, reply, timer, report, timedOut] {
        if (*timedOut) {
            return;
        }
        timer->stop();
        reply->disconnect();
        reply->deleteLater();
        deliverReply(*transport, reply, report);
    });
    timer->start(timeoutMs_);
}

}  // namespace http
