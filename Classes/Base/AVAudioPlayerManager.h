#pragma once

#include "Audio/Player.h"
#include "Core/WeakDelegate.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

class AVAudioPlayerManagerDelegate {
public:
    virtual ~AVAudioPlayerManagerDelegate() = default;
    // A player played its file to the end (not sent after a stop or a broken-off playback).
    virtual void AVAPMD_audioPlayerDidFinishWithFileUrl(const QUrl& fileUrl) { Q_UNUSED(fileUrl); }
    // A player's playback broke off before the end (its file went or the output failed).
    virtual void AVAPMD_audioPlayerDidFailWithFileUrl(const QUrl& fileUrl) { Q_UNUSED(fileUrl); }
};

// Plays downloaded recordings kept under the caches directory, one cached player per file.
class AVAudioPlayerManager : public QObject, public audio::PlayerDelegate {
    Q_OBJECT
public:
    static AVAudioPlayerManager* sharedInstance();

    // Plays the file that the path names below "Caches/" (the key: the text after it) in
    // the caches directory, and returns its player; nullptr when the path has no "Caches/",
    // the key is empty or would leave the caches directory, or the file does not play. A
    // playing player is left playing.
    audio::Player* playingMusic(const QString& filePath);
    // The file that a stored path names below "Caches/" in the caches directory; empty when
    // the path has no "Caches/" or the key is empty or would leave the caches directory.
    static QString cachedFilePath(const QString& filePath);
    // Whether the file a stored path names is there and reads as a sound.
    static bool isPlayable(const QString& filePath);
    void pauseMusic(const QString& fileKey);
    void stopMusic(const QString& fileKey);
    void stopAllMusic();
    // The file a stored path names goes, and its player with it: a file of that name written
    // later (another download) gets a player of its own, which plays it from its start for its
    // own length.
    void removeMusic(const QString& filePath);
    // Every recording file goes, and every player with it.
    void removeAllMusic();

    void setAvAudioPlayerManagerDelegate(AVAudioPlayerManagerDelegate* delegate) {
        delegate_.reset(delegate);
    }
    AVAudioPlayerManagerDelegate* avAudioPlayerManagerDelegate() const { return delegate_.get(); }

    const QHash<QString, audio::Player*>& musicPlayers() const { return musicPlayers_; }

    void audioPlayerDidFinishPlaying(audio::Player* player, bool successfully) override;

private:
    AVAudioPlayerManager() = default;
    static bool staysInside(const QString& fileKey);
    // The key of a stored path (the text after "Caches/"); empty when it has none or the key
    // would leave the caches directory.
    static QString keyOf(const QString& filePath);
    static void dispose(audio::Player* player);

    QHash<QString, audio::Player*> musicPlayers_;
    core::WeakDelegate<AVAudioPlayerManagerDelegate> delegate_;
};
