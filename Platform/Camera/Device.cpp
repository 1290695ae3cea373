/*
 * Supplies camera frames from a folder's images on a timer or from direct calls to showFrame(),
 * where both ways meet. showFrame() remembers the frame for previews and emits it only while at
 * least one session is counted as running. sessionStarted() and sessionStopped() keep that count,
 * and the first start and last stop switch the timer.
 */
#include "Device.h"

#include "Clock/Timer.h"

#include <QDir>
#include <QFileInfo>
#include <QTransform>

namespace cam {

Device* Device::defaultDevice() {
    // Lives as long as the process: sessions of any screen may point at it.
    static auto* device = new Device();
    return device;
}

QString Device::errorDescription(Access access) {
    switch (access) {
        case Access::Present:
            return QString();
        case Access::Absent:
            return QStringLiteral("找不到可用的相机");
        case Access::Refused:
            return QStringLiteral("没有使用相机的权限");
    }
    return QString();
}

bool Device::useFrameFolder(const QString& dir, int intervalMs) {
    QStringList files;
    const QDir folder(dir);
    for (const QString& name :
         folder.entryList({"*.png", "*.jpg", "*.jpeg", "*.bmp"}, QDir::Files, QDir::Name)) {
        files << folder.filePath(name);
    }
    if (files.isEmpty()) {
        return false;
    }
    files_ = files;
    // A phone's camera hands over frames it has already made: decoding the same file again at
    // every frame would be work of this stand-in alone. A file changed since is read anew.
    folderFrames_ = QList<FolderFrame>(files.size() <= kKeptFolderFrames ? files.size() : 0);
    next_ = 0;
    intervalMs_ = qMax(1, intervalMs);
    access_ = Access::Present;
    if (!cycle_) {
        cycle_ = new clk::Timer(this);
        connect(cycle_, &clk::Timer::timeout, this, &Device::showNextFile);
    }
    // A session already running goes on with the new folder and interval without a restart.
    if (running_ > 0) {
        cycle_->start(intervalMs_);
    }
    return true;
}

void Device::showFrame(const QImage& frame) {
    // Copies of one QImage share a cache key, so a kept folder image shown twice in a row leaves
    // the turned picture in place.
    if (frame.cacheKey() != last_.cacheKey()) {
        last_ = frame;
        upright_ = QImage();
    }
    if (running_ > 0) {
        emit frameCaptured(frame);
    }
}

QImage Device::lastFrameUpright() const {
    // Turned on the first request and kept until showFrame() clears it for a different image.
    if (upright_.isNull() && !last_.isNull()) {
        upright_ = last_.transformed(QTransform().rotate(90));
    }
    return upright_;
}

void Device::sessionStarted() {
    if (++running_ == 1 && cycle_ && !files_.isEmpty()) {
        cycle_->start(intervalMs_);
    }
}

void Device::sessionStopped() {
    // The first test keeps an unmatched stop from taking the count below zero.
    if (running_ > 0 && --running_ == 0 && cycle_) {
        cycle_->stop();
    }
}

void Device::showNextFile() {
    if (files_.isEmpty()) {
        return;
    }
    const QString& file = files_.at(next_);
    QImage frame;
    // For a folder of more than 8 images the kept list is empty, and each frame is read from disk.
    if (next_ < folderFrames_.size()) {
        FolderFrame& kept = folderFrames_[next_];
        const QFileInfo info(file);
        // A new entry has size -1, which no file has, so its first turn loads the image.
        if (info.lastModified() != kept.modified || info.size() != kept.size) {
            kept = {QImage(file), info.lastModified(), info.size()};
        }
        frame = kept.image;
    } else {
        frame = QImage(file);
    }
    // Moves on even when the image could not be read, so a bad file costs one turn and the cycle
    // continues.
    next_ = (next_ + 1) % int(files_.size());
    if (!frame.isNull()) {
        showFrame(frame);
    }
}

}  // namespace cam
