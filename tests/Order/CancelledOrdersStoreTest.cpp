#include "Order/KRCancelledOrders.h"
#include "Store/KRLastCourier.h"

#include <gtest/gtest.h>

namespace {

// A cancellation holds for the courier whose session heard it: once that session is over,
// the next courier's orders (ids are the service's, and may come again) are no longer taken
// for cancelled.
TEST(CancelledOrdersStoreTest, ACancellationHoldsForTheSessionThatHeardIt) {
    const QString heard = QStringLiteral("OD-store-1");
    const QString other = QStringLiteral("OD-store-2");
    KRCancelledOrders::cancelled(heard);
    KRCancelledOrders::cancelled(QStringLiteral("  "));
    EXPECT_TRUE(KRCancelledOrders::isCancelled(heard));
    EXPECT_FALSE(KRCancelledOrders::isCancelled(other));
    EXPECT_FALSE(KRCancelledOrders::isCancelled(QStringLiteral("  "))) << "a blank id names none";

    KRLastCourier::sessionEnded();
    EXPECT_FALSE(KRCancelledOrders::isCancelled(heard)) << "kept past the session's end";

    KRCancelledOrders::cancelled(other);
    EXPECT_TRUE(KRCancelledOrders::isCancelled(other));
    EXPECT_FALSE(KRCancelledOrders::isCancelled(heard));
}

}  // namespace
