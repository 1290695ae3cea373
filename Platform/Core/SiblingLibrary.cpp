#include "SiblingLibrary.h"

#include "Console/Console.h"
#include "KrBuildPaths.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include <dlfcn.h>

namespace core {

namespace {

// Beside the platform library, or the program it is linked into; failing that, in the build's
// own folder (a test or benchmark program linked with the platform's code sits below it).
QString siblingPath(const QString& name) {
    const QString file = QStringLiteral("/lib") + name + QStringLiteral(".so");
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&siblingSymbol), &info) != 0 && info.dli_fname) {
        const QString beside =
            QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + file;
        if (QFileInfo::exists(beside)) {
            return beside;
        }
    }
    return QStringLiteral(KR_BINARY_DIR) + file;
}

}  // namespace

void* siblingSymbol(const QString& name, const char* symbol) {
    // The code reader is first asked for from a pool thread.
    static QMutex guard;
    const QMutexLocker locked(&guard);
    static QHash<QString, QLibrary*> opened;
    auto it = opened.find(name);
    if (it == opened.end()) {
        // Kept open for the rest of the process: its objects may outlive any caller.
        auto* library = new QLibrary(siblingPath(name));
        if (!library->load()) {
            console::log(QStringLiteral("platform: %1 cannot be opened: %2")
                             .arg(name, library->errorString()));
        }
        it = opened.insert(name, library);
    }
    return (*it)->isLoaded() ? reinterpret_cast<void*>((*it)->resolve(symbol)) : nullptr;
}

}  // namespace core
