#include "AVAudioPlayerManager.h"

#include "Audio/WavInfo.h"
#include "Files/Files.h"

#include <QDir>
#include <utility>

AVAudioPlayerManager* AVAudioPlayerManager::sharedInstance() {
    static AVAudioPlayerManager* manager = new AVAudioPlayerManager();
    return manager;
}

bool AVAudioPlayerManager::staysInside(const QString& fileKey) {
    // The key comes from a stored path; it must name a file below the caches directory.
    if (QDir::isAbsolutePath(fileKey)) {
        return false;
    }
    const QStringList parts = fileKey.split(u'/');
    return !parts.contains(QStringLiteral(".."));
}

QString AVAudioPlayerManager::keyOf(const QString& filePath) {
    static const QString marker = QStringLiteral("Caches/");
    const qsizetype at = filePath.indexOf(marker);
    if (at < 0) {
        return QString();
    }
    const QString key = filePath.mid(at + marker.size());
    return staysInside(key) ? key : QString();
}

QString AVAudioPlayerManager::cachedFilePath(const QString& filePath) {
    const QString key = keyOf(filePath);
    return key.isEmpty() ? QString() : QDir(files::cachesDirectory()).filePath(key);
}

bool AVAudioPlayerManager::isPlayable(const QString& filePath) {
    const QString file = cachedFilePath(filePath);
    return !file.isEmpty() && audio::readWav(file).valid;
}

audio::Player* AVAudioPlayerManager::playingMusic(const QString& filePath) {
    const QString key = keyOf(filePath);
    if (key.isEmpty()) {
        return nullptr;
    }
    const QString fullPath = QDir(files::cachesDirectory()).filePath(key);
    audio::Player* player = musicPlayers_.value(key);
    if (player && player->url() != QUrl::fromLocalFile(fullPath)) {
        // The caches folder moved since (another data root): the key names another file now.
        musicPlayers_.remove(key);
        dispose(player);
        player = nullptr;
    }
    if (!player) {
        player = audio::Player::open(QUrl::fromLocalFile(fullPath), this);
        if (!player) {
            return nullptr;
        }
        player->setDelegate(this);
        if (!player->prepareToPlay()) {
            delete player;
            return nullptr;
        }
        musicPlayers_.insert(key, player);
    }
    if (!player->isPlaying()) {
        player->play();
    }
    return player;
}

void AVAudioPlayerManager::pauseMusic(const QString& fileKey) {
    if (audio::Player* player = musicPlayers_.value(fileKey); player && player->isPlaying()) {
        player->pause();
    }
}

void AVAudioPlayerManager::stopMusic(const QString& fileKey) {
    if (audio::Player* player = musicPlayers_.value(fileKey)) {
        player->stop();
    }
}

void AVAudioPlayerManager::stopAllMusic() {
    for (audio::Player* player : std::as_const(musicPlayers_)) {
        player->stop();
    }
}

void AVAudioPlayerManager::removeMusic(const QString& filePath) {
    const QString key = keyOf(filePath);
    if (audio::Player* player = key.isEmpty() ? nullptr : musicPlayers_.take(key)) {
        dispose(player);
    }
}

void AVAudioPlayerManager::removeAllMusic() {
    for (audio::Player* player : std::exchange(musicPlayers_, {})) {
        dispose(player);
    }
}

void AVAudioPlayerManager::dispose(audio::Player* player) {
    // A player knows its file's length and keeps its place: kept, it would play a new file of
    // the same name from the old place to the old end.
    player->stop();
    player->deleteLater();
}

void AVAudioPlayerManager::audioPlayerDidFinishPlaying(audio::Player* player, bool successfully) {
    auto* d = delegate_.get();
    if (!d) {
        return;
    }
    // A playback that broke off is told too: the one who started it would show it playing on.
    if (successfully) {
        d->AVAPMD_audioPlayerDidFinishWithFileUrl(player->url());
    } else {
        d->AVAPMD_audioPlayerDidFailWithFileUrl(player->url());
    }
}
