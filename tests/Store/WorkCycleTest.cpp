#include "Base/AppNotifications.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "Store/KRWorkCycle.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonValue>

namespace {

// The one reading of "Start_Work_Enable" that the window built at launch, the auto-login's
// order routes and home's resumption of work at a login all follow: the stored value as an
// integer, 1 at work, 2 off work with the stop owed to the service, 3 off work with the start
// owed.
TEST(WorkCycleStateTest, AtWorkWhileTheStoredFlagReadsAsOne) {
    struct Case {
        const char* name;
        QJsonValue stored;  // undefined: nothing stored
        bool atWork;
        bool stopOwed = false;
        bool startOwed = false;
    };
    const Case cases[] = {
        {"nothing stored", QJsonValue::Undefined, false},
        {"1", 1, true},
        {"0", 0, false},
        {"2", 2, false, true},
        {"3", 3, false, false, true},
        {"-1", -1, false},
        {"1 as text", "1", true},
        {"0 as text", "0", false},
        {"2 as text", "2", false, true},
        {"3 as text", "3", false, false, true},
        {"empty text", "", false},
        {"null", QJsonValue::Null, false},
    };
    files::setDataRoot(krtest::tempDir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored.isUndefined()) {
            defaults::remove(kStartWorkEnableKey);
        } else {
            defaults::setValue(kStartWorkEnableKey, c.stored);
        }
        EXPECT_EQ(KRWorkCycle::atWork(), c.atWork);
        EXPECT_EQ(KRWorkCycle::stopOwed(), c.stopOwed);
        EXPECT_EQ(KRWorkCycle::startOwed(), c.startOwed);
    }
    files::setDataRoot(QString());
}

}  // namespace
