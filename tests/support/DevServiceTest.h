#pragma once

#include "DevService.h"

#include <gtest/gtest.h>

namespace krtest {

// A suite sharing one devservice for its test process, its state reset before each test.
class DevServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    static DevService* service;
};

}  // namespace krtest
