/*
 * Compares what the shared BackgroundTaskManager records in masterTaskId and bgTaskIdList with the
 * tasks the application really holds. The first task begun becomes the master; later ones go into
 * the list, which is trimmed to its newest entry. Tests begin tasks through the manager or plant
 * them in its fields directly. Manager and application are singletons, so the fixture clears both
 * before a test.
 */
#include "App/BackgroundTaskManager.h"
#include "Application/Application.h"
#include "Clock/ManualClock.h"
#include "Console/Console.h"

#include <gtest/gtest.h>

namespace {

using Ids = QList<app::BackgroundTaskId>;

class BackgroundTaskManagerTest : public ::testing::Test {
protected:
    clk::ManualClockScope scope;
    app::Application& application = app::Application::shared();
    BackgroundTaskManager& manager = BackgroundTaskManager::sharedBackgroundTaskManager();

    void SetUp() override {
        application.reset();
        // The manager outlives a test: an id left here would make the next test's first task count
        // as a later one, listed instead of becoming the master.
        manager.masterTaskId = app::kInvalidBackgroundTask;
        manager.bgTaskIdList.clear();
    }
    void TearDown() override { application.reset(); }
};

TEST_F(BackgroundTaskManagerTest, KeepsTheMasterAndOnlyTheNewestLaterTask) {
    const app::BackgroundTaskId master = manager.beginNewBackgroundTask();
    Ids later;
    for (int i = 0; i < 3; ++i) {
        later << manager.beginNewBackgroundTask();
    }
    EXPECT_EQ(manager.masterTaskId, master);
    EXPECT_EQ(manager.bgTaskIdList, Ids{later.last()});
    EXPECT_EQ(application.backgroundTasks(), (Ids{master, later.last()}));

    manager.endAllBackgroundTasks();
    EXPECT_EQ(manager.masterTaskId, app::kInvalidBackgroundTask);
    EXPECT_TRUE(manager.bgTaskIdList.isEmpty());
    EXPECT_TRUE(application.backgroundTasks().isEmpty());
}

TEST_F(BackgroundTaskManagerTest, DrainingThreeListedTasksEndsTheTwoOldest) {
    console::Capture log;
    // Planted by hand, because beginNewBackgroundTask would trim the list to one entry and never
    // leave three to drain.
    manager.masterTaskId = application.beginBackgroundTask({});
    for (int i = 0; i < 3; ++i) {
        manager.bgTaskIdList << application.beginBackgroundTask({});
    }
    const Ids listed = manager.bgTaskIdList;

    manager.endBackgroundTasks();

    EXPECT_EQ(manager.bgTaskIdList, Ids{listed[2]});
    EXPECT_EQ(application.backgroundTasks(), (Ids{manager.masterTaskId, listed[2]}));
    EXPECT_TRUE(log.contains(QStringLiteral("ending background task with id -%1").arg(listed[0])));
    EXPECT_TRUE(log.contains(QStringLiteral("kept background task id %1").arg(listed[2])));
}

TEST_F(BackgroundTaskManagerTest, AnExpiredMasterStaysRecordedSoLaterTasksAreListed) {
    const app::BackgroundTaskId master = manager.beginNewBackgroundTask();
    const app::BackgroundTaskId second = manager.beginNewBackgroundTask();
    application.setState(app::State::Background);
    // Three minutes in the background on the manual clock expire both tasks.
    scope->advance(180000);

    EXPECT_TRUE(application.backgroundTasks().isEmpty());
    EXPECT_TRUE(manager.bgTaskIdList.isEmpty()) << "expired task " << second << " still listed";
    EXPECT_EQ(manager.masterTaskId, master);

    application.setState(app::State::Active);
    // masterTaskId still holds the expired id, not kInvalidBackgroundTask, so this task is listed
    // and does not become a new master.
    const app::BackgroundTaskId third = manager.beginNewBackgroundTask();
    EXPECT_EQ(manager.masterTaskId, master);
    EXPECT_EQ(manager.bgTaskIdList, Ids{third});
}

TEST_F(BackgroundTaskManagerTest, WithoutBackgroundTasksNothingIsBegunOrRecorded) {
    application.setSupportsBackgroundTasks(false);
    EXPECT_EQ(manager.beginNewBackgroundTask(), app::kInvalidBackgroundTask);
    EXPECT_EQ(manager.masterTaskId, app::kInvalidBackgroundTask);
    EXPECT_TRUE(application.backgroundTasks().isEmpty());
}

}  // namespace
