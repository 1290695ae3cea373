#pragma once

#include "Playback.h"

#include <QString>
#include <QUrl>
#include <functional>

namespace audio {

// The machine's sound output. It lives in a library of its own, beside the platform library,
// opened with the first sound to be heard: a process that stays silent never loads the media
// framework and what it pulls in.
class Output {
public:
    virtual ~Output() = default;
    virtual bool hasDevice() = 0;
    // A short sound, loaded and ready to play.
    virtual Playback* makeEffect(const QString& path) = 0;
    // A player of the file; failed is called when playback breaks off.
    virtual Playback* makePlayer(const QUrl& url, std::function<void()> failed) = 0;
};

// The library's entry point.
using TheOutput = Output* (*)();

}  // namespace audio
