#pragma once

#include "Audio/Playback.h"

#include <QPointer>
#include <QUrl>
#include <functional>

class QMediaPlayer;

namespace audio {

// A file through the media framework's player.
class MediaPlayback : public Playback {
public:
    MediaPlayback(const QUrl& url, std::function<void()> failed);
    ~MediaPlayback() override;
    void play() override;
    void pause() override;
    void setPosition(qint64 ms) override;

private:
    QPointer<QMediaPlayer> player_;
};

}  // namespace audio
