#include "Reachability.h"

#include "Notifications/NotificationCenter.h"

namespace reach {

namespace {
Status current = Unknown;
}

Status status() {
    return current;
}

void setStatus(Status status) {
    if (status == current) {
        return;
    }
    current = status;
    notes::NotificationCenter::defaultCenter().post(kStatusChangedNotification, QVariant(),
                                                    {{QStringLiteral("status"), int(status)}});
}

}  // namespace reach
