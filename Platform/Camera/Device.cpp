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
    last_ = frame;
    lastUpright_ = false;
    if (running_ > 0) {
        emit frameCaptured(frame);
    }
}

// Turning by quarters moves pixels without changing them: either turn is the frame whole.
QImage Device::lastFrame() const {
    if (lastUpright_) {
        last_ = last_.transformed(QTransform().rotate(-90));
        lastUpright_ = false;
    }
    return last_;
}

QImage Device::lastFrameUpright() const {
    if (!lastUpright_ && !last_.isNull()) {
        last_ = last_.transformed(QTransform().rotate(90));
        lastUpright_ = true;
    }
    return last_;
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
    const QImage frame(files_.at(next_));
    next_ = (next_ + 1) % int(files_.size());
    if (!frame.isNull()) {
        showFrame(frame);
    }
}

}  // namespace cam
