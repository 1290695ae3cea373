#pragma once

#include <QString>

namespace audio {

// Short sounds played without a player, known by a number until disposed of.
using SoundId = quint32;

// The vibration, always there and never created.
constexpr SoundId kVibrate = 4095;

// Makes a system sound from a WAV file; 0 when the file is missing or not a sound.
SoundId createSystemSound(const QString& path);
// Plays a created sound (or vibrates for kVibrate); an unknown number plays nothing.
void playSystemSound(SoundId id);
void disposeSystemSound(SoundId id);
// How many created sounds are not yet disposed of.
int liveSystemSounds();

// The UI toolkit brings a few sounds of its own, in its bundle beside the app's resources:
// the path of the one of that name and type ("keyclick", "wav"; the type may also be given
// with its dot, or be empty with the name carrying it). Empty when the bundle has none.
QString toolkitResourcePath(const QString& name, const QString& type);

}  // namespace audio
