#pragma once

#include <QString>

// Network reachability as the phone reports it. Until a monitor has determined the state,
// the status is Unknown.
namespace reach {

enum Status { Unknown, NotReachable, ViaWWAN, ViaWiFi };

// Posted on the default notification centre whenever the status changes; the user info
// holds the new status under "status" (an int).
inline const QString kStatusChangedNotification = QStringLiteral("reach.statusChanged");

Status status();
// Sets the current status (tests, and the monitor once it lands) and posts the change.
void setStatus(Status status);

}  // namespace reach
