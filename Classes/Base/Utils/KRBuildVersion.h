#pragma once

#include <QString>

// The version of this build, as the build names it ("1.0.0").
class KRBuildVersion {
public:
    static QString shortVersion();
};
