#include "Files.h"

#include "Clock/Clock.h"
#include "Console/Console.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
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

// Folders asked for are made once per process: every store lookup asks for the data root,
// and a check of the disk each time would cost more than the lookup.
QString ensured(const QString& path) {
    static QSet<QString> made;
    if (!made.contains(path)) {
        QDir().mkpath(path);
        made.insert(path);
    }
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

// A temporary file beside its target, complete and on disk, and the descriptor that holds
// its lock until the file has been renamed or linked into place.
struct FilesTemporary {
    QByteArray path;
    int fd = -1;
};

// Writes bytes to a fresh private file beside target. While the returned descriptor is open
// it holds an exclusive lock on the file, which tells a store opening meanwhile, in this
// process or another, that the file is a write in progress rather than a leftover. No path
// (and no descriptor) on failure.
FilesTemporary writeTemporary(const QByteArray& target, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(QFile::decodeName(target)).absolutePath());
    for (int attempt = 0; attempt < 3; ++attempt) {
        QByteArray pattern = target + ".tmp-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            return {};
        }
        // A store that opened between mkstemp() and the lock took the file for a leftover
        // and removed it: start again with a new one.
        struct stat info {};
        ::flock(fd, LOCK_EX);
        if (::fstat(fd, &info) != 0 || info.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        if (interruptWrites()) {
            // The half-written file stays behind, just as after a crash.
            writeAll(fd, bytes.constData(), bytes.size() / 2);
            ::close(fd);
            return {};
        }
        if (!writeAll(fd, bytes.constData(), bytes.size()) || ::fsync(fd) != 0) {
            ::unlink(pattern.constData());
            ::close(fd);
            return {};
        }
        return {pattern, fd};
    }
    return {};
}

}  // namespace

QString dataRoot() {
    if (!explicitRoot().isEmpty()) {
        return ensured(explicitRoot());
    }
    // Worked out once the application is there (its name is part of the default).
    static QString fallback;
    if (!fallback.isEmpty()) {
        return fallback;
    }
    QString root = qEnvironmentVariable("KR_DATA_ROOT");
    if (root.isEmpty()) {
        root = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    }
    if (QCoreApplication::instance()) {
        fallback = root;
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
    const FilesTemporary temporary = writeTemporary(target, bytes);
    if (temporary.fd < 0) {
        return false;
    }
    const bool renamed = std::rename(temporary.path.constData(), target.constData()) == 0;
    if (!renamed) {
        ::unlink(temporary.path.constData());
    }
    // Closed only now: until the rename the lock marks the file as a write in progress.
    ::close(temporary.fd);
    if (renamed) {
        syncDirectory(QFile::encodeName(QFileInfo(path).absolutePath()));
    }
    return renamed;
}

bool createExclusively(const QString& path, const QByteArray& bytes) {
    const QByteArray target = QFile::encodeName(path);
    const FilesTemporary temporary = writeTemporary(target, bytes);
    if (temporary.fd < 0) {
        return false;
    }
    // link() refuses an existing target, so of two racing creators exactly one wins.
    const bool created = ::link(temporary.path.constData(), target.constData()) == 0;
    ::unlink(temporary.path.constData());
    ::close(temporary.fd);
    if (created) {
        syncDirectory(QFile::encodeName(QFileInfo(path).absolutePath()));
    }
    return created;
}

void removeInterruptedWrites(const QString& path) {
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    // Matched by hand: a name filter would read any wildcard in the file's own name.
    const QString prefix = info.fileName() + QStringLiteral(".tmp-");
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (!name.startsWith(prefix)) {
            continue;
        }
        const QByteArray leftover = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(leftover.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) {
            continue;
        }
        // A lock that cannot be had belongs to a write still going on. With it, the file is a
        // leftover unless it was renamed into place meanwhile and the name is gone or new.
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::lstat(leftover.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino && ::unlink(leftover.constData()) == 0) {
            console::log(QStringLiteral("files: removed %1, left by an interrupted write")
                             .arg(folder.filePath(name)));
        }
        ::close(fd);
    }
}

bool remove(const QString& path) {
    const bool removed = QFile::remove(path);
    removeInterruptedWrites(path);
    return removed;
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
