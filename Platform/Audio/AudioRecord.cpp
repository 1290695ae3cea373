#include "AudioRecord.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace audio {

namespace {
Capture* capture = nullptr;
}

bool hasOutput() {
    static const bool output =
        qgetenv("KR_AUDIO_OUTPUT") != "none" && !QMediaDevices::audioOutputs().isEmpty();
    return output;
}

void record(EventKind kind, const QString& path) {
    for (Capture* c = capture; c; c = c->previous_) {
        c->events_.append({kind, path});
    }
}

Capture::Capture() : previous_(capture) {
    capture = this;
}

Capture::~Capture() {
    capture = previous_;
}

}  // namespace audio
