#include "QtOutput.h"

#include "EffectPlayback.h"
#include "MediaPlayback.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace audio {

bool QtOutput::hasDevice() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

Playback* QtOutput::makeEffect(const QString& path) {
    return new EffectPlayback(path);
}

Playback* QtOutput::makePlayer(const QUrl& url, std::function<void()> failed) {
    return new MediaPlayback(url, std::move(failed));
}

}  // namespace audio

// The library's entry point (Audio/Output.h), looked up by name when it is opened.
extern "C" __attribute__((visibility("default"))) audio::Output* krSoundOutput() {
    static audio::QtOutput output;
    return &output;
}
