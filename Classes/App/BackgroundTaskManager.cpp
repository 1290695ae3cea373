/*
 * Keeps track of the background tasks begun with the application: the first becomes the master and
 * later ones go into bgTaskIdList in order of their start. The master's identifier stays out of
 * the list, so draining can end the others and leave it running. Where background tasks are not
 * supported, beginning returns the invalid identifier and draining does nothing.
 */
#include "App/BackgroundTaskManager.h"

#include "Console/Console.h"

#include <memory>

BackgroundTaskManager& BackgroundTaskManager::sharedBackgroundTaskManager() {
    // Allocated once and never deleted, so the this pointer held by expiry handlers stays valid
    // until the process ends.
    static BackgroundTaskManager* instance = new BackgroundTaskManager;
    return *instance;
}

app::BackgroundTaskId BackgroundTaskManager::beginNewBackgroundTask() {
    app::Application& application = app::Application::shared();
    if (!application.supportsBackgroundTasks()) {
        return app::kInvalidBackgroundTask;
    }
    // The handler learns its own identifier only once the task has begun.
    auto handlerId = std::make_shared<app::BackgroundTaskId>(app::kInvalidBackgroundTask);
    // The handler and this method share handlerId, so the value stored after the call returns is
    // what the handler sees when the task expires.
    const app::BackgroundTaskId id = application.beginBackgroundTask([this, handlerId] {
        console::log(QStringLiteral("background task %1 expired").arg(*handlerId));
        bgTaskIdList.removeAll(*handlerId);
        // An expired task must still be ended explicitly; it leaves the list first, so a later
        // drain does not end it again.
        app::Application::shared().endBackgroundTask(*handlerId);
        *handlerId = app::kInvalidBackgroundTask;
    });
    *handlerId = id;
    if (masterTaskId == app::kInvalidBackgroundTask) {
        masterTaskId = id;
        console::log(QStringLiteral("started master task %1").arg(id));
    } else {
        // Appended at the back, which makes the newest task the last one a drain reaches.
        bgTaskIdList.append(id);
        console::log(QStringLiteral("started background task %1").arg(id));
        endBackgroundTasks();
    }
    return id;
}

void BackgroundTaskManager::drainBGTaskList(bool all) {
    app::Application& application = app::Application::shared();
    if (!application.supportsBackgroundTasks()) {
        return;
    }
    // Tasks are taken from the front, oldest first. With 4, 5, 6 in the list, a partial drain ends
    // 4 and 5 and keeps 6; a full one ends all three and then the master.
    const qsizetype keep = all ? 0 : 1;
    while (bgTaskIdList.size() > keep) {
        const app::BackgroundTaskId id = bgTaskIdList.takeFirst();
        console::log(QStringLiteral("ending background task with id -%1").arg(id));
        application.endBackgroundTask(id);
    }
    if (!bgTaskIdList.isEmpty()) {
        console::log(QStringLiteral("kept background task id %1").arg(bgTaskIdList.first()));
    }
    if (all) {
        application.endBackgroundTask(masterTaskId);
        // Clearing the master lets the next task begun take that role.
        masterTaskId = app::kInvalidBackgroundTask;
        console::log("no more background tasks running");
    } else {
        console::log(QStringLiteral("kept master background task id %1").arg(masterTaskId));
    }
}
