#pragma once

#include <QString>

class DeviceIDTool {
public:
    // The current vendor identifier, or the empty text when it is blank.
    static QString deviceUUID();
};
