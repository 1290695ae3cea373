#include "SystemSound.h"

#include "AudioRecord.h"
#include "Output.h"
#include "WavInfo.h"

#include <memory>
#include <unordered_map>

namespace audio {

namespace {

struct Sound {
    QString path;
    std::unique_ptr<Playback> effect;  // only where sound is heard
};

// Kept past the end of main: sound effects must not be torn down after the application.
std::unordered_map<SoundId, Sound>& sounds() {
    static auto* all = new std::unordered_map<SoundId, Sound>();
    return *all;
}

}  // namespace

SoundId createSystemSound(const QString& path) {
    if (!readWav(path).valid) {
        return 0;
    }
    static SoundId nextId = 4096;  // above the vibration
    const SoundId id = nextId++;
    Sound sound{path, nullptr};
    if (Output* out = output()) {
        sound.effect.reset(out->makeEffect(path));
    }
    sounds().emplace(id, std::move(sound));
    return id;
}

void playSystemSound(SoundId id) {
    if (id == kVibrate) {
        record(EventKind::Vibrated);
        return;
    }
    auto it = sounds().find(id);
    if (it == sounds().end()) {
        return;
    }
    if (it->second.effect) {
        it->second.effect->play();
    }
    record(EventKind::SoundPlayed, it->second.path);
}

void disposeSystemSound(SoundId id) {
    sounds().erase(id);
}

int liveSystemSounds() {
    return static_cast<int>(sounds().size());
}

}  // namespace audio
