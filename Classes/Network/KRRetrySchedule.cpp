/*
 * Paces the retries of one outage and limits its notice to one. Each schedule compares its
 * generation with a process-wide count before use, so beginAnew() resets them all without knowing
 * them.
 */
#include "KRRetrySchedule.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

quint64 generations = 0;

}  // namespace

int KRRetrySchedule::nextWaitMs(int usualWaitMs) {
    catchUp();
    const int retry = ++retries_;
    if (retry == 1) {
        return usualWaitMs;
    }
    // Doubling from the second retry on, up to the longest wait (reached long before the
    // shift could overflow).
    const int doublings = std::min(retry - 2, 30);
    // Retries 2 and 3 give 1000 and 2000, both raised to 3000; retry 4 gives 4000, retry 5 8000.
    // 1000 << 30 needs 64 bits.
    const std::int64_t backOffMs = std::int64_t(kFirstBackOffMs) << doublings;
    const int waitMs = int(std::clamp<std::int64_t>(backOffMs, kShortestWaitMs, kLongestWaitMs));
    return std::max(usualWaitMs, waitMs);
}

bool KRRetrySchedule::tell() {
    catchUp();
    return !std::exchange(told_, true);
}

void KRRetrySchedule::reset() {
    retries_ = 0;
    told_ = false;
    generation_ = generation();
}

void KRRetrySchedule::beginAnew() {
    ++generations;
}

quint64 KRRetrySchedule::generation() {
    return generations;
}

void KRRetrySchedule::catchUp() {
    if (generation_ != generation()) {
        reset();
    }
}
