/*
 * Drives one QMediaPlayer for a file, passing play, pause and seek on to it and its error signal
 * back to the owner's callback.
 */
#include "MediaPlayback.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace audio {

MediaPlayback::MediaPlayback(const QUrl& url, std::function<void()> failed)
    : player_(new QMediaPlayer) {
    auto* output = new QAudioOutput(player_);
    player_->setAudioOutput(output);
    player_->setSource(url);
    QObject::connect(player_, &QMediaPlayer::errorOccurred, player_,
                     [failed = std::move(failed)] { failed(); });
}

MediaPlayback::~MediaPlayback() {
    // The owner may let go from inside the player's own error report.
    if (player_) {
        // Disconnected first, so stopping cannot report to an owner that is going away; the
        // deferred delete lets a player still emitting its error return first.
        player_->disconnect();
        player_->stop();
        player_->deleteLater();
    }
}

void MediaPlayback::play() {
    player_->play();
}

void MediaPlayback::pause() {
    player_->pause();
}

void MediaPlayback::setPosition(qint64 ms) {
    player_->setPosition(ms);
}

}  // namespace audio
