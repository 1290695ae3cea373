#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QString>
#include <functional>

namespace krtest {

// Spins the real event loop until pred() holds or realMs of real time pass. For waiting on
// a peer (a socket, a process); app time itself is moved with a ManualClock.
bool waitUntil(const std::function<bool()>& pred, int realMs = 5000);

// A fresh temporary folder, removed at process exit.
QString tempDir();

}  // namespace krtest
