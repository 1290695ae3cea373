/*
 * Runs each screen in a table through repeated push and pop rounds while logged in, handing every
 * round to a check for leftovers. A second pass repeats this for one screen whose reply is held
 * back until the screen has been popped.
 */
#include "../MainRoadTest.h"

namespace mainroadtest {

TEST_F(MainRoadTest,
       EveryScreenOfTheTextsScansAndCentreOpenedAHundredTimesLeavesNoViewOrScreenBehind) {
    logInAs(kApproved);
    // Entries hold factories, not instances, so each round pushes a newly built controller.
    const Stop road[] = {
        {"dispatch", [] { return new KRDistributeController; }},
        {"message records", [] { return new KRMessageListController; }},
        {"message composer", [] { return new KRNewerMessageController; }},
        {"cloud call and call records", [] { return new KRCallBaseController; }},
        {"scanner",
         [] {
             auto* scanner = new KRScanCameraController;
             scanner->setView_title(QStringLiteral("收件扫描"));
             return scanner;
         }},
        {"scan upload", [] { return new KRScanUploadController; }},
        {"settings", [] { return new KRSettingController; }},
        {"account flow", [] { return new KRAccountDetailController; }},
        {"invite menu", [] { return new KRRecommendPrizeController; }},
        {"inviting users", [] { return new KRInviteClientController; }},
        {"invitation records", [] { return new KRInviteRecordController; }},
    };
    for (const Stop& stop : road) {
        expectRoundsLeaveNothing(stop.name, [&] { pushAndPop(stop.make()); });
    }

    // Left before its first page comes: the list it never placed goes with it.
    service->fault(3021, "wait", {{"count", kRounds}});
    // Order matters: pop and flush deletes first, release second, so the reply arrives after the
    // screen was left.
    expectRoundsLeaveNothing("account flow left before its reply", [this] {
        stack->pushViewController(new KRAccountDetailController, false);
        stack->popViewController(false);
        krtest::flushDeletes();
        answeredSoFar();  // the page asked for is held by now
        // Exactly one held request per round is expected, matching the kRounds waits set on the
        // service; a second request from the page would fail here.
        EXPECT_EQ(releaseAwaited(), 1);
        answeredSoFar();
    });
}

}  // namespace mainroadtest
