/*
 * Tests the route lookup and the monitoring against the machine the tests run on. The interface
 * from the lookup is compared with the kernel's own text table, and the state that monitoring
 * reports is compared with one derived from the lookup, so the expected values depend on the
 * machine.
 */
#include "Reachability/Reachability.h"
#include "Reachability/RouteWatch.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>

#include <net/if.h>

namespace routewatchtest {

// The interface of the IPv4 default route as the kernel's text table lists it; empty when
// there is none.
QString defaultInterfaceFromProc() {
    QFile table(QStringLiteral("/proc/net/route"));
    if (!table.open(QIODevice::ReadOnly)) {
        return QString();
    }
    table.readLine();  // the header
    while (!table.atEnd()) {
        // A default route has both destination and mask zero. The flags are hexadecimal, and the
        // first matching line that is up wins, whatever its metric.
        const QList<QByteArray> fields = table.readLine().simplified().split(' ');
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
        if (fields.size() >= 8 && fields[1] == "00000000" && fields[7] == "00000000" &&
            (fields[3].toUInt(nullptr, 16) & 0x1 /* up */)) {
            return QString::fromLatin1(fields[0]);
        }
    }
    return QString();
}

TEST(RouteWatch, FindsTheDefaultRouteTheKernelLists) {
    // Two optionals are nested: the outer one is empty when the kernel gave no answer, the inner
    // one when it answered that there is no default route.
    const auto route = reach::RouteWatch::defaultRoute();
    ASSERT_TRUE(route.has_value()) << "the kernel's route socket did not answer";
    const QString listed = defaultInterfaceFromProc();
    if (listed.isEmpty()) {
        GTEST_SKIP() << "this machine has no IPv4 default route";
    }
    ASSERT_TRUE(route->has_value());
    EXPECT_EQ(unsigned((*route)->interfaceIndex), ::if_nametoindex(listed.toLocal8Bit().constData()));
}

TEST(RouteWatch, MonitoringReportsTheMachinesStateOnALaterTurn) {
    const auto route = reach::RouteWatch::defaultRoute();
    ASSERT_TRUE(route.has_value());
    // Any default route that is not cellular counts as WiFi.
    const reach::Status expected =
        !*route ? reach::NotReachable : (*route)->cellular ? reach::ViaWWAN : reach::ViaWiFi;
    QList<reach::Status> heard;
    reach::setStatusChangeBlock([&heard](reach::Status status) { heard.append(status); });
    reach::startMonitoring();
    EXPECT_TRUE(heard.isEmpty()) << "reported inside the call that started monitoring";
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, QList<reach::Status>{expected});
    EXPECT_EQ(reach::status(), expected);
    // The block holds a reference to the local list, so it must be taken out before the test
    // returns.
    reach::setStatusChangeBlock({});
}

}  // namespace routewatchtest
