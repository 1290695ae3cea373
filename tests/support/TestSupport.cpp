/*
 * Helpers that tests share for waiting, HTTP, temporary files, settings and running node. Waiting
 * keeps the Qt event loop turning, so replies and timers on this thread are still handled
 * meanwhile. Some effects reach beyond one call: temporary folders stay until the process exits,
 * and new settings change the environment of the whole process.
 */
#include "TestSupport.h"

#include "Audio/AudioRecord.h"
#include "Http/Client.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Settings/Settings.h"
#include "SocketCloses.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <vector>

namespace krtest {

bool waitUntil(const std::function<bool()>& pred, int realMs) {
    // Sleep in the event loop between looks rather than spin: a spinning test
    // takes the processor from the service it waits on. The wake timer bounds
    // each sleep for state that no event announces (a file, another process).
    QDeadlineTimer deadline(realMs);
    QTimer wake;
    // Without this timer the wait for more events could sleep past the deadline, which is checked
    // only after waking.
    wake.start(5);
    while (!pred()) {
        if (deadline.hasExpired()) {
            // A last look, since the condition may have come true between the check above and the
            // deadline.
            return pred();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void stopAsTheAppDoes() {
    // Must live until the end of the function, so that a close made during the call below counts
    // as the test's own.
    const SocketCloses::ByTheTest ours;
    KRInterface(nullptr).interfaceWithType(0x40);
}

int httpAnswersAwaited() {
    int awaited = 0;
    const auto replies =
        KRNetInstance::netInstance()->requestManager()->findChildren<QNetworkReply*>();
    for (const QNetworkReply* reply : replies) {
        // A finished reply remains a child until it is deleted, so it is found here but not
        // counted.
        awaited += reply->isFinished() ? 0 : 1;
    }
    return awaited;
}

int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Listening without a port number lets the system pick a free one. It is read before closing,
    // since a server that is not listening reports port 0.
    const int port = probe.serverPort();
    probe.close();
    return port;
}

int httpStatus(const QString& address, int realMs) {
    QNetworkAccessManager manager;
    // Declared after the manager, so it is destroyed first; the manager, its parent, then does not
    // delete it again.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(address))));
    if (!waitUntil([&reply] { return reply->isFinished(); }, realMs)) {
        return 0;
    }
    // A reply that finished without an HTTP answer has no such attribute, which converts to 0 as
    // well.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QStringList soundsPlayed(const audio::Capture& capture) {
    QStringList names;
    for (const audio::Event& event : capture.events()) {
        if (event.kind == audio::EventKind::SoundPlayed) {
            names << event.path.section('/', -1);
        }
    }
    return names;
}

QString tempDir() {
    // Each folder is removed when its QTemporaryDir is destroyed, so the static list keeps them
    // all alive after this function returns.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    return dirs.back()->path();
}

qint64 marchMs(int day, int hour, int minute, int second) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second)).toMSecsSinceEpoch();
}

QJsonObject withServiceBase(QJsonObject settings, const QString& base) {
    // The JSON value is a copy: it is changed and then put back, which keeps the other entries
    // under "server".
    QJsonObject server = settings.value(QStringLiteral("server")).toObject();
    server[QStringLiteral("actionBase")] = base + QStringLiteral("actions/");
    server[QStringLiteral("resourceBase")] = base + QStringLiteral("res/");
    server[QStringLiteral("apiBase")] = base;
    server[QStringLiteral("shareBase")] = base + QStringLiteral("share/");
    settings[QStringLiteral("server")] = server;
    return settings;
}

bool useSettings(const QString& path, const QJsonObject& settings) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    out.write(QJsonDocument(settings).toJson());
    // The text must be on disk, and the variable set, before the reload.
    out.close();
    qputenv("KR_SETTINGS", path.toUtf8());
    settings::reload();
    return true;
}

bool hasNode() {
    return !QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty();
}

NodeRun runNode(const QStringList& args, const QStringList& input, int realMs) {
    NodeRun run;
    QProcess node;
    node.start(QStringLiteral("node"), args);
    if (!node.waitForStarted(realMs)) {
        run.error = QStringLiteral("node did not start: ") + node.errorString();
        return run;
    }
    // Inputs "a" and "b" arrive as two lines, each ended by a newline; an empty list still sends
    // one empty line. Closing the channel afterwards gives the script its end of input, without
    // which one that reads to the end would wait forever.
    node.write((input.join(u'\n') + u'\n').toUtf8());
    node.closeWriteChannel();
    if (!node.waitForFinished(realMs)) {
        node.kill();
        // Waits for the killed process to be gone before its QProcess is destroyed.
        node.waitForFinished();
        run.error = QStringLiteral("node did not finish in time");
        return run;
    }
    if (node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
        run.error = QString::fromUtf8(node.readAllStandardError());
        return run;
    }
    run.lines = QString::fromUtf8(node.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

}  // namespace krtest
