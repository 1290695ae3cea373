#pragma once

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace krtest {

// A row of a table of roads that differ only in how the night passes a screen by: the row's
// name, and its road (each table's own enumeration).
template <class Road>
struct RoadRow {
    const char* name;
    Road road;
};

template <class Road>
void PrintTo(const RoadRow<Road>& row, std::ostream* os) {
    *os << row.name;
}

// The row's name as its case's.
template <class Road>
std::string roadName(const testing::TestParamInfo<RoadRow<Road>>& info) {
    return info.param.name;
}

// A fixture (one with a manual clock) set up ten minutes before midnight on 2 March, for a
// table of roads through the night to 3 March.
template <class Fixture, class Road>
class BeforeMidnight : public Fixture, public testing::WithParamInterface<RoadRow<Road>> {
protected:
    void SetUp() override {
        this->clock->setNowMs(marchMs(2, 23, 50));
        Fixture::SetUp();
    }
};

}  // namespace krtest
