#include "Base/Utils/KRValue.h"
#include "Defaults/Defaults.h"
#include "DevServiceTest.h"
#include "Files/Files.h"
#include "InterfaceRecorder.h"
#include "JsonText.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Reachability/Reachability.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

// A program of its own: the start entity and its reachability watch are made once per
// process, and what is checked here is the very first of them.
namespace {

class FirstStartTest : public krtest::DevServiceTest {
protected:
    void SetUp() override {
        DevServiceTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        files::setDataRoot(krtest::tempDir());
    }
    void TearDown() override {
        KRLocalUserInfoUtils::removeLocalUserInfo();
        KRNetInstance::netInstance()->quenda()->disconnect();
        files::setDataRoot(QString());
    }
    QStringList described() const {
        QStringList out;
        for (const krtest::InterfaceRecorder::Report& report : recorder.reports) {
            out.append(report.error ? QStringLiteral("error %1 %2")
                                          .arg(report.error.code())
                                          .arg(report.error.domain())
                                    : krtest::jsonText(report.result.value_or(QJsonObject())));
        }
        return out;
    }
    static bool needRefreshConnect() {
        return KRValue::boolValue(defaults::value(QStringLiteral("NeedRefreshConnect")));
    }
    int lookups() {
        int count = 0;
        for (const QJsonValue& message : service->messages()) {
            count += message["route"].toString() == QStringLiteral("actions/b_find_server");
        }
        return count;
    }

    krtest::InterfaceRecorder recorder;
};

TEST_F(FirstStartTest, ThePlatformsFirstReportComesAfterTheStartHasAnswered) {
    KRLocalUserInfoUtils::setLocalUserInfo(
        QJsonObject{{"userId", 1001}, {"userKey", "dev-user-key-1001"}, {"phone", "13800000000"}});
    // The phone already knows there is no network when the watch begins.
    reach::setPlatformStatus(reach::NotReachable);
    KRInterface starter(&recorder);
    starter.interfaceWithType(0x00);

    // Inside the call the status is not known yet and counts as reachable: the attempt goes
    // on to the server lookup.
    EXPECT_TRUE(reach::isMonitoring());
    EXPECT_EQ(described(), QStringList{"{\"autoLogin\":1}"});
    EXPECT_EQ(reach::status(), reach::Unknown);
    EXPECT_FALSE(needRefreshConnect());

    ASSERT_TRUE(recorder.waitFor(2));
    EXPECT_EQ(described().mid(0, 2), (QStringList{"{\"autoLogin\":1}", "error 2000 网络不可用"}));
    EXPECT_EQ(reach::status(), reach::NotReachable);
    EXPECT_TRUE(needRefreshConnect());
    EXPECT_TRUE(krtest::waitUntil([this] { return lookups() == 1; }));
}

}  // namespace
