#include "Files.h"

#include "Clock/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace files {

namespace {

QString& explicitRoot() {
    static QString root;
    return root;
}

bool& interruptWrites() {
    static bool interrupt = false;
    return interrupt;
}

QString ensured(const QString& path) {
    QDir().mkpath(path);
    return path;
}

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

void syncDirectory(const QByteArray& dir) {
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes bytes to a fresh private file beside target and returns its path, or an empty
// path. The file is complete and on disk when this returns.
QByteArray writeTemporary(const QByteArray& target, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(QFile::decodeName(target)).absolutePath());
    QByteArray pattern = target + ".tmp-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return {};
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    if (interruptWrites()) {
        // The half-written file stays behind, just as after a crash.
        writeAll(fd, bytes.constData(), bytes.size() / 2);
        ::close(fd);
        return {};
    }
    bool ok = writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(pattern.constData());
        return {};
    }
    return pattern;
}

}  // namespace

QString dataRoot() {
    QString root = explicitRoot();
    if (root.isEmpty()) {
        root = qEnvironmentVariable("KR_DATA_ROOT");
    }
    if (root.isEmpty()) {
        root = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    }
    return ensured(root);
}

void setDataRoot(const QString& path) {
    explicitRoot() = path;
}

QString documentsDirectory() {
    return ensured(dataRoot() + QStringLiteral("/Documents"));
}

QString cachesDirectory() {
    return ensured(dataRoot() + QStringLiteral("/Library/Caches"));
}

bool writeAtomically(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = writeTemporary(target, bytes);
    if (temporary.isEmpty()) {
        return false;
    }
    if (std::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    syncDirectory(QFile::encodeName(QFileInfo(path).absolutePath()));
    return true;
}

bool createExclusively(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = writeTemporary(target, bytes);
    if (temporary.isEmpty()) {
        return false;
    }
    // link() refuses an existing target, so of two racing creators exactly one wins.
    const bool created = ::link(temporary.constData(), target.constData()) == 0;
    ::unlink(temporary.constData());
    if (created) {
        syncDirectory(QFile::encodeName(QFileInfo(path).absolutePath()));
    }
    return created;
}

QString moveAside(const QString& path) {
    const QString aside = QStringLiteral("%1.damaged-%2")
                              .arg(path, clk::now().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")));
    return QFile::rename(path, aside) ? aside : QString();
}

InterruptWritesScope::InterruptWritesScope() {
    interruptWrites() = true;
}

InterruptWritesScope::~InterruptWritesScope() {
    interruptWrites() = false;
}

}  // namespace files
