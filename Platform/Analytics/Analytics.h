#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// The usage-analytics stand-in: the app starts it once and counts events, with an optional
// label or attributes. Events are kept in memory, where a test or a developer reads them.
namespace analytics {

struct Event {
    QString id;
    QString label;           // empty when none was given
    QVariantMap attributes;  // empty when none were given

    bool operator==(const Event&) const = default;
};

void start(const QString& appKey, int reportPolicy, const QString& channel);
bool isStarted();

void event(const QString& id);
void event(const QString& id, const QString& label);
void event(const QString& id, const QVariantMap& attributes);

// Everything counted since the start of the process or the last clear().
const QList<Event>& recorded();
void clear();

}  // namespace analytics
