#include "SystemSound.h"

#include "AudioRecord.h"
#include "KrBuildPaths.h"
#include "Output.h"
#include "WavInfo.h"

#include <QDir>
#include <QFileInfo>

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

QString toolkitResourcePath(const QString& name, const QString& type) {
    QString file = name;
    const QString extension = type.startsWith(QLatin1Char('.')) ? type.mid(1) : type;
    if (!extension.isEmpty()) {
        file += QLatin1Char('.') + extension;
    }
    // A name is one file of the bundle, never a way out of it.
    if (name.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) ||
        file.startsWith(QLatin1Char('.'))) {
        return QString();
    }
    const QString path =
        QDir(QStringLiteral(KR_SOURCE_DIR "/Platform/Audio/Toolkit")).filePath(file);
    return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace audio
