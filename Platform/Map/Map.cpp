/*
 * Collects API keys in one process-wide list; setting a service twice adds a second entry, not a
 * replacement.
 */
#include "Map.h"

namespace map {

namespace {
QList<QPair<Service, QString>>& keys() {
    static QList<QPair<Service, QString>> value;
    return value;
}
}  // namespace

void setApiKey(Service service, const QString& key) {
    keys().append({service, key});
}

QList<QPair<Service, QString>> apiKeys() {
    return keys();
}

}  // namespace map
