#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The console log: one line per call. Tests can catch the lines instead.
namespace console {

void log(const QString& line);

using Sink = std::function<void(const QString&)>;
// Replaces where lines go; an empty sink goes back to standard error.
void setSink(Sink sink);

// Whether lines go anywhere now. Callers whose lines take work to build ask first.
bool isOn();

// While one lives, lines go nowhere and isOn() is false (benchmarks, fuzzing).
class Silence {
public:
    Silence();
    ~Silence();
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;
};

// Collects every line logged during its lifetime.
class Capture {
public:
    Capture();
    ~Capture();
    const QStringList& lines() const { return lines_; }
    bool contains(const QString& text) const;

private:
    QStringList lines_;
};

}  // namespace console
