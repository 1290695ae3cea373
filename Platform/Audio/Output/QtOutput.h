#pragma once

#include "Audio/Output.h"

namespace audio {

// The sound output of the media framework.
class QtOutput : public Output {
public:
    bool hasDevice() override;
    Playback* makeEffect(const QString& path) override;
    Playback* makePlayer(const QUrl& url, std::function<void()> failed) override;
};

}  // namespace audio
