/*
 * Answers walking-route requests from a process-wide queue of scripted outcomes, or with a path
 * computed here once the queue is empty. calculateWalkRoute settles acceptance at once and leaves
 * the rest to a callback scheduled with no delay, which stores the route before telling the
 * delegate, so naviRoute() is current inside the success call.
 */
#include "WalkRouteManager.h"

#include "Clock/Clock.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace map {

namespace {
struct WalkScripts {
    QList<WalkRouteManager::Script> queue;
    int requests = 0;
};
WalkScripts& walkScripts() {
    static WalkScripts scripts;
    return scripts;
}

// The path must already hold a point, because the leg starts from its last one. A 250 m leg gives
// ceil(2.5) = 3 steps of about 83 m; a leg of no length still gives one step, which keeps the
// division defined and repeats the point.
void walkLeg(QList<Coordinate>& path, const Coordinate& to) {
    const Coordinate from = path.last();
    const double metres =
        metersBetweenMapPoints(mapPointForCoordinate(from), mapPointForCoordinate(to));
    const int steps = std::max(1, int(std::ceil(metres / 100.0)));
    for (int i = 1; i <= steps; ++i) {
        const double f = double(i) / steps;
        path.append({from.latitude + (to.latitude - from.latitude) * f,
                     from.longitude + (to.longitude - from.longitude) * f});
    }
}

NaviRoute plannedWalk(const NaviPoint& start, const NaviPoint& end) {
    QList<Coordinate> path{{start.latitude, start.longitude}};
    walkLeg(path, {start.latitude, end.longitude});
    walkLeg(path, {end.latitude, end.longitude});
    return {path};
}
}  // namespace

bool WalkRouteManager::calculateWalkRoute(const QList<NaviPoint>& start,
                                          const QList<NaviPoint>& end) {
    WalkScripts& scripts = walkScripts();
    ++scripts.requests;
    // The entry is taken before the checks below, so a request with an empty list also uses up one
    // outcome and counts in requests.
    const Script next = scripts.queue.isEmpty() ? Script{} : scripts.queue.takeFirst();
    if (start.isEmpty() || end.isEmpty() || next.outcome == Outcome::Refused) {
        return false;
    }
    const NaviPoint from = start.first();
    const NaviPoint to = end.first();
    QPointer<WalkRouteManager> self(this);
    clk::after(0, this, [self, next, from, to] {
        if (!self) {
            return;
        }
        switch (next.outcome) {
            case Outcome::Failed:
                // A failure leaves route_ alone, so naviRoute() still returns the route of an
                // earlier success.
                if (self->delegate_) {
                    self->delegate_->walkManagerOnCalculateRouteFailure(self, kRouteError);
                }
                return;
            case Outcome::Empty:
                // Reported as a success: naviRoute() then holds a route without coordinates,
                // unlike the unset value before the first answer.
                self->route_ = NaviRoute{};
                break;
            case Outcome::Given:
                self->route_ = NaviRoute{next.points};
                break;
            default:
                self->route_ = plannedWalk(from, to);
                break;
        }
        if (self->delegate_) {
            self->delegate_->walkManagerOnCalculateRouteSuccess(self);
        }
    });
    return true;
}

void WalkRouteManager::script(const QList<Script>& outcomes) {
    // Replaces outcomes still waiting but keeps the request count, which resetScripts() sets back
    // to zero.
    walkScripts().queue = outcomes;
}

void WalkRouteManager::resetScripts() {
    walkScripts() = {};
}

int WalkRouteManager::requestCount() {
    return walkScripts().requests;
}

}  // namespace map
