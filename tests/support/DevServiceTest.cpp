/*
 * Creates the suite's service, deletes it at the end, and checks that its process still runs
 * before each reset().
 */
#include "DevServiceTest.h"

namespace krtest {

DevService* DevServiceTest::service = nullptr;

void DevServiceTest::SetUpTestSuite() {
    service = new DevService();
    ASSERT_TRUE(service->start());
}

void DevServiceTest::TearDownTestSuite() {
    delete service;
    service = nullptr;
}

void DevServiceTest::SetUp() {
    ASSERT_TRUE(service && service->isRunning());
    service->reset();
}

}  // namespace krtest
