#pragma once

#include "Core/WeakDelegate.h"
#include "Fix.h"

#include <QList>
#include <QObject>
#include <optional>

namespace loc {

class Manager;

// What a manager tells its delegate; every method is optional.
class ManagerDelegate {
public:
    virtual ~ManagerDelegate() = default;
    virtual void locationManagerDidUpdateLocations(Manager* manager, const QList<Fix>& fixes) {
        Q_UNUSED(manager);
        Q_UNUSED(fixes);
    }
    // code: an ErrorCode.
    virtual void locationManagerDidFailWithError(Manager* manager, int code) {
        Q_UNUSED(manager);
        Q_UNUSED(code);
    }
    virtual void locationManagerDidChangeAuthorization(Manager* manager,
                                                       AuthorizationStatus status) {
        Q_UNUSED(manager);
        Q_UNUSED(status);
    }
};

// One client of the location service. While updating, it hands its delegate every fix of
// the shared Source, provided location services are on, the app is authorised, the app is
// not in the background unless background updates are allowed, and the fix lies at least
// the distance filter away from the last one it handed over. Starting hands over the last
// known fix first, on the main loop, as the service answers with what it already has.
class Manager : public QObject {
    Q_OBJECT
public:
    explicit Manager(QObject* parent = nullptr);

    static bool locationServicesEnabled();
    static AuthorizationStatus authorizationStatus();

    void setDelegate(ManagerDelegate* delegate) { delegate_.reset(delegate); }
    ManagerDelegate* delegate() const { return delegate_.get(); }

    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }
    double distanceFilter() const { return distanceFilter_; }
    void setDistanceFilter(double metres) { distanceFilter_ = metres; }
    bool allowsBackgroundLocationUpdates() const { return allowsBackground_; }
    void setAllowsBackgroundLocationUpdates(bool allows) { allowsBackground_ = allows; }
    bool pausesLocationUpdatesAutomatically() const { return pausesAutomatically_; }
    void setPausesLocationUpdatesAutomatically(bool pauses) { pausesAutomatically_ = pauses; }

    void requestAlwaysAuthorization();
    void requestWhenInUseAuthorization();

    // Starting without the right to locate reports ErrorDenied on the main loop instead.
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return updating_; }

private:
    bool mayLocate() const;
    void offer(const Fix& fix);

    core::WeakDelegate<ManagerDelegate> delegate_;
    double desiredAccuracy_ = kAccuracyBest;
    double distanceFilter_ = kDistanceFilterNone;
    bool allowsBackground_ = false;
    bool pausesAutomatically_ = true;
    bool updating_ = false;
    std::optional<Coordinate> lastHandedOver_;
};

}  // namespace loc
