#include "App/LocationTracker.h"

#include "App/BackgroundTaskManager.h"
#include "App/LocationShareModel.h"
#include "Application/Application.h"
#include "Base/Utils/KRLogFormat.h"
#include "Base/Utils/KRValue.h"
#include "Clock/Clock.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Location/MapConversion.h"
#include "Network/KRInterface.h"
#include "Network/KRNumberText.h"
#include "Network/KRRequest.h"
#include "Store/KRLocalUserInfoUtils.h"

#include <QJsonArray>
#include <algorithm>

namespace {

const QString kUserLastLocation = QStringLiteral("UserLastLocation");

// Fixes older than this are the location service's stale cache, not where the courier is.
constexpr qint64 kMaxFixAgeMs = 30000;
const QString kTakenAt = QStringLiteral("timestamp");
// An accuracy this coarse places the courier nowhere useful.
constexpr double kWorstAccuracy = 2000;
constexpr int kRestartMs = 60000;
constexpr int kStopMs = 10000;
constexpr double kMinMoveMetres = 1.0;

// A value kept as a single-precision number: the float nearest to v, as the shortest decimal
// that reads back as that float (so 120.123456 travels as 120.12346, not as the float's long
// binary expansion), the same double the service holds for it.
double singlePrecision(double v) {
    return KRNumberText::serviceDouble(static_cast<float>(v));
}

QString fixed(double v, int decimals) {
    return QString::number(v, 'f', decimals);
}

// Whether a fix that old still tells where the courier is now.
bool recent(qint64 ageMs) {
    return ageMs <= kMaxFixAgeMs;
}

}  // namespace

LocationTracker::LocationTracker(QObject* parent) : QObject(parent) {
    shareModel = &LocationShareModel::sharedModel();
    shareModel->myLocationArray = QJsonArray();
    connect(&shareModel->timer, &clk::Timer::timeout, this,
            &LocationTracker::restartLocationUpdates);
    connect(&shareModel->delay10Seconds, &clk::Timer::timeout, this,
            &LocationTracker::stopLocationDelayBy10Seconds);
    connect(&app::Application::shared(), &app::Application::didEnterBackground, this,
            &LocationTracker::applicationEnterBackground);
}

LocationTracker::~LocationTracker() = default;

loc::Manager* LocationTracker::sharedLocationManager() {
    // Created once on first use (thread-safe static) and kept for the whole process.
    static loc::Manager* manager = [] {
        auto* m = new loc::Manager;
        m->setDesiredAccuracy(loc::kAccuracyBestForNavigation);
        m->setAllowsBackgroundLocationUpdates(true);
        m->setPausesLocationUpdatesAutomatically(false);
        return m;
    }();
    return manager;
}

void LocationTracker::startSharedManager() {
    loc::Manager* manager = sharedLocationManager();
    manager->setDelegate(this);
    manager->setDesiredAccuracy(loc::kAccuracyBestForNavigation);
    manager->setDistanceFilter(loc::kDistanceFilterNone);
    manager->requestAlwaysAuthorization();
    manager->startUpdatingLocation();
}

ui::AlertView* LocationTracker::locationServiceAlertView() {
    if (!locationServiceAlertView_) {
        locationServiceAlertView_ = new ui::AlertView(
            QStringLiteral("定位服务已关闭"),
            QStringLiteral("请到设置->隐私->定位服务中开启【Tolvena快递员版】定位服务，"
                           "以便用户能够准确获得您的位置信息"),
            this, QStringLiteral("好的"), {}, this);
    }
    return locationServiceAlertView_;
}

void LocationTracker::showLocationServiceAlert() {
    // Every start answer and every refusal asks again; one alert on screen is enough.
    locationServiceAlertView()->show();
}

void LocationTracker::alertViewDidDismissWithButtonIndex(ui::AlertView* alertView, int) {
    // The network alerts are made one per error; the location-service alert is kept.
    if (alertView != locationServiceAlertView_) {
        alertView->deleteLater();
    }
}

void LocationTracker::startLocationTracking() {
    if (!loc::Manager::locationServicesEnabled()) {
        console::log("locationServicesEnabled false");
        showLocationServiceAlert();
        return;
    }
    const loc::AuthorizationStatus status = loc::Manager::authorizationStatus();
    if (status == loc::AuthorizationStatus::Restricted ||
        status == loc::AuthorizationStatus::Denied) {
        showLocationServiceAlert();
        return;
    }
    console::log("authorizationStatus authorized");
    startSharedManager();
}

void LocationTracker::stopLocationTracking() {
    shareModel->timer.stop();
    sharedLocationManager()->stopUpdatingLocation();
}

void LocationTracker::restartLocationUpdates() {
    shareModel->timer.stop();
    startSharedManager();
}

void LocationTracker::stopLocationDelayBy10Seconds() {
    sharedLocationManager()->stopUpdatingLocation();
    console::log("locationManager stop Updating after 10 seconds");
}

void LocationTracker::applicationEnterBackground() {
    startSharedManager();
    shareModel->bgTask = &BackgroundTaskManager::sharedBackgroundTaskManager();
    shareModel->bgTask->beginNewBackgroundTask();
}

void LocationTracker::locationManagerDidUpdateLocations(loc::Manager* manager,
                                                        const QList<loc::Fix>& fixes) {
    Q_UNUSED(manager);
    const qint64 now = clk::nowMs();
    const qint64 monotonicNow = clk::monotonicMs();
    // Sampling goes on while no upload runs (nobody logged in): what has aged since is of no
    // use to the next upload, and goes rather than pile up.
    QJsonArray& kept = shareModel->myLocationArray;
    kept = recentFixes(kept, monotonicNow);
    for (const loc::Fix& fix : fixes) {
        const double accuracy = fix.horizontalAccuracy;
        // A fix is dated by the phone's clock, read as it is now: its age on arrival. From
        // then on it ages on the monotonic reading, so the clock set back later does not keep
        // an old place recent, nor the clock set forward age a fresh one. A date ahead of the
        // clock (set back since the fix) makes it a fix of now.
        const qint64 ageMs = now - fix.timestampMs;
        if (!recent(ageMs) || !(accuracy > 0) || accuracy >= kWorstAccuracy ||
            (fix.coordinate.latitude == 0 && fix.coordinate.longitude == 0)) {
            continue;
        }
        const qint64 takenAt = monotonicNow - std::max<qint64>(ageMs, 0);
        myLastLocation = {fix.coordinate.latitude, fix.coordinate.longitude};
        myLastLocationAccuracy = accuracy;
        myLastLocationTakenMs = takenAt;
        kept.append(QJsonObject{
            {"latitude", singlePrecision(fix.coordinate.latitude)},
            {"longitude", singlePrecision(fix.coordinate.longitude)},
            {"theAccuracy", singlePrecision(accuracy)},
            {kTakenAt, takenAt},
        });
    }
    // The first delivery of a cycle keeps the process alive in the background and sets the
    // cycle: updates stop 10 s from now and start again 60 s from now.
    if (shareModel->timer.isActive()) {
        return;
    }
    shareModel->bgTask = &BackgroundTaskManager::sharedBackgroundTaskManager();
    shareModel->bgTask->beginNewBackgroundTask();
    shareModel->timer.start(kRestartMs);
    shareModel->delay10Seconds.stop();
    shareModel->delay10Seconds.start(kStopMs);
}

void LocationTracker::locationManagerDidFailWithError(loc::Manager* manager, int code) {
    Q_UNUSED(manager);
    if (code == loc::ErrorDenied) {
        if (app::Application::shared().state() == app::State::Active) {
            showLocationServiceAlert();
        }
    } else if (code == loc::ErrorNetwork) {
        (new ui::AlertView(QStringLiteral("网络错误"), QStringLiteral("请检查您的网络连接"), this,
                           QStringLiteral("确定"), {}, this))
            ->show();
    }
}

QJsonArray LocationTracker::recentFixes(const QJsonArray& fixes, qint64 monotonicNow) {
    QJsonArray recentOnes;
    for (const QJsonValue& fix : fixes) {
        if (recent(monotonicNow - KRValue::integerValue(fix.toObject().value(kTakenAt)))) {
            recentOnes.append(fix);
        }
    }
    return recentOnes;
}

void LocationTracker::updateLocationToServer() {
    // The fixes gathered while nothing was uploaded (nobody logged in) may be hours old by the
    // next login: only those still recent say where the courier is now.
    const qint64 now = clk::monotonicMs();
    const QJsonArray fixes = recentFixes(shareModel->myLocationArray, now);
    shareModel->myLocationArray = QJsonArray();
    QJsonObject best;
    for (const QJsonValue& v : fixes) {
        const QJsonObject fix = v.toObject();
        // Among equal accuracies the latest fix wins.
        if (best.isEmpty() ||
            fix.value("theAccuracy").toDouble() <= best.value("theAccuracy").toDouble()) {
            best = fix;
        }
    }
    console::log(
        QStringLiteral("My Best location:%1").arg(KRLogFormat::descriptionWithLocale(best)));
    if (!fixes.isEmpty()) {
        myLocation = {best.value("latitude").toDouble(), best.value("longitude").toDouble()};
        myLocationAccuracy = best.value("theAccuracy").toDouble();
    } else if (myLastLocationTakenMs && recent(now - *myLastLocationTakenMs)) {
        console::log("Unable to get location, use the last known location");
        myLocation = myLastLocation;
        myLocationAccuracy = myLastLocationAccuracy;
    } else {
        // The last fix heard is as stale as the rest: the service is told nothing rather than
        // an old place as the courier's current one.
        console::log("Unable to get location, and the last known location is too old");
        return;
    }

    const loc::Coordinate map = loc::convertToMap({myLocation.latitude, myLocation.longitude});
    const Coordinate converted{map.latitude, map.longitude};
    // "UserLastLocation" is the position the service last received for the courier: while no
    // courier is signed in (the auto-login flag cleared, in the background or after an unlock)
    // or the service does not know them on the socket up yet (the auto-login after a drop
    // still out), nothing goes and it stays as it is, so the first upload once they are signed
    // in again tells where they stand, moved or not.
    if (!KRLocalUserInfoUtils::userLoggedIn() || KRRequest::waitsForSession()) {
        return;
    }
    if (locationEnable(converted) && needUploadUserLocationWithNewCoordinate(converted)) {
        submitLocationRequest(converted);
    }
}

void LocationTracker::forgetLastSent() {
    defaults::remove(kUserLastLocation);
}

bool LocationTracker::locationEnable(const Coordinate& coordinate) {
    return coordinate.latitude > 0 && coordinate.longitude > 0;
}

bool LocationTracker::needUploadUserLocationWithNewCoordinate(const Coordinate& coordinate) {
    if (!locationEnable(coordinate)) {
        return false;
    }
    const QJsonObject stored = defaults::value(kUserLastLocation).toObject();
    if (!stored.isEmpty()) {
        // One entry: the latitude text is the key, the longitude text its value.
        const double lastLat = KRValue::doubleValue(stored.begin().key());
        const double lastLon = KRValue::doubleValue(stored.begin().value());
        const double distance = KRCenterCoordinate::getDistanceWithLon1(
            lastLon, lastLat, coordinate.longitude, coordinate.latitude);
        console::log(fixed(distance, 6));
        if (distance < kMinMoveMetres) {
            return false;
        }
    }
    defaults::setValue(kUserLastLocation, QJsonObject{{fixed(coordinate.latitude, 7),
                                                       fixed(coordinate.longitude, 7)}});
    return true;
}

void LocationTracker::submitLocationRequest(const Coordinate& coordinate) {
    if (!locationEnable(coordinate)) {
        return;
    }
    const bool tenth = submitLocationCount >= 10 && submitLocationCount % 10 == 0;
    sendPosition(QJsonObject{
        {"lon", singlePrecision(fixed(coordinate.longitude, 6).toDouble())},
        {"lat", singlePrecision(fixed(coordinate.latitude, 6).toDouble())},
        {"type", tenth ? 2 : 1},
    });
    submitLocationCount = submitLocationCount > 99 ? 0 : submitLocationCount + 1;
}

void LocationTracker::sendPosition(const QJsonObject& param) {
    // The one hand-over of a position to the service: operation 0x36, a notify that gets no
    // reply. positionSent lets observers see each position handed over.
    locSubmitInterface()->interfaceWithType(0x36, param);
    emit positionSent(param);
}

KRInterface* LocationTracker::locSubmitInterface() {
    if (!locSubmitInterface_) {
        locSubmitInterface_ = KRInterface::interfaceWithDelegate(this);
    }
    return locSubmitInterface_.get();
}
