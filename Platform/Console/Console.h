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
