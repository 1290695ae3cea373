#pragma once

// What a courier leaves behind on this device at logout, in the two runs the settings
// screen's logout puts around the login screen's presentation; the kick-out runs both.
class KRLogoutCleanup {
public:
    // Global caches and files, the typed settings and the stored courier record.
    static void clearStoredState();
    // The at-work flag, the caches of the courier's own figures and records and the courier's
    // own certification record; then tells the screens that outlive the logout.
    static void clearWorkAndCaches();
};
