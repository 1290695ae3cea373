#pragma once

#include <QByteArray>
#include <QString>

// Where the app keeps what outlives a launch: one data root holding the documents and caches
// folders, the user defaults and the keychain. KR_DATA_ROOT overrides the default root (the
// per-user data folder), so several instances can run side by side.
namespace files {

// The data root in use, created on demand.
QString dataRoot();
// Points the data root elsewhere for the rest of the process (tests); an empty path goes back
// to KR_DATA_ROOT or the default.
void setDataRoot(const QString& path);

// Folders under the data root, each created on demand.
QString documentsDirectory();
QString cachesDirectory();

// Replaces the file at path with bytes as one step: the bytes go to a private temporary file
// (mode 0600) beside it, which is flushed to disk and then renamed over the target. A reader
// sees the old file or the new one, never a mixture. False when any step failed.
bool writeAtomically(const QString& path, const QByteArray& bytes);

// Creates the file at path holding bytes unless a file is already there; the file appears
// whole or not at all. True when this call created it.
bool createExclusively(const QString& path, const QByteArray& bytes);

// Removes what interrupted writes of the file at path left beside it (their temporary files),
// leaving alone those of writes still going on, in this process or another. Each removal is
// logged.
void removeInterruptedWrites(const QString& path);

// Removes the file at path and, with it, what interrupted writes of it left beside it. True
// when the file was there and is gone.
bool remove(const QString& path);

// Moves a file that cannot be read aside to "<path>.damaged-<time>" and returns the new path
// (empty when it could not be moved).
QString moveAside(const QString& path);

// While one lives, every atomic write stops halfway through its temporary file and fails, as
// a crash or a full disk would leave it.
class InterruptWritesScope {
public:
    InterruptWritesScope();
    ~InterruptWritesScope();
    InterruptWritesScope(const InterruptWritesScope&) = delete;
    InterruptWritesScope& operator=(const InterruptWritesScope&) = delete;
};

}  // namespace files
