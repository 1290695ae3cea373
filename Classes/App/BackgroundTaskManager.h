#pragma once

#include "Application/Application.h"

#include <QList>

// Keeps the process running in the background while location updates run: the first task
// begun stays as the master, later ones are listed and all but the newest are ended each
// time another begins.
class BackgroundTaskManager {
public:
    static BackgroundTaskManager& sharedBackgroundTaskManager();

    // The new task's identifier, or the invalid one when the platform cannot begin one.
    app::BackgroundTaskId beginNewBackgroundTask();
    // Ends every listed task but the newest; the master stays.
    void endBackgroundTasks() { drainBGTaskList(false); }
    // Ends every listed task and the master.
    void endAllBackgroundTasks() { drainBGTaskList(true); }

    app::BackgroundTaskId masterTaskId = app::kInvalidBackgroundTask;
    // Later tasks still running, oldest first.
    QList<app::BackgroundTaskId> bgTaskIdList;

private:
    BackgroundTaskManager() = default;
    void drainBGTaskList(bool all);
};
