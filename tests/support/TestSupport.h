#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace audio {
class Capture;
}  // namespace audio

namespace krtest {

// Spins the real event loop until pred() holds or realMs of real time pass. For waiting on
// a peer (a socket, a process); app time itself is moved with a ManualClock. The bound only
// ends a wait that has already failed, so it is generous: on a loaded machine what takes
// milliseconds may take seconds. Its outcome is always read: a wait that ran out is a
// failure to report, never a pause to go on from.
[[nodiscard]] bool waitUntil(const std::function<bool()>& pred, int realMs = 30000);

// Closes the app's socket as the app does as it goes to the background (its stop operation):
// the app's start, one for the whole process, lets go of what it still has under way (a server
// lookup, a wait on a socket, a retry) rather than sign in on the next test's socket.
void stopAsTheAppDoes();

// The HTTP status of a GET of the address (0 when no answer came in realMs).
int httpStatus(const QString& address, int realMs = 20000);
// The answers the app's HTTP client is still waiting for.
int httpAnswersAwaited();
// A loopback port nothing listens on: a connection to it is refused at once.
int closedPort();

// The names of the sound files played while the capture lived, in order.
QStringList soundsPlayed(const audio::Capture& capture);

// A fresh temporary folder, removed at process exit.
QString tempDir();

// A moment of March 2026 (the manual clock's month) as the phone's clock shows it, in the
// process's zone, in milliseconds since 1970: for a manual clock set to an evening, and for the
// moments a screen names by their day.
qint64 marchMs(int day, int hour, int minute, int second = 0);

// The settings with every service address ("server.*") under base, which ends in "/".
QJsonObject withServiceBase(QJsonObject settings, const QString& base);
// Writes settings to a file at path, points KR_SETTINGS at it and reads it in; false when the
// file cannot be written (the settings in use stay as they were).
bool useSettings(const QString& path, const QJsonObject& settings);

// The service's script engine, for checking our texts against its own. Tests skip when it is
// not installed.
bool hasNode();
struct NodeRun {
    QStringList lines;  // standard output, one entry per non-empty line
    QString error;      // empty when it ran and exited with 0
};
// Runs node with args (a script path, or "-e" and a script), the input lines on its standard
// input, waiting at most realMs.
NodeRun runNode(const QStringList& args, const QStringList& input, int realMs = 60000);

}  // namespace krtest
