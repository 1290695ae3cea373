#include "TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace krtest {

bool waitUntil(const std::function<bool()>& pred, int realMs) {
    QDeadlineTimer deadline(realMs);
    while (!pred()) {
        if (deadline.hasExpired()) {
            return pred();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QString tempDir() {
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    return dirs.back()->path();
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
    node.write((input.join(u'\n') + u'\n').toUtf8());
    node.closeWriteChannel();
    if (!node.waitForFinished(realMs)) {
        node.kill();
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
