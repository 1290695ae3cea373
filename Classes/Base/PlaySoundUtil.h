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
    // As playingSoundEffectWith() for a sound of the UI toolkit's own bundle, by name and
    // type ("keyclick", "wav").
    void playingSystemSoundEffectWith(const QString& name, const QString& type);
    // As playingSoundEffectWith() but kept until the caller disposes of it; 0 when the file
    // is missing or is not a sound.
    audio::SoundId playingBgSoundEffectWith(const QString& fileName);
    void disposeSoundID(audio::SoundId soundId);

    static constexpr int kDisposeAfterMs = 3000;

private:
    PlaySoundUtil() = default;
    // Plays the resource file of that name; 0 when it plays nothing.
    audio::SoundId play(const QString& fileName);
    // Plays the sound file at path (empty: none); 0 when it plays nothing.
    audio::SoundId playPath(const QString& path);
    // Disposes of a sound that plays, kDisposeAfterMs from now.
    void disposeLater(audio::SoundId soundId);
};
