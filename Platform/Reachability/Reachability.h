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

// Starts watching the platform's network state; later calls do nothing. Where the platform
// offers no backend the status stays Unknown.
void startMonitoring();
bool isMonitoring();

// The one handler told of every change, before screens hear of it; installing another
// replaces it, an empty one removes it.
void setStatusChangeBlock(Handler handler);

// Sets the status by hand (tests) and reports the change. From then on the platform's own
// reports are ignored, so a scripted status stays put.
void setStatus(Status status);

}  // namespace reach
