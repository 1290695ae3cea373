#pragma once

#include "Annotation.h"

namespace map {

// An annotation at a coordinate with a title, both as set.
class PointAnnotation : public Annotation {
    Q_OBJECT
public:
    Coordinate coordinate() const override { return coordinate_; }
    void setCoordinate(const Coordinate& coordinate) { coordinate_ = coordinate; }
    QString title() const override { return title_; }
    void setTitle(const QString& title) { title_ = title; }

private:
    Coordinate coordinate_;
    QString title_;
};

}  // namespace map
