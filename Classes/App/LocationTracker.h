#pragma once

// The alert's header uses the whole view class without including it.
#include "UI/Views/View.h"

#include "Base/Utils/KRCenterCoordinate.h"
#include "Location/Manager.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Overlays/AlertView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <memory>
#include <optional>

class KRInterface;
class LocationShareModel;

// Samples the courier's position about 10 seconds in every 60, also in the background, and
// on each upload tick sends the best recent fix, in map coordinates, once the courier has
// moved at least 1 metre from the last position sent for them ("UserLastLocation").
class LocationTracker : public QObject,
                        public loc::ManagerDelegate,
                        public KRInterfaceDelegate,
                        public ui::AlertViewDelegate {
    Q_OBJECT
public:
    using Coordinate = KRCenterCoordinate::Coordinate;

    explicit LocationTracker(QObject* parent = nullptr);
    ~LocationTracker() override;

    // The one platform location manager of the process, set for navigation accuracy and
    // background updates without pausing.
    static loc::Manager* sharedLocationManager();

    // Starts updates, or shows the location-service alert when locating is off or refused.
    void startLocationTracking();
    // Stops updates and drops a pending restart.
    void stopLocationTracking();
    // Targets of the restart and stop timers and of entering the background.
    void restartLocationUpdates();
    void stopLocationDelayBy10Seconds();
    void applicationEnterBackground();

    // One upload tick: best fix, map conversion, move test, send.
    void updateLocationToServer();

    // Another courier signs in: the position last sent was not sent for them, and their
    // first upload goes wherever they stand.
    static void forgetLastSent();
    // Both latitude and longitude above 0.
    static bool locationEnable(const Coordinate& coordinate);
    // True when the position lies 1 metre or more from the stored one (or none is stored);
    // it then becomes the stored one.
    bool needUploadUserLocationWithNewCoordinate(const Coordinate& coordinate);
    // Sends the position as operation 0x36, "type" 2 on every tenth upload after the first.
    void submitLocationRequest(const Coordinate& coordinate);

    void locationManagerDidUpdateLocations(loc::Manager* manager,
                                           const QList<loc::Fix>& fixes) override;
    void locationManagerDidFailWithError(loc::Manager* manager, int code) override;

    // Uploads so far, 0 to 100, then round again.
    qint64 submitLocationCount = 0;
    // The last fix that passed the filters, and when it was taken (on the clock layer's
    // monotonic reading; none before the first).
    Coordinate myLastLocation;
    double myLastLocationAccuracy = 0;
    std::optional<qint64> myLastLocationTakenMs;
    // The position chosen for the current upload, before conversion.
    Coordinate myLocation;
    double myLocationAccuracy = 0;
    LocationShareModel* shareModel = nullptr;

    // Operation 0x36, made on first use.
    KRInterface* locSubmitInterface();
    // The alert asking the courier to turn locating on: one object, made on first use and
    // shown again on each refusal while it is not already on screen.
    ui::AlertView* locationServiceAlertView();

    void alertViewDidDismissWithButtonIndex(ui::AlertView* alertView, int index) override;

signals:
    // Every position handed to the service, with "lon", "lat" and "type".
    void positionSent(const QJsonObject& param);

private:
    // The fixes of the list still recent at monotonicNow.
    static QJsonArray recentFixes(const QJsonArray& fixes, qint64 monotonicNow);
    // Operation 0x36 is a notify without reply: this is the one place that hands the position
    // over to the service.
    void sendPosition(const QJsonObject& param);
    void startSharedManager();
    void showLocationServiceAlert();

    std::unique_ptr<KRInterface> locSubmitInterface_;
    ui::AlertView* locationServiceAlertView_ = nullptr;
};
