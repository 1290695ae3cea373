#pragma once

#include "Audio/SystemSound.h"

#include <QObject>
#include <QString>

// Short feedback sounds from the app's resources, and the vibration.
class PlaySoundUtil : public QObject {
    Q_OBJECT
public:
    static PlaySoundUtil* sharePlaySoundUtil();

    // Plays the resource file of that name ("start.wav"); a missing file plays nothing.
    // The sound is disposed of 3.0 seconds later.
    void playingSoundEffectWith(const QString& fileName);
    void playingVibrate();
    // As playingSoundEffectWith() but kept until the caller disposes of it; 0 when the file
    // is missing or is not a sound.
    audio::SoundId playingBgSoundEffectWith(const QString& fileName);
    void disposeSoundID(audio::SoundId soundId);

    static constexpr int kDisposeAfterMs = 3000;

private:
    PlaySoundUtil() = default;
    audio::SoundId play(const QString& fileName);
};
