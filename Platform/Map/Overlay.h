#pragma once

#include "Projection.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <optional>

namespace map {

// A shape drawn on the map under its pins. The map view that holds it owns it.
class Overlay : public QObject {
    Q_OBJECT
};

// How the map draws an overlay; the map view's delegate answers it per overlay.
struct OverlayRenderer {
    double lineWidth = 0;
    QColor strokeColor;
    QColor fillColor;
};

// A line through coordinates in their order.
class Polyline : public Overlay {
    Q_OBJECT
public:
    explicit Polyline(QList<Coordinate> coordinates) : coordinates_(std::move(coordinates)) {}
    const QList<Coordinate>& coordinates() const { return coordinates_; }

private:
    QList<Coordinate> coordinates_;
};

// A circle of a radius in metres on the ground.
class Circle : public Overlay {
    Q_OBJECT
public:
    Coordinate center() const { return center_; }
    double radius() const { return radius_; }
    void set(const Coordinate& center, double radius) {
        center_ = center;
        radius_ = radius;
    }

private:
    Coordinate center_;
    double radius_ = 0;
};

}  // namespace map
