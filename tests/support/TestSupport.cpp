#include "TestSupport.h"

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

}  // namespace krtest
