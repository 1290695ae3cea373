#include "../../Home/HomeTest.h"

#include "AddressBook/AddressBook.h"
#include "App/FenWarloAppDelegate.h"
#include "Base/BaseNavController.h"
#include "Contact/Calls/KRCallBaseController.h"
#include "Contact/Dispatch/KRMessageListController.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "Home/KRHomeTableView.h"
#include "Home/Messages/KRActivityMessageController.h"
#include "Home/Messages/KRSystemMessageNotificationController.h"
#include "KrBuildPaths.h"
#include "MyCenter/Invitations/KRInviteRecordController.h"
#include "MyCenter/Wallet/KRAccountDetailController.h"
#include "MyCenter/Wallet/KRWithdrawListController.h"
#include "Order/MyOrders/KRFinishedListController.h"
#include "Parcel/Records/KRScanListViewController.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/RefreshControl.h"
#include "UI/Lists/ScrollView.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <memory>

namespace pullcontrolstest {

// What the service does with the page a pull asked for.
enum class Outcome { FullPage, EmptyPage, Refused, WrongKinds, NonObjectBody };

struct OutcomeName {
    Outcome outcome;
    const char* name;
    // No page came: a load-more that asked for one may ask again.
    bool failed;
};

const OutcomeName kOutcomes[] = {
    {Outcome::FullPage, "a full page", false},
    {Outcome::EmptyPage, "an empty page", false},
    {Outcome::Refused, "a refusal with the service's code", true},
    {Outcome::WrongKinds, "a reply whose lists came as dictionaries", false},
    {Outcome::NonObjectBody, "a reply whose body is no dictionary", true},
};

enum class Pull { Down, Up };

class PullControlsTest;

// One list of the app with a pull-down header or a load-more footer.
struct ListRow {
    const char* name;
    int code;             // its page's operation code on the wire
    const char* listKey;  // where a reply carries the page
    QJsonObject extra;    // what else a reply of the list carries
    bool pullsDown;
    bool pullsUp;
    // Shows the list, its first page (20 entries) in, and returns its screen.
    ui::ViewController* (PullControlsTest::*open)(const ListRow& row);
};

// An entry with the keys every list reads, so that one shape serves every page.
QJsonArray entries(int count) {
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        const QString n = QString::number(i + 1);
        list.append(QJsonObject{{"orderId", "P" + n},
                                {"infoId", "I" + n},
                                {"mesId", "M" + n},
                                {"acId", "A" + n},
                                {"odd", "R" + n},
                                {"type", 2},
                                {"status", 2},
                                {"come", 1},
                                {"title", "快递费"},
                                {"content", "请尽快取件"},
                                {"msg", "雨天取件请注意安全"},
                                {"des", "三月接单冲刺"},
                                {"date", "03-02"},
                                {"time", 1772415000000LL - i * 60000LL},
                                {"money", 12},
                                {"bankName", "工商银行"},
                                {"cardNum", "6222020200112340123"},
                                {"phone", "13900001234"},
                                {"calledPhone", "13900001234"},
                                {"send", "上海市/浦东新区/张江镇/科苑路88号"},
                                {"receive", "杭州市西湖区文三路1号"}});
    }
    return list;
}

// A failure names the list, not the bytes of its row.
void PrintTo(const ListRow& row, std::ostream* os) {
    *os << row.name;
}

QJsonObject page(const ListRow& row, int count) {
    QJsonObject reply = row.extra;
    reply.insert("code", 200);
    reply.insert("msg", "");
    reply.insert(row.listKey, entries(count));
    return reply;
}

// The approved courier logged in on home, as the app shows it; every other list is pushed
// over home as its screen is reached, and pulled with a finger on the window.
class PullControlsTest : public krtest::HomeTest, public testing::WithParamInterface<ListRow> {
public:
    void SetUp() override {
        HomeTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // The call screen reads the phone's address book as it opens.
        abook::reset();
        abook::setSourceFile(QStringLiteral(KR_TEST_DATA_DIR "/addressbook/people.vcf"));
        logInAs(kApproved);
    }
    void TearDown() override {
        window.reset();
        krtest::flushDeletes();
        krtest::drainAddressBook();
        abook::reset();
        HomeTest::TearDown();
    }

    ui::ViewController* openHistory(const ListRow& row) {
        return push(row, new KRWithdrawListController);
    }
    ui::ViewController* openFlow(const ListRow& row) {
        return push(row, new KRAccountDetailController);
    }
    ui::ViewController* openInvitations(const ListRow& row) {
        return push(row, new KRInviteRecordController);
    }
    ui::ViewController* openMyOrders(const ListRow& row) {
        auto* screen = new KRFinishedListController;
        screen->setIsOnlyMyOrder(true);
        return push(row, screen);
    }
    ui::ViewController* openNotifications(const ListRow& row) {
        return push(row, new KRSystemMessageNotificationController);
    }
    ui::ViewController* openActivities(const ListRow& row) {
        return push(row, new KRActivityMessageController);
    }
    ui::ViewController* openSentTexts(const ListRow& row) {
        return push(row, new KRMessageListController);
    }
    ui::ViewController* openScanRecords(const ListRow& row) {
        return push(row, new KRScanListViewController);
    }
    // The records tab of the call screen asks for its first page when it is chosen.
    ui::ViewController* openCallRecords(const ListRow& row) {
        backToHome();
        auto* screen = new KRCallBaseController;
        stack->pushViewController(screen, false);
        settle();
        answeredSoFar();
        firstPage(row);
        tapOn(screen->tabButton(KRCallBaseController::kRecordsTag));
        answeredSoFar();
        return screen;
    }
    // The grab list stays once work has begun: it has no pages to go back to.
    ui::ViewController* openGrabList(const ListRow&) {
        if (auto* list = top<KROrderListController>()) {
            return list;
        }
        return startWork();
    }
    // Home is where the courier is: its broadcasts start again from a full first page.
    ui::ViewController* openHome(const ListRow& row) {
        firstPage(row);
        home->homeTableView()->startRequestHomeMessageWithRefresh(true);
        answeredSoFar();
        return home;
    }

protected:
    void backToHome() {
        if (stack->viewControllers().size() > 1) {
            stack->popToRootViewController(false);
            settle();
            answeredSoFar();
        }
    }
    void firstPage(const ListRow& row) { answerNext(row, Outcome::FullPage); }
    ui::ViewController* push(const ListRow& row, ui::ViewController* screen) {
        backToHome();
        firstPage(row);
        stack->pushViewController(screen, false);
        settle();
        answeredSoFar();
        return screen;
    }

    void answerNext(const ListRow& row, Outcome outcome) {
        switch (outcome) {
            case Outcome::FullPage:
                service->fault(row.code, "body", {{"body", page(row, 20)}, {"count", 1}});
                break;
            case Outcome::EmptyPage:
                service->fault(row.code, "body", {{"body", page(row, 0)}, {"count", 1}});
                break;
            case Outcome::Refused:
                service->fault(
                    row.code, "body",
                    {{"body", QJsonObject{{"code", 202}, {"msg", "读取失败"}}}, {"count", 1}});
                break;
            case Outcome::WrongKinds:
                service->fault(row.code, "wrong-kinds",
                               {{"kind", "objects-for-arrays"}, {"count", 1}});
                break;
            case Outcome::NonObjectBody:
                service->fault(row.code, "non-object-body", {{"count", 1}});
                break;
        }
    }

    // The one control of that kind on the screen; null when it has none.
    template <class Control>
    static Control* only(ui::ViewController* screen) {
        const QList<Control*> found = screen->view()->findChildren<Control*>();
        EXPECT_LE(found.size(), 1);
        return found.isEmpty() ? nullptr : found.first();
    }

    // A finger from the middle of the list: down from its top, or up past its end.
    void pull(Pull direction, ui::ScrollView* list) {
        const bool down = direction == Pull::Down;
        list->setContentOffset(down ? list->minimumOffset() : list->maximumOffset());
        const QPointF middle = list->convertRect(list->bounds(), nullptr).center();
        const QPointF reach(0, down ? 150 : -150);
        krtest::drag(window.get(), middle - reach, middle + reach);
    }

    qint64 lastPage(int code) {
        const QList<QJsonObject> bodies = requestBodiesWithCode(code);
        return bodies.isEmpty() ? -1 : bodies.last().value("page").toInteger(-1);
    }
};

using Fixture = PullControlsTest;

// Home's page brings the head's figures too; a red packet below 0 binds no route.
const QJsonObject kFigures{{"data", QJsonObject{{"redpacket", -1}}}};

const ListRow kLists[] = {
    {"CashOutHistory", 3020, "getList", {}, true, true, &Fixture::openHistory},
    {"AccountFlow", 3021, "watList", {}, true, true, &Fixture::openFlow},
    {"InvitationRecords", 3066, "recordList", {}, true, true, &Fixture::openInvitations},
    {"MyOrders", 3101, "data", {}, false, true, &Fixture::openMyOrders},
    {"Notifications", 3029, "infoList", {}, true, true, &Fixture::openNotifications},
    // The activities come all at once: there is never a next page to pull up.
    {"Activities", 3054, "acList", {}, true, false, &Fixture::openActivities},
    {"SentTexts", 3040, "mesList", {{"tNum", 35}}, true, true, &Fixture::openSentTexts},
    {"CallRecords", 3069, "data", {}, false, true, &Fixture::openCallRecords},
    {"ScanRecords", 3056, "scanList", {{"tNum", 35}}, true, true, &Fixture::openScanRecords},
    {"GrabList", 3051, "orList", {}, true, false, &Fixture::openGrabList},
    {"HomeBroadcasts", 3103, "list", kFigures, true, true, &Fixture::openHome},
};

// Whatever comes back for a pull, the pull-down stops spinning and takes the next pull, and
// the load-more spins only while its page is out; one whose page did not come asks for that
// page again at the next pull.
TEST_P(PullControlsTest, EveryReplyEndsThePullAndAFailedLoadMoreMayAskAgain) {
    const ListRow& row = GetParam();
    for (const Pull direction : {Pull::Down, Pull::Up}) {
        if (!(direction == Pull::Down ? row.pullsDown : row.pullsUp)) {
            continue;
        }
        for (const OutcomeName& outcome : kOutcomes) {
            SCOPED_TRACE(testing::Message()
                         << (direction == Pull::Down ? "pulled down, " : "pulled up, ")
                         << outcome.name);
            ui::ViewController* screen = (this->*row.open)(row);
            ASSERT_NE(screen, nullptr);
            ui::RefreshControl* header = only<ui::RefreshControl>(screen);
            ui::LoadMoreControl* footer = only<ui::LoadMoreControl>(screen);
            ui::View* pulled = direction == Pull::Down ? static_cast<ui::View*>(header) : footer;
            ASSERT_NE(pulled, nullptr) << "no control to pull";
            auto* list = qobject_cast<ui::ScrollView*>(pulled->superview());
            ASSERT_NE(list, nullptr);

            answerNext(row, outcome.outcome);
            const int asked = countOf(row.code);
            pull(direction, list);
            if (direction == Pull::Up) {
                EXPECT_TRUE(footer->isLoading()) << "the load-more spins while its page is out";
            }
            answeredSoFar();
            ASSERT_EQ(countOf(row.code), asked + 1) << "the pull asked for no page";
            const qint64 pageAsked = lastPage(row.code);
            EXPECT_FALSE(header && header->isRefreshing()) << "the pull-down still spins";
            EXPECT_FALSE(footer && footer->isLoading()) << "the load-more still spins";
            clearMessages();

            if (direction == Pull::Down) {
                pull(Pull::Down, list);
                answeredSoFar();
                EXPECT_EQ(countOf(row.code), asked + 2) << "the next pull-down was ignored";
                EXPECT_FALSE(header->isRefreshing()) << "the next pull-down still spins";
            } else if (outcome.failed) {
                EXPECT_FALSE(footer->noMoreData());
                pull(Pull::Up, list);
                EXPECT_TRUE(footer->isLoading()) << "the load-more took no further pull";
                answeredSoFar();
                EXPECT_EQ(countOf(row.code), asked + 2) << "the load-more took no further pull";
                EXPECT_EQ(lastPage(row.code), pageAsked) << "the page that did not come";
                EXPECT_FALSE(footer->isLoading());
            }
            clearMessages();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, PullControlsTest, testing::ValuesIn(kLists),
                         [](const testing::TestParamInfo<ListRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace pullcontrolstest
