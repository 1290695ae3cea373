/*
 * Drives a LocationTracker on a manual clock and checks what it keeps, sends, stores and shows.
 * Fixes enter either straight through the tracker's delegate method or through loc::Source and the
 * shared location manager. Accepted ones gather in shareModel->myLocationArray until
 * updateLocationToServer, the upload tick, picks one, compares it with the stored
 * "UserLastLocation" and emits positionSent, which the fixture collects in sent. Location source,
 * application, task manager and stored defaults are shared state, so the fixture, and often each
 * table row, puts them back to a known start.
 */
#include "App/BackgroundTaskManager.h"
#include "App/LocationShareModel.h"
#include "App/LocationTracker.h"
#include "Application/Application.h"
#include "Clock/Clock.h"
#include "Clock/ManualClock.h"
#include "ClockSetting.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "JsonText.h"
#include "Location/MapConversion.h"
#include "Location/Source.h"
#include "QtPrinters.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>

#include <QJsonDocument>

// Readable failure messages for stored and sent dictionaries.
static void PrintTo(const QJsonValue& value, std::ostream* out) {
    *out << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}
static void PrintTo(const QJsonObject& value, std::ostream* out) {
    // Goes through the overload above, so an object prints inside a one-element array:
    // QJsonDocument takes an object or an array at top level, not a bare value.
    PrintTo(QJsonValue(value), out);
}

namespace {

using Coordinate = LocationTracker::Coordinate;

class LocationTrackerTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the tracker and the window and destroyed after them;
    // both live entirely on manual time.
    clk::ManualClockScope scope;
    std::unique_ptr<LocationTracker> tracker;
    QList<QJsonObject> sent;
    // Alerts go on the key window.
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();

    void SetUp() override {
        files::setDataRoot(krtest::tempDir());
        app::Application::shared().reset();
        loc::Source::shared().reset();
        // Set after the reset, and needed by the tests that start tracking: with a denied status
        // the tracker shows an alert instead of starting updates.
        loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::AuthorizedAlways);
        BackgroundTaskManager& tasks = BackgroundTaskManager::sharedBackgroundTaskManager();
        // A master id left from an earlier test would make the first task here a listed one, and
        // would let the check for a recorded master pass without any task begun.
        tasks.masterTaskId = app::kInvalidBackgroundTask;
        tasks.bgTaskIdList.clear();
        // Uploads need a signed-in courier; without this sent would stay empty.
        logIn();
        tracker = std::make_unique<LocationTracker>();
        // The tests count uploads by the size of sent, so those that run several cases clear it in
        // between. The lambda captures the fixture, which outlives the tracker reset in TearDown.
        QObject::connect(tracker.get(), &LocationTracker::positionSent,
                         [this](const QJsonObject& p) { sent << p; });
        window->makeKeyAndVisible();
    }

    void TearDown() override {
        tracker.reset();
        window.reset();
        // The location manager is shared and is not destroyed with the tracker, so updates started
        // by a test must be stopped here.
        LocationTracker::sharedLocationManager()->stopUpdatingLocation();
        // The conversion is global; one left installed would shift the positions of the tests that
        // follow.
        loc::setMapConversion({});
        loc::Source::shared().reset();
        app::Application::shared().reset();
        files::setDataRoot(QString());
    }

    // The tracker's alerts on screen, as "title|button".
    QStringList shownAlerts() const {
        QStringList shown;
        for (ui::AlertView* alert : tracker->findChildren<ui::AlertView*>()) {
            // A closed alert can remain a child of the tracker, as the location service alert
            // does, so visibility decides what counts as shown.
            if (alert->isVisible()) {
                shown << alert->title() + "|" + alert->buttonTitleAtIndex(0);
            }
        }
        return shown;
    }
    // Taps the button of every alert on screen and lets them fade out.
    void closeAlerts() {
        for (ui::AlertView* alert : tracker->findChildren<ui::AlertView*>()) {
            if (alert->isVisible()) {
                alert->buttonAtIndex(0)->sendActions(ui::ControlEvent::TouchUpInside);
            }
        }
        // Moves the manual clock, so fixes also age by a second and any tracking timer that falls
        // due in that second fires.
        scope->advance(1000);
        krtest::flushDeletes();
    }

    static void logIn() {
        KRLocalUserInfoUtils::setLocalUserInfo(
            QJsonObject{{"userId", 1001}, {"phone", "13800000000"}, {"userKey", "uk-test"}});
    }

    // Fixes as the location manager hands them over, ageMs old.
    void deliver(const QList<loc::Fix>& fixes) {
        // Calls the delegate method directly, so fixes arrive even while the manager is not
        // updating.
        tracker->locationManagerDidUpdateLocations(LocationTracker::sharedLocationManager(), fixes);
    }
    static loc::Fix fix(double lat, double lon, double acc, qint64 ageMs = 0) {
        // The time stamp is taken back from the clock's present reading: ageMs 31000 gives a fix
        // stamped 31 s ago. Advancing the clock afterwards ages it further.
        return {{lat, lon}, acc, clk::nowMs() - ageMs};
    }

    static QJsonValue stored() { return defaults::value("UserLastLocation"); }
    // Plants a last sent position without an upload. The stored form is an object with one entry,
    // latitude as the key and longitude as the value, both as text with seven decimals: store(30,
    // 120) gives {"30.0000000": "120.0000000"}.
    static void store(double lat, double lon) {
        defaults::setValue("UserLastLocation", QJsonObject{{QString::number(lat, 'f', 7),
                                                            QString::number(lon, 'f', 7)}});
    }
};

TEST_F(LocationTrackerTest, KeepsOnlyRecentAccurateFixesThatHoldAPosition) {
    struct Case {
        const char* label;
        double lat, lon, acc;
        qint64 ageMs;
        bool kept;
    };
    // The rows fix the limits: accuracy must be above 0 and below 2000, age at most 30000 ms with
    // the limit itself still accepted, and a position is refused when both coordinates are 0, not
    // when one is.
    const Case cases[] = {
        {"good", 30, 120, 5, 0, true},
        {"accuracy 0", 30, 120, 0, 0, false},
        {"negative accuracy", 30, 120, -1, 0, false},
        {"accuracy 2000", 30, 120, 2000, 0, false},
        {"accuracy 1999.9", 30, 120, 1999.9, 0, true},
        {"accuracy not a number", 30, 120, std::nan(""), 0, false},
        {"31 s old", 30, 120, 5, 31000, false},
        {"exactly 30 s old", 30, 120, 5, 30000, true},
        {"latitude 0 only", 0, 120, 5, 0, true},
        {"longitude 0 only", 30, 0, 5, 0, true},
        {"both 0", 0, 0, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        tracker->shareModel->myLocationArray = QJsonArray();
        // A marker no row uses as its accuracy, so a rejected fix is seen to leave the field
        // untouched.
        tracker->myLastLocationAccuracy = -7;
        deliver({fix(c.lat, c.lon, c.acc, c.ageMs)});
        EXPECT_EQ(tracker->shareModel->myLocationArray.size(), c.kept ? 1 : 0);
        EXPECT_EQ(tracker->myLastLocationAccuracy, c.kept ? c.acc : -7);
    }
}

TEST_F(LocationTrackerTest, UploadsTheMostAccurateFixAndTheLatestAmongEquals) {
    struct Case {
        const char* label;
        QList<QPair<double, double>> fixes;  // latitude, accuracy; delivered in this order
        double uploadedLat;
    };
    // The smallest accuracy value wins, and on a tie the later fix: of 30.5 and 30.25, both with
    // accuracy 5, the second goes, although 30.125 with accuracy 6 came last.
    const Case cases[] = {
        {"one fix", {{30.5, 9}}, 30.5},
        {"best in the middle", {{30.5, 10}, {30.25, 5}, {30.125, 8}}, 30.25},
        {"best first", {{30.5, 3}, {30.25, 4}}, 30.5},
        {"equal accuracy", {{30.5, 5}, {30.25, 5}, {30.125, 6}}, 30.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Makes each row a first upload, so the one-metre rule cannot hold it back because of what
        // an earlier row sent.
        defaults::remove("UserLastLocation");
        sent.clear();
        for (const auto& [lat, acc] : c.fixes) {
            deliver({fix(lat, 120.5, acc)});
        }
        tracker->updateLocationToServer();
        ASSERT_EQ(sent.size(), 1);
        // Exact comparison works because 30.5, 30.25 and 120.5 are exact in binary and survive the
        // tracker's single-precision step unchanged.
        EXPECT_EQ(sent[0].value("lat").toDouble(), c.uploadedLat);
        EXPECT_EQ(sent[0].value("lon").toDouble(), 120.5);
        EXPECT_TRUE(tracker->shareModel->myLocationArray.isEmpty());
    }
}

TEST_F(LocationTrackerTest, OnlyFixesStillRecentAtTheTickAreUploaded) {
    struct Case {
        const char* label;
        bool lastKnownOnly;  // the fix went with an earlier tick and is the last known one
        qint64 ageAtTickMs;
        bool sent;
        QJsonValue storedAfter;
    };
    const QJsonValue before = QJsonObject{{"30.0000000", "120.0000000"}};
    const QJsonValue earlierTick = QJsonObject{{"30.5000000", "120.0000000"}};
    const QJsonValue late = QJsonObject{{"30.2500000", "120.0000000"}};
    // Age is judged again at the tick, not just on arrival. Both ways a fix can reach the tick are
    // tried, from the list and as the last known one, each at the 30 s limit and 1 ms past it.
    const Case cases[] = {
        {"listed, 30 s old", false, 30000, true, late},
        {"listed, 30.001 s old", false, 30001, false, before},
        {"last known, 30 s old", true, 30000, true, late},
        {"last known, 30.001 s old", true, 30001, false, earlierTick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Half or a quarter of a degree from the fixes below, so distance never stops an upload
        // and age alone decides.
        store(30, 120);
        if (c.lastKnownOnly) {
            // The earlier tick sends the more accurate fix; the later one stays the last known.
            deliver({fix(30.5, 120, 3), fix(30.25, 120, 5)});
            tracker->updateLocationToServer();
        } else {
            deliver({fix(30.25, 120, 5)});
        }
        // Drops the earlier tick's upload of 30.5, leaving the later tick's to be counted.
        sent.clear();
        scope->advance(c.ageAtTickMs);
        tracker->updateLocationToServer();
        EXPECT_EQ(sent.size(), c.sent ? 1 : 0);
        EXPECT_EQ(krtest::jsonText(stored()), krtest::jsonText(c.storedAfter));
    }
}

// The phone's clock set back or forward after a fix came (by the courier, or by a network time
// correction): the fix ages as time passes, neither kept recent nor made old by the setting.
TEST_F(LocationTrackerTest, AFixAgesAsTimePassesWhateverTheClockIsSetTo) {
    for (const krtest::ClockSetting& c : krtest::ClockSetting::all()) {
        SCOPED_TRACE(c.name);
        defaults::remove("UserLastLocation");
        sent.clear();
        deliver({fix(30.25, 120, 5)});
        scope->advance(10000);
        // Shifts the clock's reading without time passing: the fix is 10 s old by elapsed time,
        // whatever its stamp now suggests. The next row stamps its fix from the shifted reading.
        scope->setNowMs(scope->nowMs() + c.stepMs);
        tracker->updateLocationToServer();
        EXPECT_EQ(sent.size(), 1) << "a fix 10 s old goes";
        // Nothing stored: the last known fix would go again were it still taken as recent.
        defaults::remove("UserLastLocation");
        // 10000 + 20001 ms makes the fix 30001 ms old, just over the limit.
        scope->advance(20001);
        tracker->updateLocationToServer();
        EXPECT_EQ(sent.size(), 1) << "the last known fix, 30.001 s old, went";
    }
}

TEST_F(LocationTrackerTest, FirstTickStoresAndUploadsTheConvertedPosition) {
    // A map whose coordinates lie a fixed step north-east of the GPS ones.
    loc::setMapConversion([](const loc::Coordinate& c) {
        // 30.1234567 becomes 30.6234567 and 120.7654321 becomes 121.0154321 before rounding.
        return loc::Coordinate{c.latitude + 0.5, c.longitude + 0.25};
    });
    deliver({fix(30.1234567, 120.7654321, 12)});
    tracker->updateLocationToServer();

    ASSERT_EQ(sent.size(), 1);
    // Six decimals, carried as single-precision numbers.
    EXPECT_EQ(sent[0], (QJsonObject{{"lat", 30.623457}, {"lon", 121.015434}, {"type", 1}}));
    // Stored are the rounded values that were sent, written with seven decimals, hence the closing
    // 0.
    EXPECT_EQ(stored(), QJsonObject({{"30.6234570", "121.0154340"}}));
    EXPECT_EQ(tracker->myLocationAccuracy, 12);
}

// needUploadUserLocationWithNewCoordinate both decides and records: when it returns true it has
// already stored the new position, and when false it leaves the stored one alone. A caller must
// therefore not ask twice about one move.
TEST_F(LocationTrackerTest, UploadsOnlyAfterAMoveOfOneMetre) {
    struct Case {
        const char* label;
        bool hasStored;
        Coordinate next;
        bool moved;
        QJsonValue storedAfter;
    };
    const QJsonValue start = QJsonObject{{"30.0000000", "120.0000000"}};
    // One metre of latitude is about 0.000008983153 degrees, so the second and third rows sit just
    // under and on the limit, which counts as moved. A latitude of 0 or a negative longitude is
    // refused whatever the distance, even with nothing stored.
    const Case cases[] = {
        {"nothing stored yet", false, {30, 120}, true, start},
        {"0.9999 m", true, {30.00000898225468, 120}, false, start},
        {"1.0 m",
         true,
         {30.000008983152995, 120},
         true,
         QJsonObject{{"30.0000090", "120.0000000"}}},
        {"far", true, {31, 121}, true, QJsonObject{{"31.0000000", "121.0000000"}}},
        {"latitude 0", true, {0, 120}, false, start},
        {"negative longitude", true, {30, -120}, false, start},
        {"latitude 0, nothing stored", false, {0, 120}, false, QJsonValue::Undefined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        defaults::remove("UserLastLocation");
        if (c.hasStored) {
            store(30, 120);
        }
        EXPECT_EQ(tracker->needUploadUserLocationWithNewCoordinate(c.next), c.moved);
        EXPECT_EQ(stored(), c.storedAfter);
    }
}

// "UserLastLocation" is the position last sent: a move while nobody is signed in sends
// nothing and leaves it, so the courier standing still there once signed in again is placed.
TEST_F(LocationTrackerTest, WithoutALoggedInCourierNothingIsSentAndTheLastSentStays) {
    struct Case {
        const char* label;
        std::function<void()> prepare;
        bool sends;
    };
    const Case cases[] = {
        {"logged in", [] {}, true},
        {"auto-login flag cleared", [] { KRLocalUserInfoUtils::updateUserAutoLogin(false); },
         false},
        {"no courier record", [] { KRLocalUserInfoUtils::removeLocalUserInfo(); }, false},
    };
    double lat = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        logIn();
        store(30, 120);
        c.prepare();
        sent.clear();
        // The rows use 30.5, 31 and 31.5, each far from the stored 30, so a missing upload can
        // only come from the missing login.
        lat += 0.5;
        deliver({fix(lat, 120, 5)});
        tracker->updateLocationToServer();
        EXPECT_EQ(sent.size(), c.sends ? 1 : 0);
        EXPECT_EQ(stored(),
                  QJsonObject({{QString::number(c.sends ? lat : 30, 'f', 7), "120.0000000"}}));
        if (!c.sends) {
            // Signed in again where the move ended: placed there.
            logIn();
            // No new fix is delivered: the tracker must send the position it still holds, which
            // works because the refused tick left 30 stored and the move still counts.
            tracker->updateLocationToServer();
            ASSERT_EQ(sent.size(), 1) << "the courier standing still is never placed";
            EXPECT_EQ(sent[0]["lat"].toDouble(), lat);
        }
    }
}

TEST_F(LocationTrackerTest, WithoutNewFixesTheLastAcceptedIsUsedAndNotSentAgain) {
    console::Capture log;
    deliver({fix(30.5, 120.5, 5)});
    tracker->updateLocationToServer();
    ASSERT_EQ(sent.size(), 1);
    // Rejected fixes leave nothing new for the next tick.
    deliver({fix(31.5, 121.5, 0), fix(31.5, 121.5, 5, 60000)});
    tracker->updateLocationToServer();
    // No time has passed, so the last known fix is still recent; it stays unsent because it lies
    // no metre away from the position just stored.
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(log.contains("Unable to get location, use the last known location"));
    EXPECT_EQ(tracker->myLocation.latitude, 30.5);
    EXPECT_EQ(tracker->myLocation.longitude, 120.5);
}

TEST_F(LocationTrackerTest, EveryTenthUploadAfterTheFirstTenCarriesType2) {
    for (int i = 0; i < 203; ++i) {
        // The same position goes out each time: submitLocationRequest does not apply the one-metre
        // rule, which belongs to the tick.
        tracker->submitLocationRequest({30, 120});
    }
    ASSERT_EQ(sent.size(), 203);
    QList<int> type2;  // upload numbers, from 1
    for (int n = 1; n <= sent.size(); ++n) {
        if (sent[n - 1].value("type").toInt() == 2) {
            type2 << n;
        } else {
            EXPECT_EQ(sent[n - 1].value("type").toInt(), 1) << "upload " << n;
        }
    }
    // The counter runs 0 to 100 and round again: 101 uploads per round.
    EXPECT_EQ(type2, (QList<int>{11,  21,  31,  41,  51,  61,  71,  81,  91,  101,
                                 112, 122, 132, 142, 152, 162, 172, 182, 192, 202}));

    // A latitude of 0 is refused here too, not just by the move check.
    tracker->submitLocationRequest({0, 120});
    EXPECT_EQ(sent.size(), 203);
}

TEST_F(LocationTrackerTest, UpdatesRunTenSecondsInEverySixty) {
    console::Capture log;
    loc::Manager* manager = LocationTracker::sharedLocationManager();
    const qint64 t0 = clk::nowMs();
    tracker->startLocationTracking();
    EXPECT_TRUE(manager->isUpdating());
    EXPECT_EQ(manager->desiredAccuracy(), loc::kAccuracyBestForNavigation);
    EXPECT_TRUE(manager->allowsBackgroundLocationUpdates());
    EXPECT_FALSE(manager->pausesLocationUpdatesAutomatically());

    scope->advance(1000);
    // Both timers count from this delivery, not from the start of tracking: stop 10 s later at 11
    // s, restart 60 s later at 61 s.
    loc::Source::shared().feed({{30.5, 120.5}, 5, 0});  // first delivery at 1 s
    scope->advance(500);
    loc::Source::shared().feed({{30.5, 120.5}, 4, 0});  // a second one does not reset the cycle
    EXPECT_EQ(tracker->shareModel->myLocationArray.size(), 2);

    struct Checkpoint {
        qint64 atMs;
        bool updating;
    };
    // After the restart at 61 s the last known fix (60 s old, so not kept) comes back at once
    // and sets the next cycle: stop at 71 s, restart at 121 s.
    const Checkpoint checkpoints[] = {{10999, true},   {11000, false}, {60999, false},
                                      {61000, true},   {70999, true},  {71000, false},
                                      {120999, false}, {121000, true}};
    // The checkpoints come in pairs 1 ms apart around each switch, so a timer off by a millisecond
    // fails. They must stay in rising order, as the clock is moved to each in turn.
    for (const Checkpoint& c : checkpoints) {
        scope->advanceTo(t0 + c.atMs);
        EXPECT_EQ(manager->isUpdating(), c.updating) << "at " << c.atMs << " ms";
    }
    // The stops at 11 s and 71 s; the next would fall after the last checkpoint.
    EXPECT_EQ(log.lines().count("locationManager stop Updating after 10 seconds"), 2);
    // With no upload in between, fixes that have aged are not kept for one.
    EXPECT_EQ(tracker->shareModel->myLocationArray.size(), 0);
    // Each cycle keeps the process alive in the background: the master and the newest task.
    EXPECT_EQ(app::Application::shared().backgroundTasks().size(), 2);
}

TEST_F(LocationTrackerTest, EnteringTheBackgroundRestartsUpdatesAndBeginsABackgroundTask) {
    loc::Manager* manager = LocationTracker::sharedLocationManager();
    EXPECT_FALSE(manager->isUpdating());
    // Tracking was never started by hand here: the tracker itself reacts to the application's
    // change of state.
    app::Application::shared().setState(app::State::Background);
    EXPECT_TRUE(manager->isUpdating());
    EXPECT_NE(BackgroundTaskManager::sharedBackgroundTaskManager().masterTaskId,
              app::kInvalidBackgroundTask);
    EXPECT_EQ(app::Application::shared().backgroundTasks().size(), 1);

    // In the background the fixes still arrive.
    loc::Source::shared().feed({{30.5, 120.5}, 5, 0});
    EXPECT_EQ(tracker->shareModel->myLocationArray.size(), 1);
}

TEST_F(LocationTrackerTest, WithLocatingOffOrRefusedTheCourierIsAskedToTurnItOn) {
    const QString serviceAlert = "定位服务已关闭|好的";
    struct Case {
        const char* label;
        bool servicesOn;
        loc::AuthorizationStatus status;
        bool starts;
        QString logLine;
    };
    // Only a clear refusal, services off, denied or restricted, stops the start and raises the
    // alert. An undecided status starts like an authorized one, and an empty logLine means the log
    // is not checked.
    const Case cases[] = {
        {"services off", false, loc::AuthorizationStatus::AuthorizedAlways, false,
         "locationServicesEnabled false"},
        {"denied", true, loc::AuthorizationStatus::Denied, false, ""},
        {"restricted", true, loc::AuthorizationStatus::Restricted, false, ""},
        {"undecided", true, loc::AuthorizationStatus::NotDetermined, true,
         "authorizationStatus authorized"},
        {"when in use", true, loc::AuthorizationStatus::AuthorizedWhenInUse, true,
         "authorizationStatus authorized"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        console::Capture log;
        // A row that started updates would otherwise leave the manager running and hide a start
        // that failed in the next row.
        LocationTracker::sharedLocationManager()->stopUpdatingLocation();
        loc::Source::shared().setServicesEnabled(c.servicesOn);
        loc::Source::shared().setAuthorizationStatus(c.status);
        closeAlerts();
        tracker->startLocationTracking();
        EXPECT_EQ(LocationTracker::sharedLocationManager()->isUpdating(), c.starts);
        EXPECT_EQ(shownAlerts(), c.starts ? QStringList() : QStringList{serviceAlert});
        if (!c.logLine.isEmpty()) {
            EXPECT_TRUE(log.contains(c.logLine));
        }
    }
}

TEST_F(LocationTrackerTest, LocationErrorsAlertOnlyWhenTheyConcernTheCourier) {
    struct Case {
        int code;
        app::State state;
        QStringList alerts;
    };
    // A refusal is shown only while the app is active, a network error even in the background, and
    // an unknown location not at all.
    const Case cases[] = {
        {loc::ErrorDenied, app::State::Active, {"定位服务已关闭|好的"}},
        {loc::ErrorDenied, app::State::Inactive, {}},
        {loc::ErrorDenied, app::State::Background, {}},
        {loc::ErrorNetwork, app::State::Background, {"网络错误|确定"}},
        {loc::LocationUnknown, app::State::Active, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Entering the background also starts tracking; that adds no alert because the fixture has
        // authorized locating.
        app::Application::shared().setState(c.state);
        closeAlerts();
        tracker->locationManagerDidFailWithError(LocationTracker::sharedLocationManager(), c.code);
        EXPECT_EQ(shownAlerts(), c.alerts);
    }
}

TEST_F(LocationTrackerTest, LocationServiceAlertStandsOnceHoweverOftenItIsAskedFor) {
    loc::Source::shared().setServicesEnabled(true);
    loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::Denied);
    app::Application::shared().setState(app::State::Active);
    // Each start answer starts tracking again, and a refusal arrives as an error too.
    tracker->startLocationTracking();
    tracker->startLocationTracking();
    tracker->locationManagerDidFailWithError(LocationTracker::sharedLocationManager(),
                                             loc::ErrorDenied);
    EXPECT_EQ(shownAlerts(), QStringList{"定位服务已关闭|好的"});
    // The accessor hands out the one alert the tracker reuses; the pointer is kept to compare
    // after closing.
    ui::AlertView* alert = tracker->locationServiceAlertView();
    EXPECT_EQ(alert->message(),
              "请到设置->隐私->定位服务中开启【Tolvena快递员版】定位服务，以便用户能够准确获得您的"
              "位置信息");
    EXPECT_EQ(alert->numberOfButtons(), 1);

    // Once closed, the next refusal brings the same alert back.
    closeAlerts();
    EXPECT_TRUE(shownAlerts().isEmpty());
    tracker->startLocationTracking();
    EXPECT_EQ(shownAlerts(), QStringList{"定位服务已关闭|好的"});
    // The same object again, so closing hides this alert and must not delete it.
    EXPECT_EQ(tracker->locationServiceAlertView(), alert);

    // Network alerts are one per error, beside it.
    tracker->locationManagerDidFailWithError(LocationTracker::sharedLocationManager(),
                                             loc::ErrorNetwork);
    tracker->locationManagerDidFailWithError(LocationTracker::sharedLocationManager(),
                                             loc::ErrorNetwork);
    // The two errors give two separate alerts, while the location service alert, being older,
    // comes first among the tracker's children.
    EXPECT_EQ(shownAlerts(),
              (QStringList{"定位服务已关闭|好的", "网络错误|确定", "网络错误|确定"}));
}

}  // namespace
