/*
 * Builds the shared model on first use, with both timers firing once per start.
 */
#include "App/LocationShareModel.h"

LocationShareModel& LocationShareModel::sharedModel() {
    static LocationShareModel* instance = new LocationShareModel;
    return *instance;
}

LocationShareModel::LocationShareModel() {
    timer.setSingleShot(true);
    delay10Seconds.setSingleShot(true);
}
