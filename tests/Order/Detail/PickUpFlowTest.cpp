#include "../../Contact/Texts/TextsDriver.h"
#include "../../Home/HomeTest.h"

#include "App/FenWarloAppDelegate.h"
#include "Application/Application.h"
#include "Base/BaseNavController.h"
#include "Base/Views/KRProgressView.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "Home/OrderViews/KRNoticeView.h"
#include "Home/OrderViews/KROrdersTableViewCell.h"
#include "Order/Detail/KRCompletedTakeView.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Order/MyOrders/KRFinishedListController.h"
#include "Store/KRGlobalVariables.h"
#include "TestSupport.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UiSupport.h"

#include "WebImage/WebImage.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace pickupflowtest {

using krtest::waitUntil;

constexpr int kDetail = 3012;
constexpr int kConfirm = 3013;
// Offered to the approved courier as the grab list's second row: deadline
// 1772499900000, sender 李梅, no picture, paid online ("ePay" 1), tip 5.
const QString kOrder = QStringLiteral("OD20260302102");
constexpr qint64 kDeadlineMs = 1772499900000;

// The courier on the grab list grabs an order, opens its detail as the list's openers do and
// goes through the pick-up.
class PickUpFlowTest : public krtest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        KRGlobalVariables::sharedInstance().toConfirmTheOrdered = false;
    }
    void TearDown() override {
        KRGlobalVariables::sharedInstance().toConfirmTheOrdered = false;
        HomeTest::TearDown();
    }
    void startOnTheGrabList() {
        logInAs(kApproved);
        list = startWork();
        ASSERT_NE(list, nullptr);
    }
    // Grabs the order on the list's row, then opens its detail; with answerAtMs, the
    // detail's answer comes in at that time.
    void grabAndOpen(const QString& orderId, int row, qint64 answerAtMs = 0) {
        startOnTheGrabList();
        auto* cell = qobject_cast<KROrdersTableViewCell*>(
            list->tableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->orderDetail().orderId, orderId);
        tapOn(cell->orderButton());
        ASSERT_TRUE(waitForCode(3008));
        answeredSoFar();
        clearMessages();
        openDetail(orderId, answerAtMs);
    }
    void openDetail(const QString& orderId, qint64 answerAtMs = 0) {
        const int before = countOf(kDetail);
        auto* screen = new KRUnfinishedDetailController;
        screen->setOrderId(orderId);
        stack->pushViewController(screen, true);
        settle();
        if (answerAtMs) {
            clock->setNowMs(answerAtMs);
        }
        ASSERT_TRUE(waitForCode(kDetail, before + 1));
        answeredSoFar();
        detail = top<KRUnfinishedDetailController>();
        ASSERT_NE(detail, nullptr);
    }
    KRIdentifyPayController* openForm(const QString& number, const QString& fee) {
        tapOn(detail->getOrderButton());
        settle();
        auto* form = top<KRIdentifyPayController>();
        if (!form) {
            ADD_FAILURE() << "no pick-up form";
            return nullptr;
        }
        form->orderNumberText()->setText(number);
        form->totalCostText()->setText(fee);
        form->clickWithSubmitButton();
        return form;
    }
    // "提交", then "确认取件" on the confirm alert.
    void submitAndConfirm(KRIdentifyPayController* form) {
        tapOn(form->btnSubmit());
        settle();
        ASSERT_NE(form->takeView(), nullptr);
        confirmButton = form->takeView()->btnCompleted();
        tapOn(confirmButton);
    }
    QString outcomeTitle(KRIdentifyPayController* form) const {
        KRCompletedTakeView* alert = form->takeView();
        return alert && alert->takeViewType() == 1 ? alert->titleLabel()->text() : QString();
    }
    QList<QJsonObject> confirmBodies() {
        QList<QJsonObject> bodies;
        for (const QJsonValue& message : received("request")) {
            if (message["body"]["code"].toInt() == kConfirm) {
                QJsonObject body = message["body"].toObject();
                body.insert("_sign", message["sign"]);
                bodies << body;
            }
        }
        return bodies;
    }

    KROrderListController* list = nullptr;
    KRUnfinishedDetailController* detail = nullptr;
    QPointer<ui::Button> confirmButton;
};

TEST_F(PickUpFlowTest, GrabDetailConfirmAndBackOnTheGrabListWithTheOrderAwaitingPayment) {
    // 3725.7 s before the deadline when the detail's answer comes.
    grabAndOpen(kOrder, 1, kDeadlineMs - 3725700);
    EXPECT_EQ(detail->nameLabel()->text(), "李梅");
    EXPECT_EQ(detail->startAddressLabel()->text(), "浦东新区/金桥镇/金海路1000号门卫室");
    EXPECT_EQ(detail->awardLabel()->text(), "奖励\n0.00元");
    EXPECT_EQ(detail->weightLabel()->text(), "物品重量\n0 公斤内");
    EXPECT_EQ(detail->leftTimeLabel()->text(), "01:02:05");
    clock->advance(1000);
    EXPECT_EQ(detail->leftTimeLabel()->text(), "01:02:04");

    KRIdentifyPayController* form = openForm("SF1234567890", "12.34");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->orderId(), kOrder);
    EXPECT_EQ(form->paymentStyle(), 1) << "paid online";
    EXPECT_EQ(form->orderTip(), 5);
    EXPECT_FALSE(detail->countdownRunning()) << "covered by the form";
    submitAndConfirm(form);
    ASSERT_TRUE(waitForCode(kConfirm));
    answeredSoFar();
    EXPECT_EQ(outcomeTitle(form), "取件成功");
    EXPECT_EQ(form->takeView()->messageLabel()->text(), "等待用户支付");
    EXPECT_TRUE(KRGlobalVariables::sharedInstance().toConfirmTheOrdered);
    EXPECT_EQ(topScreen(), form) << "the outcome shows for 1.5 s";

    clock->advance(1500 + 150 + 400);
    settle();
    EXPECT_EQ(topScreen(), list) << "back on the grab list";
    EXPECT_EQ(stack->viewControllers().size(), 2) << "home and the grab list";

    const QList<QJsonObject> bodies = confirmBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0]["outlay"].toDouble(), 12.34) << "the fee as typed, not 12.3400001526";
    EXPECT_EQ(bodies[0]["number"], "SF1234567890");
    EXPECT_EQ(bodies[0]["ePay"], 0);
    EXPECT_NE(bodies[0]["_sign"].toString(), "bad");
    for (const char* key : {"devId", "brand", "release", "model"}) {
        EXPECT_TRUE(bodies[0].contains(key)) << key;
    }
    const QJsonObject picked = service->control("GET", "orders").value("pickedUp").toObject();
    EXPECT_EQ(picked.value(kOrder).toObject(),
              (QJsonObject{{"number", "SF1234567890"}, {"outlay", 12.34}}));
}

// Typed and pasted as a courier would: the number's ASCII keyboard has no full-width or
// Chinese characters, and the fee's decimal pad no comma, so a pasted "12,5" is refused whole
// rather than taken as 125; the service hears what the fields show.
TEST_F(PickUpFlowTest, TheConfirmCarriesWhatTheKeyboardsCouldType) {
    grabAndOpen(kOrder, 1);
    tapOn(detail->getOrderButton());
    settle();
    auto* form = top<KRIdentifyPayController>();
    ASSERT_NE(form, nullptr);
    tapOn(form->orderNumberText());
    krtest::texts::typeKeys(QStringLiteral("SF１２３中4567890"));
    tapOn(form->totalCostText());
    krtest::texts::paste(QStringLiteral("12,5"));
    EXPECT_EQ(form->totalCostText()->text(), "");
    krtest::texts::paste(QStringLiteral("12.5"));
    EXPECT_EQ(form->orderNumberText()->text(), "SF4567890");
    EXPECT_EQ(form->totalCostText()->text(), "12.5");
    submitAndConfirm(form);
    ASSERT_TRUE(waitForCode(kConfirm));
    answeredSoFar();
    EXPECT_EQ(outcomeTitle(form), "取件成功");
    const QList<QJsonObject> bodies = confirmBodies();
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies[0]["outlay"].toDouble(), 12.5);
    EXPECT_EQ(bodies[0]["number"], "SF4567890");
}

// An order on the courier's grab list, not grabbed: its pick-up is not this courier's to
// confirm.
TEST_F(PickUpFlowTest, ARefusedConfirmShowsTheFailureThenLeavesAllTheSame) {
    startOnTheGrabList();
    openDetail(QStringLiteral("OD20260302103"));
    KRIdentifyPayController* form = openForm("SF1234567890", "8");
    ASSERT_NE(form, nullptr);
    submitAndConfirm(form);
    ASSERT_TRUE(waitForCode(kConfirm));
    answeredSoFar();
    EXPECT_EQ(outcomeTitle(form), "取件失败");
    EXPECT_EQ(form->takeView()->messageLabel()->text(), "信息提交失败，请重新提交");
    EXPECT_FALSE(KRGlobalVariables::sharedInstance().toConfirmTheOrdered);
    clock->advance(1500 + 150 + 400);
    settle();
    EXPECT_EQ(topScreen(), list);
    EXPECT_TRUE(service->control("GET", "orders").value("pickedUp").toObject().isEmpty());
}

// A second "确认取件" in the confirm alert's fade sends nothing more; while the request is
// held, "提交" takes no taps, even once the courier has corrected the number, so no confirm
// is asked for that could not go out: the service hears one request, and the courier the
// real outcome.
TEST_F(PickUpFlowTest, ATapInTheFadeAndATapWhileTheConfirmIsHeldSendOneRequest) {
    grabAndOpen(kOrder, 1);
    KRIdentifyPayController* form = openForm("SF1234567890", "8");
    ASSERT_NE(form, nullptr);
    service->fault(kConfirm, "wait");
    const qint64 sent = requestsSent();
    submitAndConfirm(form);
    clock->advance(100);  // within the 0.35 s fade
    ASSERT_TRUE(confirmButton);
    tapOn(confirmButton);
    settle();
    ASSERT_TRUE(waitForCode(kConfirm));

    // Back on the form with the request held: the number corrected, "提交" tapped.
    tapOn(form->orderNumberText());
    krtest::texts::typeKeys(QStringLiteral("1"));
    EXPECT_EQ(form->orderNumberText()->text(), "SF12345678901");
    EXPECT_FALSE(form->btnSubmit()->userInteractionEnabled());
    EXPECT_EQ(form->btnSubmit()->backgroundColor(), QColor(188, 188, 188));
    tapOn(form->btnSubmit());
    settle();
    EXPECT_EQ(form->takeView(), nullptr) << "a confirm asked for while one is out";
    EXPECT_EQ(requestsSent(), sent + 1) << "more than the one confirmation went out";
    EXPECT_EQ(countOf(kConfirm), 1);

    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitUntil([&] { return !outcomeTitle(form).isEmpty(); }));
    EXPECT_EQ(outcomeTitle(form), "取件成功");
    EXPECT_TRUE(form->btnSubmit()->userInteractionEnabled()) << "given back with the reply";
    clock->advance(1500 + 150 + 400);
    settle();
    EXPECT_EQ(topScreen(), list);
    EXPECT_EQ(countOf(kConfirm), 1);
}

// The courier confirms the pick-up; while its answer is out, another order's pop-up opens that
// order's detail over the form. Once the outcome has shown over it, the form and the detail it
// came from go, and the other order's detail stays on top.
TEST_F(PickUpFlowTest, LeavingThePickUpTakesTheFormAndItsDetailWhateverLiesAbove) {
    grabAndOpen(kOrder, 1);
    QPointer<KRUnfinishedDetailController> pickedDetail(detail);
    QPointer<KRIdentifyPayController> form = openForm("SF1234567890", "8");
    ASSERT_TRUE(form);
    service->fault(kConfirm, "wait", {{"count", 1}});
    submitAndConfirm(form);
    ASSERT_TRUE(waitForCode(kConfirm));

    ASSERT_EQ(
        service->pushEvent({{"event", "appointed"}, {"orderId", "OD20260302101"}, {"otype", 2}}),
        1);
    ASSERT_TRUE(waitUntil([&] { return home->noticeView() && home->noticeView()->isShowing(); }));
    settle();
    tapOn(home->noticeView()->lookButton());
    settle();
    auto* other = top<KRUnfinishedDetailController>();
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->orderId(), "OD20260302101");
    ASSERT_TRUE(waitForCode(kDetail, 2));
    answeredSoFar();

    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(waitUntil([&] { return form && !outcomeTitle(form).isEmpty(); }));
    EXPECT_EQ(outcomeTitle(form), "取件成功");
    clock->advance(1500 + 150 + 400);
    settle();
    krtest::flushDeletes();
    EXPECT_FALSE(form) << "the spent form stayed";
    EXPECT_FALSE(pickedDetail) << "the picked-up order's detail stayed";
    EXPECT_EQ(stack->viewControllers(), (QList<ui::ViewController*>{home, list, other}));
    EXPECT_EQ(countOf(kConfirm), 1);
}

// The outcome alert passes touches by as it fades out, and the form then leaves: a tap on the
// scan button in that fade opens no scanner to be left behind over the grab list.
TEST_F(PickUpFlowTest, AScanTappedAsTheOutcomeFadesOutOpensNoScanner) {
    grabAndOpen(kOrder, 1);
    QPointer<KRIdentifyPayController> form = openForm("SF1234567890", "8");
    ASSERT_TRUE(form);
    submitAndConfirm(form);
    ASSERT_TRUE(waitForCode(kConfirm));
    answeredSoFar();
    ASSERT_EQ(outcomeTitle(form), "取件成功");
    QPointer<KRCompletedTakeView> outcome = form->takeView();
    // To the start of its 0.15 s fade, in steps shorter than the fade.
    for (int step = 0;
         outcome && outcome->state() == KRCompletedTakeView::State::Showing && step < 1500 / 50;
         ++step) {
        clock->advance(50);
    }
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->state(), KRCompletedTakeView::State::Closing);
    tapOn(form->scanButton());
    clock->advance(150 + 400);
    settle();
    krtest::flushDeletes();
    EXPECT_FALSE(form) << "the spent form stayed";
    EXPECT_EQ(stack->viewControllers(), (QList<ui::ViewController*>{home, list}))
        << "top: " << topScreen()->metaObject()->className();
}

// Leaving the form while its confirm is out: the service has the pick-up all the same, so the
// courier is told its outcome wherever they went, and the detail offers no second confirm
// while it is out. Once the service has taken the pick-up, the order's detail goes wherever
// it lies and the courier's orders list the order as awaiting payment; a refusal leaves the
// detail offering the confirm again. The detail is opened from the grab list's "我的订单", as
// a courier opens a grabbed order.
struct LeftFormCase {
    // Where the courier is when the answer comes.
    enum Where { OnTheDetail, OnTheWalkingRoute, BackOnTheList };
    const char* name;
    bool refused;
    Where where;
};

class LeftFormTest : public PickUpFlowTest, public ::testing::WithParamInterface<LeftFormCase> {
protected:
    // The grabbed order's row in the embedded list of the courier's own orders, tapped.
    void openFromMyOrders(const QString& orderId) {
        startOnTheGrabList();
        auto* cell =
            qobject_cast<KROrdersTableViewCell*>(list->tableView()->cellForRowAtIndexPath({0, 1}));
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->orderDetail().orderId, orderId);
        tapOn(cell->orderButton());
        ASSERT_TRUE(waitForCode(3008));
        answeredSoFar();
        clearMessages();
        krtest::tap(window.get(), QPointF(window->bounds().center().x() + 43, 40));
        settle();
        mine = list->myOrderVC();
        ASSERT_NE(mine, nullptr);
        answeredSoFar();
        ASSERT_EQ(mine->unfinishedList().size(), 1);
        ASSERT_EQ(mine->unfinishedList()[0].orderId, orderId);
        ASSERT_EQ(mine->unfinishedList()[0].type, 0) << "awaiting pick-up";
        ui::TableView* table = mine->myOrderTableView();
        krtest::tap(window.get(),
                    table->convertRect(table->rectForRowAtIndexPath({0, 0}), nullptr).center());
        settle();
        ASSERT_TRUE(waitForCode(kDetail));
        answeredSoFar();
        detail = top<KRUnfinishedDetailController>();
        ASSERT_NE(detail, nullptr);
    }
    QStringList outcomeTitles() const {
        QStringList titles;
        for (KRCompletedTakeView* alert : window->findChildren<KRCompletedTakeView*>()) {
            if (alert->state() != KRCompletedTakeView::State::Removed) {
                titles << alert->titleLabel()->text() + "/" + alert->messageLabel()->text();
            }
        }
        return titles;
    }

    QPointer<KRFinishedListController> mine;
};

TEST_P(LeftFormTest, TheOutcomeIsToldWhereverTheCourierWent) {
    const LeftFormCase& c = GetParam();
    openFromMyOrders(kOrder);
    QPointer<KRUnfinishedDetailController> left(detail);
    QPointer<KRIdentifyPayController> form = openForm("SF1234567890", "8");
    ASSERT_TRUE(form);
    QJsonObject held{{"count", 1}};
    if (c.refused) {
        held.insert("body", QJsonObject{{"code", 202}, {"msg", "订单状态已变更"}});
    }
    service->fault(kConfirm, "wait", held);
    submitAndConfirm(form);
    settle();
    ASSERT_TRUE(waitForCode(kConfirm));
    tapBarLeft();
    settle();
    krtest::flushDeletes();
    ASSERT_FALSE(form) << "the form outlived its leaving";
    ASSERT_EQ(topScreen(), detail);

    // No second confirm while the first is out.
    tapOn(detail->getOrderButton());
    settle();
    EXPECT_EQ(topScreen(), detail) << "a second pick-up form opened";
    EXPECT_EQ(detail->getOrderButton()->backgroundColor(), QColor(188, 188, 188));
    ui::ViewController* route = nullptr;
    if (c.where == LeftFormCase::OnTheWalkingRoute) {
        tapOn(detail->navigationButton());
        settle();
        route = topScreen();
        ASSERT_STREQ(route->metaObject()->className(), "KROrderMapController");
    } else if (c.where == LeftFormCase::BackOnTheList) {
        tapBarLeft();
        settle();
        answeredSoFar();
        ASSERT_EQ(topScreen(), list);
    }
    const int listed = countOf(3100);

    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(kConfirm));
    settle();
    EXPECT_EQ(outcomeTitles(), QStringList{c.refused ? "取件失败/信息提交失败，请重新提交"
                                                     : "取件成功/等待用户支付"});
    answeredSoFar();
    krtest::flushDeletes();
    if (c.refused) {
        EXPECT_EQ(countOf(3100), listed) << "nothing changed for the lists";
        ASSERT_EQ(topScreen(), detail);
        EXPECT_TRUE(detail->getOrderButton()->userInteractionEnabled());
        EXPECT_EQ(detail->getOrderButton()->backgroundColor(), QColor(32, 198, 122));
    } else if (route) {
        // The route stays where the courier is; the detail under it went.
        EXPECT_FALSE(left) << "the picked-up order's detail stayed";
        EXPECT_EQ(stack->viewControllers(), (QList<ui::ViewController*>{home, list, route}));
        stack->popViewController(false);
        settle();
        answeredSoFar();
        EXPECT_EQ(topScreen(), list);
    } else {
        EXPECT_FALSE(left) << "the picked-up order's detail stayed";
        EXPECT_EQ(topScreen(), list);
        EXPECT_EQ(stack->viewControllers(), (QList<ui::ViewController*>{home, list}));
        EXPECT_GT(countOf(3100), listed) << "the courier's orders were not asked again";
    }
    if (!c.refused) {
        ASSERT_TRUE(mine);
        ASSERT_EQ(mine->unfinishedList().size(), 1);
        EXPECT_EQ(mine->unfinishedList()[0].type, 1) << "awaiting payment";
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    clock->advance(1500 + 150 + 400);
    settle();
    EXPECT_TRUE(outcomeTitles().isEmpty());
    EXPECT_EQ(countOf(kConfirm), 1);

    if (c.refused) {
        // The order is still to be picked up: its detail leads to the form again.
        tapOn(detail->getOrderButton());
        settle();
        EXPECT_NE(top<KRIdentifyPayController>(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LeftFormTest,
    ::testing::Values(LeftFormCase{"TakenWhileOnTheDetail", false, LeftFormCase::OnTheDetail},
                      LeftFormCase{"TakenOnTheWalkingRoute", false,
                                   LeftFormCase::OnTheWalkingRoute},
                      LeftFormCase{"TakenOnceBackOnTheList", false, LeftFormCase::BackOnTheList},
                      LeftFormCase{"RefusedWhileOnTheDetail", true, LeftFormCase::OnTheDetail}),
    [](const ::testing::TestParamInfo<LeftFormCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(PickUpFlowTest, LeavingStopsTheCountdownAndComingBackAsksAgain) {
    grabAndOpen(kOrder, 1, kDeadlineMs - 3725700);
    ASSERT_TRUE(detail->countdownRunning());
    tapOn(detail->navigationButton());
    settle();
    EXPECT_STREQ(topScreen()->metaObject()->className(), "KROrderMapController");
    EXPECT_FALSE(detail->countdownRunning());
    clock->advance(5000);
    EXPECT_EQ(detail->leftTimeLabel()->text(), "01:02:05") << "no tick while covered";

    const int asked = countOf(kDetail);
    stack->popViewController(false);
    settle();
    ASSERT_TRUE(waitForCode(kDetail, asked + 1));
    answeredSoFar();
    EXPECT_TRUE(detail->countdownRunning());
    // From the new answer and the clock's time now, 5.8 s later.
    EXPECT_EQ(detail->leftTimeLabel()->text(), "01:01:59");
}

// The detail's answer comes late, once another screen covers the detail: the countdown it
// starts waits for the detail to show, and runs once it does.
TEST_F(PickUpFlowTest, ALateAnswerWhileCoveredStartsNoCountdownUntilTheDetailShows) {
    startOnTheGrabList();
    auto* cell =
        qobject_cast<KROrdersTableViewCell*>(list->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(cell, nullptr);
    tapOn(cell->orderButton());
    ASSERT_TRUE(waitForCode(3008));
    answeredSoFar();
    service->fault(kDetail, "wait", {{"count", 1}});
    auto* screen = new KRUnfinishedDetailController;
    screen->setOrderId(kOrder);
    stack->pushViewController(screen, true);
    settle();
    ASSERT_TRUE(waitForCode(kDetail));
    stack->pushViewController(new ui::ViewController, false);
    settle();
    clock->setNowMs(kDeadlineMs - 3725700);
    // The wall clock has moved with no timer run, so the request's own time stamp no longer
    // tells how long it has been out; it is still out, as no timer has come due since it went.
    EXPECT_EQ(service->control("POST", "release").value("released").toInt(), 1);
    ASSERT_TRUE(replyHandled(kDetail));
    settle();
    EXPECT_EQ(screen->leftTimeLabel()->text(), "01:02:05");
    clock->advance(5000);
    EXPECT_FALSE(screen->countdownRunning()) << "covered";
    EXPECT_EQ(screen->leftTimeLabel()->text(), "01:02:05") << "no tick while covered";

    stack->popViewController(false);
    settle();
    ASSERT_TRUE(waitForCode(kDetail, 2));
    answeredSoFar();
    EXPECT_TRUE(screen->countdownRunning());
    const QString shown = screen->leftTimeLabel()->text();
    // The answer's time left came between two ticks: the next may fall in the same second.
    clock->advance(2000);
    EXPECT_NE(screen->leftTimeLabel()->text(), shown) << "it ticks again";
}

// Nothing ticks while the app is in the background, yet the deadline comes nearer all the
// same: back in front, the countdown shows the time left by the clock, and goes on from it.
TEST_F(PickUpFlowTest, BackFromTheBackgroundTheCountdownShowsTheTimeLeftByTheClock) {
    grabAndOpen(kOrder, 1, kDeadlineMs - 3725700);
    ASSERT_EQ(detail->leftTimeLabel()->text(), "01:02:05");
    app::Application& application = app::Application::shared();
    application.setState(app::State::Background);
    clock->advance(10 * 60 * 1000);
    EXPECT_FALSE(detail->countdownRunning());
    application.setState(app::State::Active);
    clock->advance(0);
    EXPECT_TRUE(detail->countdownRunning());
    EXPECT_EQ(detail->leftTimeLabel()->text(), "00:52:05");
    clock->advance(1000);
    EXPECT_EQ(detail->leftTimeLabel()->text(), "00:52:04");
}

TEST_F(PickUpFlowTest, TheSendersPictureReplacesThePlaceholderOnceLoaded) {
    webimage::clearCache();
    grabAndOpen(QStringLiteral("OD20260302101"), 0);
    EXPECT_EQ(detail->nameLabel()->text(), "张三");
    const ui::Image placeholder = ui::Image::named(QStringLiteral("personal_trueImageIcon"));
    ASSERT_TRUE(waitUntil([&] { return !(detail->iconImageView()->image() == placeholder); }));
    EXPECT_FALSE(detail->iconImageView()->image().isNull());
    webimage::clearCache();
}

// A blank order id goes out as no id at all; the service's refusal shows, and the countdown's
// block is there with an empty clock.
TEST_F(PickUpFlowTest, AnErrorShowsItsTextAndTheCountdownBlockWithAnEmptyClock) {
    startOnTheGrabList();
    openDetail(QStringLiteral(" "));
    const std::optional<QJsonObject> sent = receivedWithCode(kDetail);
    ASSERT_TRUE(sent.has_value());
    EXPECT_FALSE(sent->value("body").toObject().contains("orderId"));
    EXPECT_EQ(messages(), QStringList{"订单不存在"});
    ASSERT_NE(detail->progressView(), nullptr);
    ASSERT_NE(detail->leftTimeLabel(), nullptr);
    EXPECT_EQ(detail->leftTimeLabel()->text(), "");
    EXPECT_EQ(detail->navigationButton()->superview(), detail->countDownView());
    EXPECT_FALSE(detail->countdownRunning());
}

}  // namespace pickupflowtest
