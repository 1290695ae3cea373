#include "ConnectTest.h"

#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Utils/KRValue.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "JsonText.h"
#include "Network/KRNetInstance.h"
#include "Reachability/Reachability.h"
#include "Settings/Settings.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <QDir>

namespace krtest {

void ConnectTest::SetUp() {
    DevServiceTest::SetUp();
    if (HasFatalFailure()) {
        return;  // the base set-up has failed: nothing below would hold
    }
    sent_ = std::make_unique<SentRequests>(*service);
    KRNetInstance::netInstance()->quenda()->disconnect();
    // devservice lets a closed socket go on its own time; the counts a test reads of it are
    // its own only once it holds none of the last test's.
    EXPECT_TRUE(waitUntil([] { return service->connectionCount() == 0; }));
    files::setDataRoot(tempDir());
    KRCenterCoordinate::setCenterCoordinateWithCoor({31.230416, 121.473701});
    reach::setStatus(reach::Unknown);
}

int ConnectTest::releaseAwaited() {
    // The connection rows keep back server lookups only: no socket request of theirs has had
    // an answer when it is let go.
    return sent_->releaseAwaited(*service, [](qint64) { return false; });
}

void ConnectTest::TearDown() {
    // A server lookup still on its way is let in here: answered in the next test, its attempt
    // would connect and arm its time-out on that test's clock, and run out there along with
    // that test's own attempt. One devservice keeps back goes now too: its reset forgets it
    // unanswered, and every later test would wait here for it in vain.
    service->control("POST", "release");
    EXPECT_TRUE(waitUntil([] { return httpAnswersAwaited() == 0; }))
        << "a server lookup was never answered";
    // Nobody logged in first, so the closing below starts no reconnection.
    KRLocalUserInfoUtils::removeLocalUserInfo();
    KRNetInstance::netInstance()->quenda()->disconnect();
    reach::setStatus(reach::Unknown);
    files::setDataRoot(QString());
    if (!settingsFile_.isEmpty()) {
        qputenv("KR_SETTINGS", service->settingsFile().toUtf8());
        settings::reload();
    }
}

QJsonObject ConnectTest::accountRecord() {
    return {{"userId", 1001},
            {"userKey", "dev-user-key-1001"},
            {"phone", "13800000000"},
            {"name", "张三"},
            {"auth", 3},
            {"lock", 0},
            {"cor", "顺达快递"},
            {"corId", 7},
            {"site", "张江站"},
            {"workId", "SD1001"}};
}

void ConnectTest::storeRecord() {
    KRLocalUserInfoUtils::setLocalUserInfo(accountRecord());
}

bool ConnectTest::socketConnected() {
    return KRNetInstance::netInstance()->quenda()->connected();
}

bool ConnectTest::waitForSocket(bool up) {
    return waitUntil([up] { return socketConnected() == up; }, 10000);
}

int ConnectTest::lookups() {
    int count = 0;
    for (const QJsonValue& message : service->messages()) {
        if (message["route"].toString() == QStringLiteral("actions/b_find_server")) {
            ++count;
        }
    }
    return count;
}

QJsonArray ConnectTest::autoLogins() {
    return service->messagesOn(QStringLiteral("c.h.b_auto_login"));
}

bool ConnectTest::flag(const QString& key) {
    return KRValue::boolValue(defaults::value(key));
}

QStringList ConnectTest::described(const InterfaceRecorder& recorder) {
    QStringList out;
    for (const InterfaceRecorder::Report& report : recorder.reports) {
        out.append(
            report.error
                ? QStringLiteral("error %1 %2").arg(report.error.code()).arg(report.error.domain())
                : jsonText(report.result.value_or(QJsonObject())));
    }
    return out;
}

void ConnectTest::setServerSetting(const QString& name, const QJsonValue& value) {
    QJsonObject all = settings::all();
    QJsonObject server = all.value(QStringLiteral("server")).toObject();
    if (value.isUndefined()) {
        server.remove(name);
    } else {
        server[name] = value;
    }
    all[QStringLiteral("server")] = server;
    settingsFile_ = QDir(tempDir()).filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(useSettings(settingsFile_, all));
}

}  // namespace krtest
