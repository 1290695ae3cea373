/*
 * Appends usage events to an in-memory list and remembers what start() was given, all in one State
 * created on first use. Events are recorded whether or not start() has been called, and clear()
 * empties the list but keeps the settings.
 */
#include "Analytics.h"

namespace analytics {

namespace {

struct State {
    bool started = false;
    QString appKey;
    int reportPolicy = 0;
    QString channel;
    QList<Event> events;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void start(const QString& appKey, int reportPolicy, const QString& channel) {
    State& s = state();
    s.started = true;
    s.appKey = appKey;
    s.reportPolicy = reportPolicy;
    s.channel = channel;
}

bool isStarted() {
    return state().started;
}

void event(const QString& id) {
    state().events.append(Event{id, QString(), QVariantMap()});
}

void event(const QString& id, const QString& label) {
    state().events.append(Event{id, label, QVariantMap()});
}

void event(const QString& id, const QVariantMap& attributes) {
    state().events.append(Event{id, QString(), attributes});
}

// Refers to the live list, so later events show through it.
const QList<Event>& recorded() {
    return state().events;
}

void clear() {
    state().events.clear();
}

}  // namespace analytics
