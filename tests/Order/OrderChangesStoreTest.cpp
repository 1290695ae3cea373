#include "Order/KROrderChanges.h"
#include "Store/KRLastCourier.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// An order ended (cancelled or closed) holds for the courier whose session heard it: once that
// session is over, the next courier's orders (ids are the service's, and may come again) are
// no longer taken for ended.
TEST(OrderChangesStoreTest, AnEndHoldsForTheSessionThatHeardIt) {
    const struct {
        const char* name;
        std::function<void(const QString&)> end;
    } ways[] = {
        {"cancelled", [](const QString& id) { KROrderChanges::cancelled({{"orderId", id}}); }},
        {"closed", [](const QString& id) { KROrderChanges::closed(id); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const QString heard = QStringLiteral("OD-store-1-%1").arg(way.name);
        const QString other = QStringLiteral("OD-store-2-%1").arg(way.name);
        way.end(heard);
        way.end(QStringLiteral("  "));
        KROrderChanges::appointed(other);
        EXPECT_TRUE(KROrderChanges::hasEnded(heard));
        EXPECT_FALSE(KROrderChanges::hasEnded(other)) << "an appointment ends nothing";
        EXPECT_FALSE(KROrderChanges::hasEnded(QStringLiteral("  "))) << "a blank id names none";

        KRLastCourier::sessionEnded();
        EXPECT_FALSE(KROrderChanges::hasEnded(heard)) << "kept past the session's end";

        way.end(other);
        EXPECT_TRUE(KROrderChanges::hasEnded(other));
        EXPECT_FALSE(KROrderChanges::hasEnded(heard));
        KRLastCourier::sessionEnded();
    }
}

}  // namespace
