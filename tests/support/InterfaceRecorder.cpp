/*
 * Waits on the total of reports held, not on new arrivals.
 */
#include "InterfaceRecorder.h"

#include "TestSupport.h"

namespace krtest {

bool InterfaceRecorder::waitFor(qsizetype count, int realMs) {
    return waitUntil([&] { return reports.size() >= count; }, realMs);
}

}  // namespace krtest
