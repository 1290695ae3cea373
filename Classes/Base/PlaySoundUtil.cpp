/*
 * Plays short sounds by creating a system sound from a file, starting it and passing back its id,
 * where 0 means that nothing was played. The effect methods give that id to disposeLater(), which
 * frees it after kDisposeAfterMs. The background variant returns it instead, so its caller has to
 * end with disposeSoundID().
 */
#include "PlaySoundUtil.h"
#include "KrBuildPaths.h"

#include "Clock/Clock.h"
#include "Console/Console.h"

#include <QDir>
#include <QFileInfo>

PlaySoundUtil* PlaySoundUtil::sharePlaySoundUtil() {
    // Never deleted, so the delayed disposals that capture this still find the object.
    static PlaySoundUtil* util = new PlaySoundUtil();
    return util;
}

audio::SoundId PlaySoundUtil::play(const QString& fileName) {
    const QString path = QDir(QStringLiteral(KR_RESOURCES_DIR)).filePath(fileName);
    return fileName.isEmpty() ? 0 : playPath(path);
}

audio::SoundId PlaySoundUtil::playPath(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return 0;
    }
    const audio::SoundId soundId = audio::createSystemSound(path);
    if (soundId == 0) {
        console::log(QStringLiteral("Failed to create sound "));
        return 0;
    }
    audio::playSystemSound(soundId);
    return soundId;
}

void PlaySoundUtil::playingSoundEffectWith(const QString& fileName) {
    disposeLater(play(fileName));
}

void PlaySoundUtil::playingSystemSoundEffectWith(const QString& name, const QString& type) {
    disposeLater(playPath(audio::toolkitResourcePath(name, type)));
}

void PlaySoundUtil::disposeLater(audio::SoundId soundId) {
    // A play that failed gives 0, and no disposal is scheduled for it.
    if (soundId != 0) {
        clk::after(kDisposeAfterMs, this, [this, soundId] { disposeSoundID(soundId); });
    }
}

void PlaySoundUtil::playingVibrate() {
    audio::playSystemSound(audio::kVibrate);
    clk::after(kDisposeAfterMs, this, [this] { disposeSoundID(audio::kVibrate); });
}

audio::SoundId PlaySoundUtil::playingBgSoundEffectWith(const QString& fileName) {
    return play(fileName);
}

void PlaySoundUtil::disposeSoundID(audio::SoundId soundId) {
    audio::disposeSystemSound(soundId);
}
