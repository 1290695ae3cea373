#pragma once

#include <QtGlobal>

namespace audio {

// One sound as the machine's output plays it (Output.h). Going away stops it.
class Playback {
public:
    virtual ~Playback() = default;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void setPosition(qint64 ms) = 0;
};

}  // namespace audio
