#pragma once

#include "Projection.h"

#include "Core/WeakDelegate.h"

#include <QList>
#include <QObject>
#include <optional>

namespace map {

class WalkRouteManager;

// A point of a route request: latitude and longitude as given.
struct NaviPoint {
    double latitude = 0;
    double longitude = 0;
};

// A walking route: its path from start to end.
struct NaviRoute {
    QList<Coordinate> coordinates;
};

class WalkRouteManagerDelegate {
public:
    virtual ~WalkRouteManagerDelegate() = default;
    // The route is in the manager's naviRoute().
    virtual void walkManagerOnCalculateRouteSuccess(WalkRouteManager* manager) {
        Q_UNUSED(manager);
    }
    virtual void walkManagerOnCalculateRouteFailure(WalkRouteManager* manager, int error) {
        Q_UNUSED(manager);
        Q_UNUSED(error);
    }
};

// Computes walking routes. A request is accepted or refused at once; an accepted one
// reports a route or a failure on a later turn of the main loop. Without a script the
// route walks the streets of a grid: along the start's latitude to the end's longitude,
// then along that longitude to the end, in steps of about 100 m.
class WalkRouteManager : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Planned, Refused, Failed, Empty, Given };
    struct Script {
        Outcome outcome = Outcome::Planned;
        QList<Coordinate> points;  // the route of Outcome::Given
    };
    // Error code of a scripted failure.
    static constexpr int kRouteError = 4;

    explicit WalkRouteManager(QObject* parent = nullptr) : QObject(parent) {}

    WalkRouteManagerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(WalkRouteManagerDelegate* delegate) { delegate_.reset(delegate); }

    // Refused when either list is empty, or when scripted so.
    bool calculateWalkRoute(const QList<NaviPoint>& start, const QList<NaviPoint>& end);
    // The last route that arrived.
    std::optional<NaviRoute> naviRoute() const { return route_; }

    // The next requests of any manager take these outcomes in turn, then plan again.
    static void script(const QList<Script>& outcomes);
    static void resetScripts();
    static int requestCount();

private:
    core::WeakDelegate<WalkRouteManagerDelegate> delegate_;
    std::optional<NaviRoute> route_;
};

}  // namespace map
