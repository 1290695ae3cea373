/*
 * Finds the machine's default route over Linux route netlink and signals when links or routes
 * change. The watch holds a nonblocking socket whose messages serve purely as a wake-up: drain()
 * discards them and runs the callback. The answer comes from defaultRoute(), which opens a socket
 * of its own, dumps the IPv4 table and, if needed, the IPv6 one, then looks up what kind of device
 * the chosen interface is.
 */
#include "RouteWatch.h"

#include <QCoreApplication>
#include <QFile>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace reach {

namespace routes {

// Groups name the multicast news to join; zero joins none, which suits a socket used for a single
// request and its replies.
int openSocket(unsigned groups, int flags) {
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | flags, NETLINK_ROUTE);
    if (fd < 0) {
        return -1;
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = groups;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A route without a priority attribute keeps metric 0 and so ranks ahead of any positive metric.
struct Candidate {
    int interfaceIndex = 0;
    quint32 metric = 0;
};

// A default route of the main table, with its interface and metric; none for any other news.
std::optional<Candidate> defaultRouteIn(const nlmsghdr* header) {
    // The length is checked before the payload is read as an rtmsg, since a shorter message would
    // not hold one.
    if (header->nlmsg_type != RTM_NEWROUTE || header->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg))) {
        return std::nullopt;
    }
    const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(header));
    // A destination prefix of length 0 matches any address, which is what makes a route the
    // default one.
    if (route->rtm_dst_len != 0 || route->rtm_table != RT_TABLE_MAIN ||
        route->rtm_type != RTN_UNICAST) {
        return std::nullopt;
    }
    Candidate found;
    int left = int(RTM_PAYLOAD(header));
    for (auto* attribute = RTM_RTA(route); RTA_OK(attribute, left);
         attribute = RTA_NEXT(attribute, left)) {
        // Attributes too short for the 32-bit copy below are passed over; both attributes wanted
        // here are 32-bit values.
        if (RTA_PAYLOAD(attribute) < sizeof(quint32)) {
            continue;
        }
        quint32 value = 0;
        std::memcpy(&value, RTA_DATA(attribute), sizeof value);
        if (attribute->rta_type == RTA_OIF) {
            found.interfaceIndex = int(value);
        } else if (attribute->rta_type == RTA_PRIORITY) {
            found.metric = value;
        }
    }
    return found;
}

// One table dump of one address family: its preferred default route, an empty one when it holds
// none, none on failure.
std::optional<std::optional<Candidate>> dumpDefault(int fd, unsigned char family,
                                                    unsigned sequence) {
    struct {
        nlmsghdr header;
        rtmsg route;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = RTM_GETROUTE;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = sequence;
    request.route.rtm_family = family;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd, &request, sizeof request, 0, reinterpret_cast<sockaddr*>(&kernel),
                 sizeof kernel) < 0) {
        return std::nullopt;
    }
    std::optional<Candidate> best;
    alignas(nlmsghdr) std::array<char, 16384> buffer;
    for (;;) {
        const ssize_t received = ::recv(fd, buffer.data(), buffer.size(), 0);
        // A signal interrupted the wait; the dump is still in progress, so read again.
        if (received < 0 && errno == EINTR) {
            continue;
        }
        if (received <= 0) {
            return std::nullopt;
        }
        const std::size_t length = std::size_t(received);
        // The messages of one read, each whole and aligned.
        for (std::size_t at = 0; length - at >= sizeof(nlmsghdr);) {
            const auto* header = reinterpret_cast<const nlmsghdr*>(buffer.data() + at);
            if (header->nlmsg_len < sizeof(nlmsghdr) || header->nlmsg_len > length - at) {
                break;
            }
            at += NLMSG_ALIGN(header->nlmsg_len);
            // Replies to another request are skipped. The two dumps of defaultRoute() share a
            // socket under numbers 1 and 2, so leftovers of a failed IPv4 dump are not taken for
            // IPv6 routes.
            if (header->nlmsg_seq != sequence) {
                continue;
            }
            if (header->nlmsg_type == NLMSG_DONE) {
                // The end of the dump is the one successful way out; best is still empty if no
                // default route was seen.
                return best;
            }
            if (header->nlmsg_type == NLMSG_ERROR) {
                return std::nullopt;
            }
            const std::optional<Candidate> route = defaultRouteIn(header);
            // Strictly lower wins, so among equal metrics the first listed stays: of 600, 100 and
            // 100 the second is kept.
            if (route && (!best || route->metric < best->metric)) {
                best = route;
            }
        }
    }
}

// Whether the interface is a mobile broadband modem, as the kernel describes the device.
bool isCellular(int interfaceIndex) {
    char name[IF_NAMESIZE] = {};
    // An interface that has vanished since the dump, or index 0 from a route that named none,
    // counts as not cellular.
    if (!::if_indextoname(unsigned(interfaceIndex), name)) {
        return false;
    }
    const QString device = QStringLiteral("/sys/class/net/%1/").arg(QString::fromLocal8Bit(name));
    QFile uevent(device + QStringLiteral("uevent"));
    // The leading newline ties the match to the start of a line, so a longer key that ends in
    // DEVTYPE does not match.
    if (uevent.open(QIODevice::ReadOnly) && uevent.readAll().contains("\nDEVTYPE=wwan")) {
        return true;
    }
    QFile type(device + QStringLiteral("type"));
    return type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == QByteArrayLiteral("512");
}

}  // namespace routes

std::unique_ptr<RouteWatch> RouteWatch::open(std::function<void()> changed) {
    // Nonblocking is essential: drain() reads until nothing is left and would otherwise hang the
    // event loop.
    const int fd = routes::openSocket(RTMGRP_LINK | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE,
                                      SOCK_NONBLOCK);
    if (fd < 0) {
        return nullptr;
    }
    return std::unique_ptr<RouteWatch>(new RouteWatch(fd, std::move(changed)));
}

// The notifier belongs to the application object and may be deleted with it first; the QPointer is
// then null and the delete in the destructor does nothing.
RouteWatch::RouteWatch(int socket, std::function<void()> changed)
    : socket_(socket),
      changed_(std::move(changed)),
      notifier_(new QSocketNotifier(socket, QSocketNotifier::Read, QCoreApplication::instance())) {
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { drain(); });
}

RouteWatch::~RouteWatch() {
    // The notifier goes before the descriptor is closed, so it does not watch a closed or reused
    // number.
    delete notifier_.data();
    ::close(socket_);
}

void RouteWatch::drain() {
    // What changed is asked afresh (hasDefaultRoute); the news only says that something did.
    std::array<char, 8192> buffer;
    // Emptying the socket folds a burst of messages into one callback, and leaves the notifier
    // nothing old to fire on.
    while (::recv(socket_, buffer.data(), buffer.size(), 0) > 0 || errno == EINTR) {
    }
    if (changed_) {
        changed_();
    }
}

std::optional<std::optional<RouteWatch::Route>> RouteWatch::defaultRoute() {
    const int fd = routes::openSocket(0, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    // A machine without IPv6 answers for IPv4 alone.
    std::optional<std::optional<routes::Candidate>> found = routes::dumpDefault(fd, AF_INET, 1);
    if (!found || !*found) {
        // IPv6 is taken when it has a route, or when IPv4 failed and IPv6 at least answered. If
        // IPv4 answered with no default route and IPv6 fails, the result stays "no route" rather
        // than "no answer".
        if (auto v6 = routes::dumpDefault(fd, AF_INET6, 2); v6 && (*v6 || !found)) {
            found = v6;
        }
    }
    ::close(fd);
    if (!found) {
        return std::nullopt;
    }
    if (!*found) {
        // An engaged outer optional around an empty route: the kernel answered and there is no
        // default. Returning nullopt here would report a failure instead.
        return std::optional<Route>();
    }
    const int index = (*found)->interfaceIndex;
    return std::optional<Route>(Route{index, routes::isCellular(index)});
}

}  // namespace reach
