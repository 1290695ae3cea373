/*
 * Sends each line to the installed sink, or to standard error as UTF-8 when the sink is empty, and
 * drops it while a Silence lives. The sink and the silence count are shared by the whole process.
 */
#include "Console.h"

#include <cstdio>

namespace console {

namespace {
Sink& sink() {
    static Sink s;
    return s;
}
// A count rather than a flag, so nested silences end with the last one.
int consoleSilences = 0;
}  // namespace

bool isOn() {
    return consoleSilences == 0;
}

Silence::Silence() {
    ++consoleSilences;
}

Silence::~Silence() {
    --consoleSilences;
}

void log(const QString& line) {
    if (consoleSilences > 0) {
        return;
    }
    if (sink()) {
        sink()(line);
        return;
    }
    const QByteArray bytes = line.toUtf8();
    std::fprintf(stderr, "%s\n", bytes.constData());
}

void setSink(Sink s) {
    sink() = std::move(s);
}

Capture::Capture() {
    setSink([this](const QString& line) { lines_.append(line); });
}

Capture::~Capture() {
    setSink(nullptr);
}

bool Capture::contains(const QString& text) const {
    for (const QString& line : lines_) {
        if (line.contains(text)) {
            return true;
        }
    }
    return false;
}

}  // namespace console
