#pragma once

// The courier's work cycle, as the app delegate and the home screen both see it: whether the
// courier is at work, kept across launches in "Start_Work_Enable"; whether a start (0x09) or a
// stop (0x11) of work is out; and whether the home screen still binds its own order routes at a
// login. Home sends the start and the stop and writes what they change; the app delegate reads
// the state as it builds the window, at an auto-login and when a new order comes in over home,
// and hands the order routes over.
//
// "Start_Work_Enable" holds 1 at work, 0 (or nothing) off work, and 2 off work by the
// courier's own "下班" while the service has not been heard to take the stop: the stop is owed
// to the service, and goes again at the courier's next login. It lives as the flag always has:
// across launches and a start the service refuses, for the last courier who signed in; another
// courier's login clears it, and so do a logout and a kick-out, after which the courier may
// have started work on another phone.
class KRWorkCycle {
public:
    // "Start_Work_Enable" holds 1, read as the service's integers are (a number or its text).
    static bool atWork();
    // Stores 1 or 0.
    static void setAtWork(bool atWork);
    // The courier went off work and the service has not answered the stop yet.
    static bool stopOwed();
    // Stores 2: the courier is off work for every screen and every launch from now on, whatever
    // becomes of the stop.
    static void oweStop();

    // Sent, and its answer not heard yet.
    static bool startOut();
    static void setStartOut(bool out);
    static bool stopOut();
    static void setStopOut(bool out);
    // The courier's session has ended: an answer still out is heard by nobody, so neither the
    // start nor the stop is out any longer, and being at work ends with it, as every way out
    // ends it. A stop still owed stays for the courier's next login.
    static void sessionEnded();

    // True from the end of the launch until the app delegate binds the order routes itself (its
    // needMonitorHomeController): until then the home screen binds its own at every login.
    static bool homeBindsOrderRoutes();
    static void setHomeBindsOrderRoutes(bool binds);
};
