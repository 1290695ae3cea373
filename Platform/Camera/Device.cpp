#include "Device.h"

#include "Clock/Timer.h"

#include <QDir>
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
    folderFrames_.clear();
    if (files.size() <= kKeptFolderFrames) {
        // A phone's camera hands over frames it has already made: reading the same files
        // again at every frame would be work of this stand-in alone.
        for (const QString& file : std::as_const(files)) {
            folderFrames_ << QImage(file);
        }
    }
    next_ = 0;
    intervalMs_ = qMax(1, intervalMs);
    access_ = Access::Present;
    if (!cycle_) {
        cycle_ = new clk::Timer(this);
        connect(cycle_, &clk::Timer::timeout, this, &Device::showNextFile);
    }
    if (running_ > 0) {
        cycle_->start(intervalMs_);
    }
    return true;
}

void Device::showFrame(const QImage& frame) {
    if (frame.cacheKey() != last_.cacheKey()) {
        last_ = frame;
        upright_ = QImage();
    }
    if (running_ > 0) {
        emit frameCaptured(frame);
    }
}

QImage Device::lastFrameUpright() const {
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
    if (running_ > 0 && --running_ == 0 && cycle_) {
        cycle_->stop();
    }
}

void Device::showNextFile() {
    if (files_.isEmpty()) {
        return;
    }
    const QImage frame =
        next_ < folderFrames_.size() ? folderFrames_.at(next_) : QImage(files_.at(next_));
    next_ = (next_ + 1) % int(files_.size());
    if (!frame.isNull()) {
        showFrame(frame);
    }
}

}  // namespace cam
