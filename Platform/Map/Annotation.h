#pragma once

#include "Projection.h"

#include <QObject>
#include <QString>

namespace map {

// Something pinned to a point of the map. The map view that holds it owns it.
class Annotation : public QObject {
    Q_OBJECT
public:
    virtual Coordinate coordinate() const = 0;
    virtual QString title() const { return {}; }
};

}  // namespace map
