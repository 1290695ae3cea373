#pragma once

#include <QJsonObject>

namespace ui {
class Window;
}  // namespace ui

// How a courier's session ends on this device, the same for every way out (the settings
// screen's logout, a kick-out, a start that will not sign the courier in again), and what a
// courier leaves behind on a phone that is passed on.
class KRLogoutCleanup {
public:
    enum class Stores {
        Clear,  // the courier is gone: their record and caches go (not what they keep)
        Keep,   // the same courier may sign in again and finds what they left
    };

    // The login screen, in a stack of its own without a bar, is presented over the window's
    // root stack, after whatever that stack presented has gone; the stack then comes down to
    // its root beneath the login screen, where nothing of it appears again. Only then are the
    // stores cleared (with Stores::Clear) and the screens and views that outlive the session
    // told to drop what they hold: a screen that saves its courier's data as it disappears
    // has done so by then, and nothing puts it back. Without a window, only the stores go.
    // Answers still out for the session reach none of its screens from the first step on.
    static void endSession(ui::Window* window, Stores stores);

    // Global caches and files, the typed settings and the stored courier record.
    static void clearStoredState();
    // The work cycle (being at work, a start or a stop still out; a stop owed to the service
    // stays for the courier's next login), the caches of the courier's own figures and records
    // and the courier's own certification record; then tells the screens that outlive the
    // logout.
    static void clearWorkAndCaches();
    // What a courier keeps on the phone across every way out, for their next login: the
    // numbers of a text not yet sent, the downloaded call recordings, their list and every
    // recording file, listed or not (a download still running included), the pictures they
    // were shown, the unread-message mark ("Red_Bubble_Time", "Red_Bubble_Info") and the
    // position last sent for them ("UserLastLocation"). Only another courier's login takes
    // them away.
    static void clearCouriersKeepsakes();

    // A login reply about to be stored: unless it is the courier who last signed in on this
    // phone, what was left (kept for the last courier: everything when their session ended
    // without a logout, their keepsakes and certification draft after one) goes first. The
    // same courier keeps everything, scans not yet uploaded too. Either way the login begins a
    // session, and the reply's courier becomes the last one.
    static void forgetOtherCourier(const QJsonObject& loginReply);
};
