/*
 * Keeps the position by the monotonic clock rather than by the media output, so timing does not
 * depend on sound being heard. play() notes the start time and arms a single-shot timer for the
 * milliseconds left; pause() and stop() fold the elapsed time into the stored position through
 * halt(). The timer leads to reachEnd() and a media error during play to breakOff(), and both tell
 * the delegate last.
 */
#include "Player.h"

#include "AudioRecord.h"
#include "Clock/Clock.h"
#include "Clock/Timer.h"
#include "Output.h"
#include "WavInfo.h"

#include <QPointer>

namespace audio {

Player* Player::open(const QUrl& fileUrl, QObject* parent) {
    if (!fileUrl.isLocalFile()) {
        return nullptr;
    }
    const WavInfo info = readWav(fileUrl.toLocalFile());
    if (!info.valid) {
        return nullptr;
    }
    return new Player(fileUrl, info.durationMs(), parent);
}

Player::Player(const QUrl& url, qint64 durationMs, QObject* parent)
    : QObject(parent), url_(url), durationMs_(durationMs), endTimer_(new clk::Timer(this)) {
    endTimer_->setSingleShot(true);
    connect(endTimer_, &clk::Timer::timeout, this, &Player::reachEnd);
}

Player::~Player() = default;

bool Player::prepareToPlay() {
    if (!readWav(url_.toLocalFile()).valid) {
        return false;
    }
    Output* out = output();
    if (!prepared_ && out) {
        QPointer<Player> self(this);
        media_.reset(out->makePlayer(url_, [self] {
            // The guarded pointer covers a player already deleted; the playing_ test drops errors
            // that come while nothing plays, including a second one after breakOff().
            if (self && self->playing_) {
                self->breakOff();
            }
        }));
    }
    prepared_ = true;
    return true;
}

bool Player::play() {
    if (playing_) {
        return true;
    }
    if (!prepared_ && !prepareToPlay()) {
        return false;
    }
    // Paused at the very end, say at 2000 of 2000 ms, the player starts over from 0.
    if (positionAtStartMs_ >= durationMs_) {
        positionAtStartMs_ = 0;
    }
    playing_ = true;
    startedAtMs_ = clk::monotonicMs();
    endTimer_->start(static_cast<int>(durationMs_ - positionAtStartMs_));
    if (media_) {
        media_->setPosition(positionAtStartMs_);
        media_->play();
    }
    record(EventKind::PlayerStarted, url_.toLocalFile());
    return true;
}

qint64 Player::positionMs() const {
    if (!playing_) {
        return positionAtStartMs_;
    }
    return std::min(durationMs_, positionAtStartMs_ + (clk::monotonicMs() - startedAtMs_));
}

void Player::halt() {
    // Must come before playing_ is cleared, since positionMs() adds elapsed time only while
    // playing. Started at 500 ms and halted 300 ms later, this stores 800.
    positionAtStartMs_ = positionMs();
    playing_ = false;
    endTimer_->stop();
    if (media_) {
        media_->pause();
    }
}

void Player::pause() {
    if (!playing_) {
        return;
    }
    halt();
    record(EventKind::PlayerPaused, url_.toLocalFile());
}

void Player::stop() {
    const bool wasPlaying = playing_;
    halt();
    media_.reset();
    prepared_ = false;
    if (wasPlaying) {
        record(EventKind::PlayerStopped, url_.toLocalFile());
    }
}

void Player::reachEnd() {
    // A file that went away while playing could not have been played to its end.
    if (!readWav(url_.toLocalFile()).valid) {
        breakOff();
        return;
    }
    halt();
    positionAtStartMs_ = 0;
    record(EventKind::PlayerFinished, url_.toLocalFile());
    // Told last, so the delegate finds the player halted at position 0 and can start it again from
    // here.
    if (auto* d = delegate_.get()) {
        d->audioPlayerDidFinishPlaying(this, true);
    }
}

void Player::breakOff() {
    halt();
    prepared_ = false;  // whatever was set up no longer has a file behind it
    record(EventKind::PlayerFailed, url_.toLocalFile());
    if (auto* d = delegate_.get()) {
        d->audioPlayerDidFinishPlaying(this, false);
    }
}

}  // namespace audio
