#pragma once

#include "Map/PointAnnotation.h"

// A pin of the route map: 0 the courier's start, 2 the order's end.
class NavPointAnnotation : public map::PointAnnotation {
    Q_OBJECT
public:
    qint64 navPointType() const { return navPointType_; }
    void setNavPointType(qint64 type) { navPointType_ = type; }

private:
    qint64 navPointType_ = 0;
};
