/*
 * Passes what the shared Source announces on to one delegate, after the client's own checks. The
 * constructor subscribes to the source for the manager's whole life, and the updating flag decides
 * whether fixes and failures go further, while authorisation changes are passed on regardless.
 * Both live fixes and the last known one go through offer(), which applies the authorisation,
 * background and distance rules.
 */
#include "Manager.h"

#include "Application/Application.h"
#include "Clock/Clock.h"
#include "Source.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

namespace loc {

namespace {

// Metres between two points on a sphere of the earth's mean radius: plenty for a filter.
double metresBetween(const Coordinate& a, const Coordinate& b) {
    constexpr double kRadius = 6371000;
    constexpr double kRad = M_PI / 180;
    const double dLat = (b.latitude - a.latitude) * kRad;
    const double dLon = (b.longitude - a.longitude) * kRad;
    // The haversine formula, which stays accurate for the short distances a filter deals in.
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(a.latitude * kRad) * std::cos(b.latitude * kRad) *
                         std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push h slightly above 1 for opposite points, where asin would give NaN; min
    // keeps it in range.
    return 2 * kRadius * std::asin(std::sqrt(std::min(1.0, h)));
}

bool authorised(AuthorizationStatus s) {
    return s == AuthorizationStatus::AuthorizedAlways ||
           s == AuthorizationStatus::AuthorizedWhenInUse;
}

}  // namespace

Manager::Manager(QObject* parent) : QObject(parent) {
    Source& source = Source::shared();
    connect(&source, &Source::fixArrived, this, [this](const Fix& fix) {
        if (updating_) {
            offer(fix);
        }
    });
    connect(&source, &Source::failed, this, [this](int code) {
        if (updating_ && delegate_) {
            delegate_->locationManagerDidFailWithError(this, code);
        }
    });
    connect(&source, &Source::authorizationChanged, this, [this](AuthorizationStatus status) {
        if (delegate_) {
            delegate_->locationManagerDidChangeAuthorization(this, status);
        }
    });
}

bool Manager::locationServicesEnabled() {
    return Source::shared().servicesEnabled();
}

AuthorizationStatus Manager::authorizationStatus() {
    return Source::shared().authorizationStatus();
}

void Manager::requestAlwaysAuthorization() {
    Source::shared().requestAuthorization(AuthorizationStatus::AuthorizedAlways);
}

void Manager::requestWhenInUseAuthorization() {
    Source::shared().requestAuthorization(AuthorizationStatus::AuthorizedWhenInUse);
}

bool Manager::mayLocate() const {
    return locationServicesEnabled() && authorised(authorizationStatus());
}

void Manager::startUpdatingLocation() {
    updating_ = true;
    // With no earlier position to compare, the first fix after a start passes the distance filter.
    lastHandedOver_.reset();
    const AuthorizationStatus status = authorizationStatus();
    // The updating flag is already set, so fixes that arrive after the user agrees pass through
    // without another start.
    if (status == AuthorizationStatus::NotDetermined && locationServicesEnabled()) {
        // Fixes flow once the user has answered; nothing to report before.
        return;
    }
    // Deferred so that the delegate is not called from inside startUpdatingLocation(). The flag
    // and the authorisation are checked when the callback runs, since either may have changed by
    // then.
    clk::after(0, this, [this] {
        if (!updating_) {
            return;
        }
        if (!mayLocate()) {
            if (delegate_) {
                delegate_->locationManagerDidFailWithError(this, ErrorDenied);
            }
        } else if (const auto last = Source::shared().lastFix()) {
            offer(*last);
        }
    });
}

void Manager::stopUpdatingLocation() {
    updating_ = false;
}

void Manager::offer(const Fix& fix) {
    if (!mayLocate() || !delegate_) {
        return;
    }
    if (!allowsBackground_ && app::Application::shared().state() == app::State::Background) {
        return;
    }
    // The distance counts from the last fix handed over, not the last one seen. With a filter of
    // 10 and fixes at 0, 6 and 12 metres along a line, the second is held back and the third
    // passes.
    if (distanceFilter_ > 0 && lastHandedOver_ &&
        metresBetween(*lastHandedOver_, fix.coordinate) < distanceFilter_) {
        return;
    }
    // Set only once every check has passed, so a fix that was held back does not shift the
    // filter's starting point.
    lastHandedOver_ = fix.coordinate;
    delegate_->locationManagerDidUpdateLocations(this, {fix});
}

}  // namespace loc
