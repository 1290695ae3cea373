#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The map SDK's services as the app sets them up: each takes the one API key. Drawing,
// routing and search are not part of this stand-in yet; locating is Platform/Location.
namespace map {

enum class Service { Map, Navigation, Search, Location };

void setApiKey(Service service, const QString& key);
// Every key given, in order.
QList<QPair<Service, QString>> apiKeys();

}  // namespace map
