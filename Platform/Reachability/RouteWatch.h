#pragma once

#include <QPointer>
#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <optional>

namespace reach {

// The machine's routing table as the kernel reports it (Linux route netlink): the network counts
// as reachable while a default route exists, for IPv4 or IPv6, over the medium of the route's
// interface. Told of every change of links or routes on the event loop.
class RouteWatch {
public:
    // None when the kernel's route socket cannot be opened here.
    static std::unique_ptr<RouteWatch> open(std::function<void()> changed);
    ~RouteWatch();

    RouteWatch(const RouteWatch&) = delete;
    RouteWatch& operator=(const RouteWatch&) = delete;

    struct Route {
        int interfaceIndex = 0;
        // A mobile broadband modem (a WWAN device or a point-to-point link) rather than a
        // local network.
        bool cellular = false;
    };
    // The preferred default route (lowest metric, IPv4 before IPv6), asked of the kernel
    // afresh; an empty one when there is none, none when the kernel does not answer.
    static std::optional<std::optional<Route>> defaultRoute();

private:
    RouteWatch(int socket, std::function<void()> changed);
    void drain();

    int socket_;
    std::function<void()> changed_;
    // Goes with the application, should the watch outlive it.
    QPointer<QSocketNotifier> notifier_;
};

}  // namespace reach
