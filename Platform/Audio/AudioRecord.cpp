/*
 * Finds the sound output in a sibling library and hands recorded events to the live captures,
 * which are chained through previous_ with the newest first. Each capture in the chain gets every
 * event.
 */
#include "AudioRecord.h"

#include "Core/SiblingLibrary.h"
#include "Output.h"

namespace audio {

namespace {
Capture* capture = nullptr;
}

Output* output() {
    // A silent process never opens the output's library.
    static Output* const opened = [] {
        if (qgetenv("KR_AUDIO_OUTPUT") == "none") {
            return static_cast<Output*>(nullptr);
        }
        const auto entry = reinterpret_cast<TheOutput>(
            core::siblingSymbol(QStringLiteral("kraudiooutput"), "krSoundOutput"));
        Output* found = entry ? entry() : nullptr;
        // An output without a device counts as none, and that answer too is kept for the process.
        return found && found->hasDevice() ? found : nullptr;
    }();
    return opened;
}

bool hasOutput() {
    return output() != nullptr;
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
    // Captures must end in reverse order of their making, since this restores the one before.
    capture = previous_;
}

}  // namespace audio
