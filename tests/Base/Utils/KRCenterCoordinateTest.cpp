/*
 * Checks that one process-wide coordinate is kept and replaced, and that distances between two
 * points come out in metres.
 */
#include "Base/Utils/KRCenterCoordinate.h"

#include <gtest/gtest.h>

TEST(KRCenterCoordinate, KeepsTheLastCoordinate) {
    // The zeros hold only while nothing in the process has set a coordinate, so this read must
    // come before the setters below.
    const auto before = KRCenterCoordinate::getMyLocationCoordinate();
    EXPECT_EQ(before.latitude, 0);
    EXPECT_EQ(before.longitude, 0);
    KRCenterCoordinate::setCenterCoordinateWithCoor({30.2741, 120.1551});
    KRCenterCoordinate::setCenterCoordinateWithCoor({30.2800, 120.1600});
    const auto after = KRCenterCoordinate::getMyLocationCoordinate();
    EXPECT_EQ(after.latitude, 30.28);
    EXPECT_EQ(after.longitude, 120.16);
}

TEST(KRCenterCoordinate, DistanceInMetresToATenThousandth) {
    struct Case {
        const char* name;
        double lon1, lat1, lon2, lat2;
        double metres;
    } cases[] = {
        {"same point", 120, 30, 120, 30, 0},
        {"0.001 degree east at 30 N", 120, 30, 120.001, 30, 96.4055},
        {"0.00001 degree north", 120, 30, 120, 30.00001, 1.1132},
        {"symmetric", 120.001, 30, 120, 30, 96.4055},
        {"one degree along the equator", 0, 0, 1, 0, 111319.4889},
    };
    for (const Case& c : cases) {
        // Exact equality works because the result is rounded to four decimals. Arguments go
        // longitude first, unlike the latitude-first coordinate above.
        EXPECT_EQ(KRCenterCoordinate::getDistanceWithLon1(c.lon1, c.lat1, c.lon2, c.lat2), c.metres)
            << c.name;
    }
}
