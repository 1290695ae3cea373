#pragma once

#include "Error.h"
#include "Transport.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>
#include <functional>

namespace http {

// Posts requests and hands back parsed JSON replies. Each call reports exactly once, on the
// main loop and never inside the call: the reply (an object or an array) or an error. A
// call that outlives the time-out (on the clock layer) is cut off and reported as one. When
// the application object is about to go, calls under way are dropped without a report and the
// network is let go; calls from then on send nothing and report nothing.
class Client : public QObject {
    Q_OBJECT
public:
    using JsonHandler = std::function<void(const QJsonValue& reply, const Error& error)>;

    explicit Client(QObject* parent = nullptr);

    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    int timeoutMs() const { return timeoutMs_; }

    // One file of a multipart form.
    struct FilePart {
        QString name;  // the form field
        QString fileName;
        QString contentType;  // e.g. "image/jpeg"
        QByteArray data;
    };
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    // POSTs body as JSON. When context is given and destroyed first, nothing is reported.
    void postJson(const QUrl& url, const QJsonObject& body, QObject* context, JsonHandler handler);
    // POSTs the files as multipart form data, with extra header fields; the reply is read as
    // JSON like any other.
    void postMultipart(const QUrl& url, const QList<FilePart>& parts, const Headers& headers,
                       QObject* context, JsonHandler handler);

private:
    // Posts a prepared body and reports its finished reply once (shared by every kind of body
    // the client posts).
    void send(const QUrl& url, const Headers& headers, const QByteArray& body, QObject* context,
              JsonHandler handler);

    Access access_{this};
    int timeoutMs_ = 20000;
};

}  // namespace http
