#pragma once

// The courier's work cycle, as the app delegate and the home screen both see it: whether the
// courier is at work, kept across launches in "Start_Work_Enable"; whether a start (0x09) or a
// stop (0x11) of work is out; and whether the home screen still binds its own order routes at a
// login. Home sends the start and the stop and writes what they change; the app delegate reads
// the state as it builds the window, at an auto-login and when a new order comes in over home,
// and hands the order routes over.
class KRWorkCycle {
public:
    // "Start_Work_Enable" holds 1, read as the service's integers are (a number or its text).
    static bool atWork();
    // Stores 1 or 0.
    static void setAtWork(bool atWork);

    // Sent, and its answer not heard yet.
    static bool startOut();
    static void setStartOut(bool out);
    static bool stopOut();
    static void setStopOut(bool out);
    // The courier's session has ended: an answer still out is heard by nobody, so neither the
    // start nor the stop is out any longer.
    static void sessionEnded();

    // True from the end of the launch until the app delegate binds the order routes itself (its
    // needMonitorHomeController): until then the home screen binds its own at every login.
    static bool homeBindsOrderRoutes();
    static void setHomeBindsOrderRoutes(bool binds);
};
