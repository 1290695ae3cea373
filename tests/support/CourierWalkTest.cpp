#include "CourierWalkTest.h"

#include <gtest/gtest.h>

namespace krtest {

void CourierWalkTest::SetUp() {
    AppWalkTest::SetUp();
    if (HasFatalFailure()) {
        return;  // the base set-up has failed: nothing below would hold
    }
    launch();
    passGuide();
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("13800000000"), QStringLiteral("dev-user-key-1001")));
}

void CourierWalkTest::TearDown() {
    service->control("POST", "release");
    AppWalkTest::TearDown();
}

}  // namespace krtest
