/*
 * Checks for leaks with the fixture's helpers: expectRoundsLeaveNothing counts live views and
 * screens, runs a hundred rounds and counts again. The login stack is tried before logInAs, and
 * the order is grabbed before the table is walked, because the detail and pick-up screens are
 * opened on that order.
 */
#include "MainRoadTest.h"

namespace mainroadtest {

TEST_F(MainRoadTest, EveryScreenOfTheOrdersAndWalletOpenedAHundredTimesLeavesNoViewOrScreenBehind) {
    expectRoundsLeaveNothing("login", [this] { presentAndDismissLogin(); });
    logInAs(kApproved);
    grab(kOrder);
    const Stop road[] = {
        {"home", [] { return new KRHomeController; }},
        {"grab list",
         [this] {
             auto* list = new KROrderListController;
             list->setDelegate(home);
             return list;
         }},
        {"my orders",
         [] {
             auto* orders = new KRFinishedListController;
             orders->setIsOnlyMyOrder(true);
             return orders;
         }},
        {"order detail",
         [] {
             auto* detail = new KRUnfinishedDetailController;
             detail->setOrderId(kOrder);
             return detail;
         }},
        {"pick-up form", [] { return new KRIdentifyPayController(kOrder, 1, 5); }},
        {"wallet", [] { return new KRMyWalletViewController; }},
        {"cash-out", [] { return new KRWithdrawViewController; }},
        {"cash-out history", [] { return new KRWithdrawListController; }},
        {"bank card", [] { return new KRMyBankCardViewController; }},
        {"adding a bank card", [] { return new KRAddBankCardViewController; }},
    };
    for (const Stop& stop : road) {
        // make() is called inside the round, so each push gets a newly built screen; the home
        // entry puts a second home over the first.
        expectRoundsLeaveNothing(stop.name, [&] { pushAndPop(stop.make()); });
    }
}

}  // namespace mainroadtest
