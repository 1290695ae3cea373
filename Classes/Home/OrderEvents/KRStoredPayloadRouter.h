#pragma once

#include <functional>

namespace ui {
class ViewController;
}

// A remote notification's payload parked under "Remote_Notification" is routed once, by the
// first of the home screen and the grab list to look: its kind ("dvFlag") names the screen to
// open or what to refresh, and the payload goes whatever it held. An order it names as
// cancelled or closed is told to every screen of the courier's orders (KROrderChanges), as a
// push on the socket would be.
class KRStoredPayloadRouter {
public:
    // The routing screen's own requests.
    struct Requests {
        std::function<void()> redBubble;
        std::function<void()> courierInfo;
    };

    // Screens open on the routing screen's stack, animated (a cancelled order's detail on the
    // stack of the screen on top). False when nothing was parked: then nothing is sent.
    static bool handleRemoteNotification(ui::ViewController* screen, const Requests& requests);
};
