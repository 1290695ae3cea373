/*
 * Feeds positions into the shared location source and checks what a manager passes to its
 * delegate. A fix fed directly arrives within the call, while the last known fix, errors and the
 * answer to an authorization request wait for the manual clock to run. A replayed file is
 * delivered on that clock too. Source and application are shared between tests, so the fixture
 * resets both before and after each one.
 */
#include "Application/Application.h"
#include "Clock/Clock.h"
#include "Clock/ManualClock.h"
#include "KrBuildPaths.h"
#include "Location/Manager.h"
#include "Location/Source.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>

namespace locationtest {

using loc::AuthorizationStatus;
using loc::Fix;
using loc::Manager;
using loc::Source;

// Records what a manager tells its delegate.
class Recorder : public QObject, public loc::ManagerDelegate {
public:
    QList<Fix> fixes;
    QList<int> errors;
    QList<AuthorizationStatus> statuses;

    void locationManagerDidUpdateLocations(Manager*, const QList<Fix>& f) override { fixes << f; }
    void locationManagerDidFailWithError(Manager*, int code) override { errors << code; }
    void locationManagerDidChangeAuthorization(Manager*, AuthorizationStatus s) override {
        statuses << s;
    }
};

class LocationTest : public ::testing::Test {
protected:
    // Declared first, so the manual clock is in place before the manager is built and is removed
    // after it is gone.
    clk::ManualClockScope scope;
    Source& source = Source::shared();
    // Stands before the manager, which is therefore destroyed first and never holds a delegate
    // that no longer exists.
    Recorder recorder;
    Manager manager;

    void SetUp() override {
        source.reset();
        app::Application::shared().reset();
        source.setAuthorizationStatus(AuthorizationStatus::AuthorizedAlways);
        manager.setDelegate(&recorder);
    }
    void TearDown() override {
        source.reset();
        app::Application::shared().reset();
    }

    // The timestamp is 0, so use this where the age of a fix does not matter.
    static Fix at(double lat, double lon, double acc = 5) { return {{lat, lon}, acc, 0}; }
};

TEST_F(LocationTest, HandsOverFixesOnlyWhenEverySwitchAllows) {
    struct Case {
        const char* label;
        bool servicesOn;
        AuthorizationStatus status;
        bool updating;
        bool background;
        bool allowsBackground;
        bool delivered;
    };
    const auto always = AuthorizationStatus::AuthorizedAlways;
    const Case cases[] = {
        {"updating, authorised", true, always, true, false, false, true},
        {"when in use", true, AuthorizationStatus::AuthorizedWhenInUse, true, false, false, true},
        {"not updating", true, always, false, false, false, false},
        {"services off", false, always, true, false, false, false},
        {"denied", true, AuthorizationStatus::Denied, true, false, false, false},
        {"restricted", true, AuthorizationStatus::Restricted, true, false, false, false},
        {"undecided", true, AuthorizationStatus::NotDetermined, true, false, false, false},
        {"background, not allowed", true, always, true, true, false, false},
        {"background, allowed", true, always, true, true, true, true},
    };
    // Each row starts from everything allowed, and the manager is started in that state. Services
    // and status are switched afterwards, so the rows test the check made when a fix arrives, not
    // the one made at the start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        recorder.fixes.clear();
        manager.stopUpdatingLocation();
        source.setServicesEnabled(true);
        source.setAuthorizationStatus(always);
        app::Application::shared().setState(c.background ? app::State::Background
                                                         : app::State::Active);
        manager.setAllowsBackgroundLocationUpdates(c.allowsBackground);
        if (c.updating) {
            manager.startUpdatingLocation();
        }
        source.setServicesEnabled(c.servicesOn);
        source.setAuthorizationStatus(c.status);
        // The clock is not run in this loop, so a last known fix queued by starting cannot arrive,
        // and the count is that of this one fix.
        source.feed(at(30, 120));
        EXPECT_EQ(recorder.fixes.size(), c.delivered ? 1 : 0);
    }
}

TEST_F(LocationTest, StartingHandsOverTheLastKnownFixOnTheMainLoop) {
    // No manager is updating yet; the source still remembers the fix, 45 seconds old, for whoever
    // starts later.
    source.feed({{31, 121}, 9, clk::nowMs() - 45000});
    manager.startUpdatingLocation();
    EXPECT_TRUE(recorder.fixes.isEmpty());
    scope->runDue();
    ASSERT_EQ(recorder.fixes.size(), 1);
    // As it was: an old fix stays old.
    EXPECT_EQ(recorder.fixes.first().timestampMs, clk::nowMs() - 45000);
    EXPECT_EQ(recorder.fixes.first().horizontalAccuracy, 9);
}

TEST_F(LocationTest, StartingWithoutTheRightToLocateReportsDenied) {
    // Denied before starting, unlike the rows of the table above, so the start itself has to
    // produce the error.
    source.setAuthorizationStatus(AuthorizationStatus::Denied);
    manager.startUpdatingLocation();
    scope->runDue();
    EXPECT_EQ(recorder.errors, QList<int>{loc::ErrorDenied});
    EXPECT_TRUE(recorder.fixes.isEmpty());
}

TEST_F(LocationTest, AnUndecidedUserAnswersTheRequestLaterAndFixesThenFlow) {
    struct Case {
        AuthorizationStatus answer;
        int delivered;
    };
    for (const Case& c :
         {Case{AuthorizationStatus::AuthorizedAlways, 1}, Case{AuthorizationStatus::Denied, 0}}) {
        // Returns the status to NotDetermined, which the check after the request relies on, and
        // drops the fix remembered from the previous round.
        source.reset();
        recorder.fixes.clear();
        recorder.statuses.clear();
        // The answer is set in advance but given when the clock runs, so the status is still
        // undecided right after the request.
        source.setAuthorizationAnswer(c.answer);
        manager.requestAlwaysAuthorization();
        // Started before the user has answered. With AuthorizedAlways the fix fed later arrives
        // without a second start.
        manager.startUpdatingLocation();
        EXPECT_EQ(Manager::authorizationStatus(), AuthorizationStatus::NotDetermined);
        scope->runDue();
        EXPECT_EQ(recorder.statuses, QList<AuthorizationStatus>{c.answer});
        source.feed(at(30, 120));
        EXPECT_EQ(recorder.fixes.size(), c.delivered);
    }
}

TEST_F(LocationTest, DistanceFilterHoldsBackFixesCloserThanItToTheLastOneHandedOver) {
    manager.setDistanceFilter(10);
    manager.startUpdatingLocation();
    // 0.00005 degree of latitude is about 5.6 m.
    for (double lat : {30.0, 30.00005, 30.0001, 30.00015}) {
        source.feed(at(lat, 120));
    }
    ASSERT_EQ(recorder.fixes.size(), 2);
    EXPECT_EQ(recorder.fixes[1].coordinate.latitude, 30.0001);
}

TEST_F(LocationTest, ReplaysAFileOnTheClockWithAgedTimestamps) {
    manager.startUpdatingLocation();
    const qint64 start = clk::nowMs();
    // An empty answer means the file was accepted; otherwise it is the text of the error.
    ASSERT_EQ(source.replayFile(KR_TEST_DATA_DIR "/location/walk.json"), QString());
    // The first fix is due at once. At 1000 ms two more arrive together, so 999 and then 1 pin
    // down the moment. The remaining one is well within the last 10000.
    scope->advance(999);
    ASSERT_EQ(recorder.fixes.size(), 1);
    scope->advance(1);
    ASSERT_EQ(recorder.fixes.size(), 3);
    scope->advance(10000);
    ASSERT_EQ(recorder.fixes.size(), 4);

    EXPECT_EQ(recorder.fixes[0].timestampMs, start);
    // Delivered 1000 ms after the start but marked as 40000 ms old, so its timestamp lies before
    // the replay began.
    EXPECT_EQ(recorder.fixes[1].timestampMs, start + 1000 - 40000);
    EXPECT_EQ(recorder.fixes[1].coordinate.latitude, 30.0001);
    EXPECT_EQ(recorder.fixes[2].horizontalAccuracy, 12);
    EXPECT_EQ(recorder.fixes[3].timestampMs, start + 5000);
    EXPECT_EQ(recorder.fixes[3].coordinate.longitude, 120.0001);
}

TEST_F(LocationTest, RefusesABrokenFileAndReplaysNothingOfIt) {
    struct Case {
        QByteArray content;
        QString error;  // beginning of the answer
    };
    // Entries are counted from 0. In the two rows naming entry 1, entry 0 is valid, yet nothing of
    // it may be delivered, so the whole file has to be checked before the replay starts. Refused
    // are a latitude given as text, times running backwards, a missing time and a negative age.
    const Case cases[] = {
        {"{\"at\": 0}", "not a JSON array"},
        {"[{\"at\": 0, \"lat\": 1", "not JSON"},
        {"[{\"at\": 0, \"lat\": 30, \"lon\": 120, \"acc\": 5}, {\"at\": 1, \"lat\": \"30\", "
         "\"lon\": 120, \"acc\": 5}]",
         "entry 1:"},
        {"[{\"at\": 5, \"lat\": 30, \"lon\": 120, \"acc\": 5}, {\"at\": 4, \"lat\": 30, "
         "\"lon\": 120, \"acc\": 5}]",
         "entry 1:"},
        {"[{\"lat\": 30, \"lon\": 120, \"acc\": 5}]", "entry 0:"},
        {"[{\"at\": 0, \"lat\": 30, \"lon\": 120, \"acc\": 5, \"age\": -1}]", "entry 0:"},
    };
    // The manager is listening and authorised, so a fix that slipped through would be recorded.
    manager.startUpdatingLocation();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        const QString path = krtest::tempDir() + "/fixes.json";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        EXPECT_TRUE(source.replayFile(path).startsWith(c.error))
            << source.replayFile(path).toStdString();
        // Runs well past the times in the table, so that anything wrongly scheduled would show.
        scope->advance(10000);
        EXPECT_TRUE(recorder.fixes.isEmpty());
    }
    EXPECT_TRUE(source.replayFile(krtest::tempDir() + "/missing.json").startsWith("cannot read"));
}

}  // namespace locationtest
