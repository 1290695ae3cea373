#pragma once

#include "Audio/Playback.h"

class QSoundEffect;

namespace audio {

// A short sound through the media framework's sound effect.
class EffectPlayback : public Playback {
public:
    explicit EffectPlayback(const QString& path);
    ~EffectPlayback() override;
    void play() override;
    void pause() override;
    void setPosition(qint64 ms) override;

private:
    QSoundEffect* effect_;
};

}  // namespace audio
