#pragma once

#include "AppWalkTest.h"

namespace krtest {

// The whole app as AppWalkTest drives it, launched, its guide passed and courier 13800000000
// (user 1001) signed in: home shows.
class CourierWalkTest : public AppWalkTest {
protected:
    void SetUp() override;
    // Lets go whatever devservice still keeps back, so nothing the app waits for outlives the
    // test.
    void TearDown() override;
};

}  // namespace krtest
