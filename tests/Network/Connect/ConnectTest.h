#pragma once

#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "InterfaceRecorder.h"
#include "SentRequests.h"

#include <QJsonArray>
#include <QJsonObject>
#include <memory>

namespace krtest {

// The connection lifecycle against devservice: a fresh data root (no record, no flags), the
// shared socket closed, reachability scripted as not yet known, and the manual clock for
// the lifecycle's own timers. Real network events are waited for.
class ConnectTest : public DevServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The seeded account devservice knows, as its login reply carries it.
    static QJsonObject accountRecord();
    // Stores that record the way the login screen does (auto-login flag set).
    static void storeRecord();

    static bool socketConnected();
    // Waits until the shared socket is up (or down).
    static bool waitForSocket(bool up);
    int lookups();
    QJsonArray autoLogins();
    static bool flag(const QString& key);
    // Each report as one text: the result's JSON, or "error <code> <domain>".
    static QStringList described(const InterfaceRecorder& recorder);
    // Sets (or, with an undefined value, removes) "server.<name>" in the client's settings
    // until the test ends.
    void setServerSetting(const QString& name, const QJsonValue& value);
    // Lets go every answer devservice keeps back, once each is one the client still waits for
    // (SentRequests::stillAwaited); how many went.
    int releaseAwaited();

    QString settingsFile_;

    clk::ManualClockScope clock;
    console::Capture log;

private:
    std::unique_ptr<SentRequests> sent_;
};

}  // namespace krtest
