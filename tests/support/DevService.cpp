/*
 * Runs the service as a node child process and drives it over HTTP. start() launches it, reads the
 * port from its standard output and writes a settings file naming that port; the methods further
 * down send requests through control() to paths under _control and unpack the JSON replies.
 * process_, port_ and stateDir_ carry the state between these steps, so start() has to succeed
 * before a control call can. A failed call reports a test failure and gives an empty object, which
 * callers turn into 0 or an empty list.
 */
#include "DevService.h"

#include "KrBuildPaths.h"

#include "Push/Push.h"
#include "Settings/Settings.h"
#include "SocketCloses.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <string>

namespace krtest {

namespace {

constexpr int kStartMs = 20000;
// Only ends a call that has already failed: a loaded machine may keep devservice from
// answering for seconds.
constexpr int kControlMs = 30000;
// The port number follows directly and a line feed ends it; start() depends on both.
const QByteArray kReadyPrefix = "devservice ready port=";

QString sourcePath(const QString& relative) {
    return QDir(QStringLiteral(KR_SOURCE_DIR)).filePath(relative);
}

}  // namespace

DevService::DevService() : network_(new QNetworkAccessManager()) {}

// The process is stopped here because nothing else owns it: process_ has no parent object.
DevService::~DevService() {
    stop();
    delete network_;
}

bool DevService::start(int port) {
    stop();
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        ADD_FAILURE() << "devservice: node is not installed (scripts/setup installs it)";
        return false;
    }
    if (!QFileInfo::exists(sourcePath(QStringLiteral("devservice/node_modules/socket.io")))) {
        ADD_FAILURE() << "devservice: packages missing (scripts/setup runs npm ci)";
        return false;
    }
    // Made once and kept over restarts, so the settings file keeps its path when the service comes
    // back.
    if (stateDir_.isEmpty()) {
        stateDir_ = tempDir();
    }
    process_ = new QProcess();
    // Its warnings go where the test's own output goes.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(node,
                    {sourcePath(QStringLiteral("devservice/server.js")), QStringLiteral("--port"),
                     QString::number(port), QStringLiteral("--exit-with-stdin"),
                     QStringLiteral("--state"), stateDir_});
    // Output may arrive in pieces, so it is gathered here and searched afresh on each pass.
    QByteArray seen;
    const bool ready = waitUntil(
        [&] {
            seen += process_->readAllStandardOutput();
            const qsizetype at = seen.indexOf(kReadyPrefix);
            // The line feed must be there too, or a port cut off halfway, 51 of 51234, would be
            // taken as whole. A process that has ended stops the wait at once instead of using up
            // kStartMs.
            return (at >= 0 && seen.indexOf('\n', at) >= 0) ||
                   process_->state() == QProcess::NotRunning;
        },
        kStartMs);
    const qsizetype at = seen.indexOf(kReadyPrefix);
    // An early exit also makes ready true, so the missing prefix is what tells it from a start.
    if (!ready || at < 0) {
        ADD_FAILURE() << "devservice did not start: " << seen.toStdString();
        stop();
        return false;
    }
    // With "devservice ready port=51234" at the start of the output, at is 0, the prefix is 22
    // long and end is 27, so the five characters 51234 are taken.
    const qsizetype end = seen.indexOf('\n', at);
    port_ = seen.mid(at + kReadyPrefix.size(), end - at - kReadyPrefix.size()).trimmed().toInt();
    return writeSettings();
}

void DevService::stop() {
    if (!process_) {
        return;
    }
    // Announced before the process goes, since its end closes the app's socket too.
    SocketCloses::expectCloseByTheService();
    if (process_->state() != QProcess::NotRunning) {
        process_->closeWriteChannel();  // it exits when its standard input ends
        // This blocks for up to 5 seconds, and up to 5 more after the kill; the process object is
        // deleted only after that.
        if (!process_->waitForFinished(5000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
    delete process_;
    process_ = nullptr;
}

bool DevService::restart() {
    // Asking for the old port rather than 0 keeps addresses the app has already read valid. The
    // second stop() inside start() finds no process and does nothing.
    const int port = port_;
    stop();
    return start(port);
}

bool DevService::isRunning() const {
    return process_ && process_->state() == QProcess::Running;
}

bool DevService::holds(const QObject* object) const {
    // Climbs from object through its parents, so a reply under network_ counts as well. A null
    // object gives false, even while process_ is null.
    for (; object; object = object->parent()) {
        if (object == process_ || object == network_) {
            return true;
        }
    }
    return false;
}

bool DevService::writeSettings() {
    QFile source(sourcePath(QStringLiteral("config/settings.json")));
    if (!source.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "devservice: cannot read config/settings.json";
        return false;
    }
    // The checked-in settings are only read; the changed copy goes to the state directory. The
    // address appears both in the service base and in the devservice entry, and both must name the
    // port just learnt.
    QJsonObject all = withServiceBase(QJsonDocument::fromJson(source.readAll()).object(),
                                      QStringLiteral("http://%1:%2/").arg(host()).arg(port_));
    QJsonObject service = all.value(QStringLiteral("devservice")).toObject();
    service[QStringLiteral("host")] = host();
    service[QStringLiteral("httpPort")] = port_;
    service[QStringLiteral("socketPort")] = port_;
    all[QStringLiteral("devservice")] = service;

    settingsFile_ = QDir(stateDir_).filePath(QStringLiteral("settings.json"));
    if (!useSettings(settingsFile_, all)) {
        ADD_FAILURE() << "devservice: cannot write " << settingsFile_.toStdString();
        return false;
    }
    return true;
}

QJsonObject DevService::control(const QByteArray& method, const QString& name,
                                const QJsonObject& body) {
    QNetworkRequest request(
        QUrl(QStringLiteral("http://%1:%2/_control/%3").arg(host()).arg(port_).arg(name)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The body goes along with a GET too, which is how requestsAfter() passes its lower bound.
    QNetworkReply* reply = network_->sendCustomRequest(
        request, method, QJsonDocument(body).toJson(QJsonDocument::Compact));
    // The wait runs the event loop, so the app's own events may be handled before this call
    // returns.
    const bool finished = waitUntil([reply] { return reply->isFinished(); }, kControlMs);
    const QByteArray text = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Deletion waits for the event loop, so errorString() can still be read below.
    reply->deleteLater();
    if (!finished || status != 200) {
        ADD_FAILURE() << "devservice control " << name.toStdString() << " failed: "
                      << (finished ? reply->errorString().toStdString()
                                   : "no answer in " + std::to_string(kControlMs) + " ms")
                      << ", status " << status << " " << text.toStdString();
        return {};
    }
    return QJsonDocument::fromJson(text).object();
}

QJsonArray DevService::messages() {
    return control("GET", QStringLiteral("messages")).value(QStringLiteral("messages")).toArray();
}

QJsonArray DevService::requestsAfter(qint64 id) {
    return control("GET", QStringLiteral("requests"), {{QStringLiteral("after"), double(id)}})
        .value(QStringLiteral("requests"))
        .toArray();
}

QJsonArray DevService::waiting() {
    return control("GET", QStringLiteral("waiting")).value(QStringLiteral("waiting")).toArray();
}

QJsonArray DevService::messagesOn(const QString& route) {
    QJsonArray found;
    for (const QJsonValue& message : messages()) {
        const QJsonObject m = message.toObject();
        // HTTP entries are left out even when their route matches.
        if (m.value(QStringLiteral("kind")).toString() != QStringLiteral("http") &&
            m.value(QStringLiteral("route")).toString() == route) {
            found.append(m);
        }
    }
    return found;
}

int DevService::connectionCount() {
    return static_cast<int>(control("GET", QStringLiteral("connections"))
                                .value(QStringLiteral("connections"))
                                .toArray()
                                .size());
}

void DevService::closeIdleConnections() {
    network_->clearConnectionCache();
}

QJsonArray DevService::peers() {
    return control("GET", QStringLiteral("peers")).value(QStringLiteral("peers")).toArray();
}

int DevService::push(const QJsonValue& message, int delayMs, const QString& packet) {
    QJsonObject body{{QStringLiteral("message"), message}, {QStringLiteral("packet"), packet}};
    // Without a positive delay the key is left out altogether rather than sent as 0.
    if (delayMs > 0) {
        body[QStringLiteral("delayMs")] = delayMs;
    }
    return control("POST", QStringLiteral("push"), body).value(QStringLiteral("sent")).toInt();
}

int DevService::pushText(const QString& text) {
    return control("POST", QStringLiteral("push"), {{QStringLiteral("text"), text}})
        .value(QStringLiteral("sent"))
        .toInt();
}

int DevService::pushRoute(const QString& route, const QJsonObject& body) {
    return push(QJsonObject{{QStringLiteral("route"), route}, {QStringLiteral("body"), body}});
}

int DevService::pushEvent(const QJsonObject& event) {
    return control("POST", QStringLiteral("push"), event).value(QStringLiteral("sent")).toInt();
}

void DevService::fault(int code, const QString& mode, const QJsonObject& extra) {
    // Code and mode are set after the copy, so they win over entries of the same name in extra.
    QJsonObject body = extra;
    body[QStringLiteral("code")] = code;
    body[QStringLiteral("mode")] = mode;
    control("POST", QStringLiteral("fault"), body);
}

int DevService::drop(bool hard) {
    // Must come before the call: the app can see its socket close while control() still waits for
    // the reply.
    SocketCloses::expectCloseByTheService();
    return control("POST", QStringLiteral("drop"), {{QStringLiteral("hard"), hard}})
        .value(QStringLiteral("dropped"))
        .toInt();
}

void DevService::reset() {
    control("POST", QStringLiteral("reset"));
}

void DevService::setSigningUserKey(const QString& userKey) {
    control("POST", QStringLiteral("signing"),
            {{QStringLiteral("userKey"),
              userKey.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(userKey)}});
}

void DevService::setBare(bool bare) {
    control("POST", QStringLiteral("bare"), {{QStringLiteral("on"), bare}});
}

int DevService::deliverRemoteNotification(const QJsonObject& payload) {
    control("POST", QStringLiteral("remote"), {{QStringLiteral("payload"), payload}});
    // Fetches whatever is waiting, so payloads queued earlier are delivered and counted along with
    // this one.
    const QJsonArray waiting =
        control("GET", QStringLiteral("remote")).value(QStringLiteral("payloads")).toArray();
    for (const QJsonValue& each : waiting) {
        push::Service::shared().deliver(each.toObject());
    }
    return int(waiting.size());
}

void DevService::scriptAutoLogin(const QList<int>& codes) {
    QJsonArray list;
    for (const int code : codes) {
        list.append(code);
    }
    control("POST", QStringLiteral("autologin"), {{QStringLiteral("codes"), list}});
}

void DevService::failLookups(int failures, int socketPort) {
    QJsonObject body{{QStringLiteral("fail"), failures}};
    // Leaving the port out keeps apart a call that only sets failures and one that also names a
    // port.
    if (socketPort > 0) {
        body[QStringLiteral("port")] = socketPort;
    }
    control("POST", QStringLiteral("lookup"), body);
}

void DevService::setLookupHost(const QString& host) {
    control("POST", QStringLiteral("lookup"), {{QStringLiteral("host"), host}});
}

void DevService::setDefaultKeyAsNobodys(bool nobodys) {
    control("POST", QStringLiteral("defaultkey"), {{QStringLiteral("nobodys"), nobodys}});
}

void DevService::stall(int realMs) {
    control("POST", QStringLiteral("stall"), {{QStringLiteral("ms"), realMs}});
}

void DevService::setHeartbeat(double timeoutSeconds, double intervalSeconds) {
    control("POST", QStringLiteral("heartbeat"),
            {{QStringLiteral("timeout"), timeoutSeconds},
             {QStringLiteral("interval"), intervalSeconds}});
}

}  // namespace krtest
