#pragma once

#include "Clock/Timer.h"

#include <QJsonArray>

class BackgroundTaskManager;

// What the location tracker shares across its life: the restart and stop timers of the
// update cycle and the fixes gathered since the last upload.
class LocationShareModel {
public:
    static LocationShareModel& sharedModel();

    // The 60-second restart timer; a restart is pending only while it is active.
    clk::Timer timer;
    // The 10-second stop timer.
    clk::Timer delay10Seconds;
    BackgroundTaskManager* bgTask = nullptr;
    // One {"latitude", "longitude", "theAccuracy"} per accepted fix, single-precision values,
    // with the "timestamp" it was taken at (milliseconds on the clock layer's monotonic
    // reading, which its age is measured on).
    QJsonArray myLocationArray;

private:
    LocationShareModel();
};
