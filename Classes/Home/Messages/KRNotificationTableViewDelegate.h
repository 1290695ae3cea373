#pragma once

#include <QJsonObject>

// The screen that hosts a message list. Both calls are optional. Must be a QObject; it is
// held weakly.
class KRNotificationTableViewDelegate {
public:
    virtual ~KRNotificationTableViewDelegate() = default;
    // A list request came back, failed or not, before the list changes.
    virtual void KRNTVD_requestFinishedWithTableViewTag(int tag) { Q_UNUSED(tag); }
    // An activity row was tapped: its entry.
    virtual void KRNTVD_didSelectTableViewWithDictionary(const QJsonObject& entry) {
        Q_UNUSED(entry);
    }
};
