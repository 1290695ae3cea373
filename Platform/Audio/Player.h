#pragma once

#include "Core/WeakDelegate.h"

#include <QObject>
#include <QUrl>
#include <memory>

namespace clk {
class Timer;
}

namespace audio {

class Playback;
class Player;

class PlayerDelegate {
public:
    virtual ~PlayerDelegate() = default;
    // Playback reached the end (successfully) or broke off (not). Not sent after stop().
    virtual void audioPlayerDidFinishPlaying(Player* player, bool successfully) {
        Q_UNUSED(player);
        Q_UNUSED(successfully);
    }
};

// Plays one WAV file. Time runs on the clock layer: the player knows the file's duration
// from its header and finishes when that much clock time has been played, heard or not.
class Player : public QObject {
    Q_OBJECT
public:
    // nullptr when the address is not a local file that reads as a WAV sound.
    static Player* open(const QUrl& fileUrl, QObject* parent = nullptr);
    ~Player() override;

    QUrl url() const { return url_; }
    void setDelegate(PlayerDelegate* delegate) { delegate_.reset(delegate); }

    // Gets ready to play; false when the file no longer reads as a sound.
    bool prepareToPlay();
    // Plays from the current time, preparing first when needed. False when that fails.
    bool play();
    // Both keep the current time, so play() carries on from there; stop() also releases
    // what prepareToPlay() set up.
    void pause();
    void stop();
    bool isPlaying() const { return playing_; }

    double duration() const { return durationMs_ / 1000.0; }
    double currentTime() const { return positionMs() / 1000.0; }

private:
    Player(const QUrl& url, qint64 durationMs, QObject* parent);
    qint64 positionMs() const;
    void halt();
    void reachEnd();
    void breakOff();

    QUrl url_;
    qint64 durationMs_;
    qint64 positionAtStartMs_ = 0;  // position when play() last started the clock
    qint64 startedAtMs_ = 0;        // on the monotonic reading
    bool playing_ = false;
    bool prepared_ = false;
    core::WeakDelegate<PlayerDelegate> delegate_;
    clk::Timer* endTimer_;
    std::unique_ptr<Playback> media_;  // only where sound is heard
};

}  // namespace audio
