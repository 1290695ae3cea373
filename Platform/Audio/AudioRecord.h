#pragma once

#include <QList>
#include <QString>

// Sound output. Where the machine has an audio output, sounds and players are heard through
// it; where it has none (CI, containers) they stay silent and behave the same. Either way
// every sound, vibration and player step is recorded, so a test can see what was played.
namespace audio {

enum class EventKind {
    SoundPlayed,    // a system sound, with its file
    Vibrated,       // the vibration
    PlayerStarted,  // a player started or resumed
    PlayerPaused,
    PlayerStopped,
    PlayerFinished,  // played to its end
    PlayerFailed,    // playback broke off (the file went away)
};

struct Event {
    EventKind kind;
    QString path;  // the file, empty for the vibration

    bool operator==(const Event& other) const = default;
};

class Output;

// Whether sounds are heard. KR_AUDIO_OUTPUT=none keeps the process silent.
bool hasOutput();
// The machine's sound output, opened on first call; nullptr where nothing is heard.
Output* output();

// Records one event (the sound and player code calls it).
void record(EventKind kind, const QString& path = QString());

// Collects every event during its lifetime.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const QList<Event>& events() const { return events_; }

private:
    friend void record(EventKind, const QString&);
    QList<Event> events_;
    Capture* previous_;
};

}  // namespace audio
