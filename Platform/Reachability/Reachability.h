#pragma once

#include <QString>
#include <functional>

// Network reachability as the phone reports it. Until a monitor has determined the state,
// the status is Unknown, which callers treat as reachable.
namespace reach {

enum Status { Unknown, NotReachable, ViaWWAN, ViaWiFi };

// Posted on the default notification centre whenever the status changes; the user info
// holds the new status under "status" (an int).
inline const QString kStatusChangedNotification = QStringLiteral("reach.statusChanged");

using Handler = std::function<void(Status status)>;

Status status();

// Starts watching the platform's network state; later calls do nothing. The first report
// comes on a later turn of the event loop, never inside this call. Where the platform offers
// no backend the status stays Unknown.
void startMonitoring();
bool isMonitoring();

// The one handler told of every change, before screens hear of it; installing another
// replaces it, an empty one removes it.
void setStatusChangeBlock(Handler handler);

// Sets the status by hand (tests) and reports the change. From then on the platform's own
// reports are ignored, so a scripted status stays put.
void setStatus(Status status);

// Stands in for the platform's own monitor (tests on a machine whose network they cannot
// switch): from now on the platform says status. Unlike setStatus it goes the platform's way,
// so nothing is reported before monitoring has started.
void setPlatformStatus(Status status);

}  // namespace reach
