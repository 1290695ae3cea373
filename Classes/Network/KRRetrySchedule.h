#pragma once

#include <QtGlobal>

// The waits between the start's tries while the service cannot be reached, and whether the
// courier has been told so. An outage lasts from the first failed try until reset(): an
// auto-login answered, the network back or a new start. A login, a logout and a close on
// purpose end the session whose outage it was: every schedule then begins anew (beginAnew()),
// so a courier signed in again after a long outage is told of the next one and retried at
// once, as at the start of any session.
//
// The first retry of an outage waits its usual wait: none after a time-out or a dropped
// socket, 3 s after a failed lookup. Later ones wait 3 s, 3 s, 4 s, then 8 s for as long as
// the outage lasts (1 s doubling, held between 3 s and 8 s), though never less than their
// usual wait (so a server that restarts is still looked up 3 s after each of its first failed
// lookups). The shortest wait keeps a connection that the server ends as soon as it opens
// from being tried again without a pause; the longest keeps a courier who waits for the
// service short of half a minute: when it comes back just as an auto-login has gone out
// unanswered, that one's 20 s time-out and one longest wait pass before the next is answered.
class KRRetrySchedule {
public:
    static constexpr int kFirstBackOffMs = 1000;
    static constexpr int kShortestWaitMs = 3000;
    static constexpr int kLongestWaitMs = 8000;

    // The wait before the next retry of this outage, given the usual wait for what failed;
    // the retry is counted.
    int nextWaitMs(int usualWaitMs);
    // How many retries this outage has made.
    int retries() const { return generation_ == generation() ? retries_ : 0; }

    // True once an outage: the courier is told the first time only.
    bool tell();

    // The outage is over: the next retry goes as the first, and the next one told is told.
    void reset();

    // A login, a logout or a close on purpose: every schedule begins anew at its next use.
    static void beginAnew();
    // Counts beginAnew(): a retry set under one count belongs to a session over once it moves.
    static quint64 generation();

private:
    // Begins anew when beginAnew() was called since this schedule last did.
    void catchUp();

    int retries_ = 0;
    bool told_ = false;
    quint64 generation_ = generation();
};
