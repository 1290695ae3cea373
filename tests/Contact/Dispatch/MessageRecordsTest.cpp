/*
 * Checks the message records screen and its rows: paging, refresh, the day's count, search by
 * phone number and resending a failed text. The row tests fill a cell directly, while the screen
 * tests log the courier in, open the screen and work it by drags, taps and typing. Replies are
 * awaited by their running number, so a test has to keep count of the list requests it has caused.
 * Faults are set just before the request they are meant for, and most checks compare the screen's
 * rows with the request bodies and messages that went with them.
 */
#include "../Calls/CallTest.h"
#include "../Texts/TextsDriver.h"

#include "Base/BaseNavController.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Contact/Dispatch/KRMessageListController.h"
#include "Contact/Dispatch/KRMsgListTableViewCell.h"
#include "CourierLogin.h"
#include "Network/KRInterface.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UiSupport.h"

#include "UI/Controls/Button.h"
#include "UI/Controls/SearchBar.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UI/Text/LinkLabel.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"

#include <QDateTime>
#include <QJsonArray>
#include <functional>

namespace messagerecordstest {

using krtest::CallTest;

constexpr int kMessageList = 3040;
// Counted apart from the list requests, so that a text sent twice to a recipient shows up.
constexpr int kResend = 3041;

// The records screen against devservice (37 seeded messages of the day, every fourth failed),
// courier 13800000000 logged in on the socket.
class MessageRecordsTest : public CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logInTheCourier();
    }

    // Opens the screen and waits for its first page.
    KRMessageListController* openRecords() {
        // The first page is checked with EXPECT, since a fatal ASSERT cannot be used in a function
        // that returns a value.
        auto* screen = new KRMessageListController;
        stack()->pushViewController(screen, false);
        settle();
        EXPECT_TRUE(waitForLists(1));
        return screen;
    }
    // The screen has had the reply to its count-th list request.
    bool waitForLists(int count) {
        // The count runs over all list replies since the service was last reset, not since the
        // previous call. After opening (1) and one pull, the number to wait for is 2.
        if (!replyHandled(kMessageList, count)) {
            return false;
        }
        settle();
        return true;
    }
    // Texts sent through the service, which join the records in front.
    void sendTexts(int count) {
        QJsonArray phones;
        for (int i = 0; i < count; ++i) {
            // Starting at 1000 keeps the suffix at four digits, so each number has eleven:
            // 13900001000, 13900001001 and so on.
            phones.append(QStringLiteral("1390000%1").arg(1000 + i));
        }
        KRInterface send(&recorder);
        // The recorder may already hold reports from the login or the screen, so the wait is for
        // one more than there were.
        const int before = int(recorder.reports.size());
        send.interfaceWithType(0x83, {{"content", "到了"}, {"phone", phones}});
        ASSERT_TRUE(recorder.waitFor(before + 1));
        ASSERT_FALSE(recorder.reports.last().error);
    }
    void pullDown(ui::TableView* table) {
        // The drag has to start with the table at its top, otherwise it would scroll the rows
        // instead of pulling for a refresh.
        table->setContentOffset(QPointF(0, 0));
        const QRectF shown = table->convertRect(table->bounds(), nullptr);
        // Drags 300 points down the middle of the table, from 20 to 320 below its top edge, in
        // window coordinates.
        krtest::drag(window.get(), QPointF(shown.center().x(), shown.top() + 20),
                     QPointF(shown.center().x(), shown.top() + 320));
        settle();
    }
    QList<QJsonObject> listBodies() { return bodiesWithCode(kMessageList); }
    KRMsgListTableViewCell* shownRow(KRMessageListController* screen, int row) {
        ui::TableView* table = screen->msgListTable();
        // The row is scrolled into view first because the table has cells just for the rows it
        // shows. The result is null when there is no such cell, so callers check it, and they
        // fetch the cell anew after the rows have moved.
        table->scrollRectToVisible(table->rectForRowAtIndexPath({0, row}), false);
        settle();
        return qobject_cast<KRMsgListTableViewCell*>(table->cellForRowAtIndexPath({0, row}));
    }
    // Taps the "重新发送" words of a row where the label draws them.
    void tapResend(KRMessageListController* screen, int row) {
        KRMsgListTableViewCell* cell = shownRow(screen, row);
        ASSERT_NE(cell, nullptr);
        ui::LinkLabel* label = cell->lblMessage();
        ASSERT_TRUE(label->hasLink());
        const QRectF b = label->bounds();
        // Searches from the bottom right corner, since the link stands at the end of the text. The
        // point is found by asking the label which character it draws there, so the tap holds for
        // any wrapping or font.
        for (qreal y = b.bottom() - 2; y > b.top(); y -= 2) {
            for (qreal x = b.right() - 2; x > b.left(); x -= 4) {
                const int at = label->characterAt({x, y});
                // The link covers linkLocation up to, but not including, linkLocation +
                // linkLength. For "到了重新发送" that is characters 2 to 5.
                if (at >= label->linkLocation() &&
                    at < label->linkLocation() + label->linkLength()) {
                    krtest::tap(window.get(), label->convertPoint({x, y}, nullptr));
                    // Leaves at the first hit, so one call makes one tap.
                    return;
                }
            }
        }
        FAIL() << "the link is drawn nowhere";
    }
};

// The sending time is the leading integer of its text: a decimal part is read past, not
// taken for no number (which would show the first minute of 1970).
TEST(MessageRecordRow, ATimeWithADecimalPartShowsItsMinute) {
    // Formats in the machine's local time, as the expected text must, so the test holds in any
    // time zone.
    const auto shown = [](qint64 ms) {
        return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("MM-dd HH:mm"));
    };
    // 1772413200000 is a full minute, and 1772413259999.9 lies in its last millisecond. Rounding
    // that up would give 1772413260000 and show the next minute. The same case starts with a
    // blank, which must be skipped, while "abc" has no leading integer and counts as 0.
    const struct {
        QJsonValue time;
        QString text;
    } cases[] = {
        {"1772413200000", shown(1772413200000)},
        {"1772413200000.0", shown(1772413200000)},
        {" 1772413259999.9", shown(1772413259999)},
        {"abc", shown(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        KRMsgListTableViewCell row;
        // Goes through fromReply, so the time is read from the reply's text just as for a listed
        // message.
        row.setCellWithMessageInfo(KRMessageInfo::fromReply(QJsonObject{{"mesId", "1"},
                                                                        {"phone", "13712345678"},
                                                                        {"time", c.time},
                                                                        {"message", "到了"},
                                                                        {"succed", 1}}),
                                   {0, 0});
        EXPECT_EQ(row.lblTimes()->text(), c.text);
    }
}

// The dictionary filler shows its texts as given and takes the badge's word from "status";
// the record filler for calls never offers a resend. A cell reused after either shows a failed
// message with its own badge word.
TEST(MessageRecordRow, TheOtherFillersShowTheirRecordAndLeaveNoTraceOnReuse) {
    // The message itself already ends in "重新发送". A failed one gets the words a second time, as the
    // link, and the others stay as given.
    const struct {
        const char* status;
        bool badge;
        const char* shown;
        bool link;
    } cases[] = {
        {"发送失败", true, "到了重新发送重新发送", true},
        {"已发送", false, "到了重新发送", false},
        {"", false, "到了重新发送", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        KRMsgListTableViewCell row;
        const QJsonObject msg{{"phone", "13712345678"},
                              {"time", "03-02 09:00"},
                              {"status", c.status},
                              {"message", "到了重新发送"}};
        row.setCellWithMsg(msg, {0, 4});
        EXPECT_EQ(row.cellForMsg(), msg);
        EXPECT_EQ(row.indexPathMsg(), (ui::IndexPath{0, 4}));
        EXPECT_EQ(row.lblPhones()->text(), "13712345678");
        EXPECT_EQ(row.lblTimes()->text(), "03-02 09:00");
        // The word is set even when the badge is hidden, so the text alone does not tell whether
        // it shows.
        EXPECT_EQ(row.lblStatue()->text(), c.status);
        EXPECT_EQ(row.lblStatue()->hidden(), !c.badge);
        EXPECT_EQ(row.messageText(), c.shown);
        EXPECT_EQ(row.lblMessage()->text(), c.shown);
        EXPECT_EQ(row.lblMessage()->hasLink(), c.link);
        if (c.link) {
            // "到了重新发送" has six characters, so the added link starts at 6. A search for the first
            // "重新发送" in the text would wrongly give 2.
            EXPECT_EQ(row.lblMessage()->linkLocation(), 6);
            EXPECT_EQ(row.lblMessage()->linkLength(), 4);
        }

        // This record has no time, which matters for the call filler below.
        const KRMessageInfo failed = KRMessageInfo::fromReply(QJsonObject{
            {"mesId", "9"}, {"phone", "13900000000"}, {"message", "取件"}, {"succed", 0}});
        // The same cell is filled again, so what the dictionary filler hid or linked must be set
        // afresh.
        row.setCellWithMessageInfo(failed, {0, 1});
        EXPECT_EQ(row.lblStatue()->text(), "发送失败");
        EXPECT_FALSE(row.lblStatue()->hidden());
        EXPECT_EQ(row.lblMessage()->text(), "取件重新发送");
        EXPECT_TRUE(row.lblMessage()->hasLink());

        // The same failed record, now as a call: the badge and the link that the previous filler
        // showed must both go.
        row.setCellWithCallInfo(failed, {0, 2});
        EXPECT_EQ(row.mesageInfo().mesId, "9");
        EXPECT_EQ(row.indexPathMsg(), (ui::IndexPath{0, 2}));
        EXPECT_EQ(row.lblPhones()->text(), "13900000000");
        // With no time in the record the label is emptied, so nothing stays from the earlier
        // fillers.
        EXPECT_EQ(row.lblTimes()->text(), "");
        EXPECT_TRUE(row.lblStatue()->hidden());
        EXPECT_EQ(row.messageText(), "取件");
        EXPECT_EQ(row.lblMessage()->text(), "取件");
        EXPECT_FALSE(row.lblMessage()->hasLink());
    }
}

// A page holds 20 rows. The second brings 37 - 20 = 17, and a page that is not full ends the list.
TEST_F(MessageRecordsTest, FullPageOf37ThenTheRestEndsTheList) {
    KRMessageListController* screen = openRecords();
    EXPECT_EQ(screen->arrayContent().size(), 20);
    EXPECT_EQ(screen->totalButton()->title(), QStringLiteral("今日共发送37条"));
    EXPECT_FALSE(screen->totalButton()->isHidden());
    EXPECT_FALSE(screen->footer()->isHidden());
    EXPECT_FALSE(screen->footer()->noMoreData());

    // The footer is still offered after the full first page, so the pull has to ask for page 2.
    pullPastTheEnd(screen->msgListTable());
    ASSERT_TRUE(waitForLists(2));
    EXPECT_EQ(pagesAsked(kMessageList), (QList<int>{1, 2}));
    EXPECT_EQ(screen->arrayContent().size(), 37);
    EXPECT_TRUE(screen->footer()->isHidden());
    EXPECT_TRUE(screen->footer()->noMoreData());
    // Newest first, as the service lists them.
    EXPECT_EQ(screen->arrayContent().first().mesId, QStringLiteral("9001"));
    EXPECT_EQ(screen->arrayContent().last().mesId, QStringLiteral("9037"));
}

TEST_F(MessageRecordsTest, DayCountOf40StillOffersTheSecondPage) {
    // Sent before the screen opens, so the first page and the day's count already include them: 37
    // + 3 = 40.
    sendTexts(3);
    KRMessageListController* screen = openRecords();
    EXPECT_EQ(screen->totalButton()->title(), QStringLiteral("今日共发送40条"));
    EXPECT_FALSE(screen->footer()->isHidden()) << "a full page may have a next one";

    pullPastTheEnd(screen->msgListTable());
    ASSERT_TRUE(waitForLists(2));
    EXPECT_EQ(screen->arrayContent().size(), 40);
    // All 40 rows are listed and the day's count is 40, yet the footer stays: the end is judged by
    // the length of the page, and this one was full.
    EXPECT_FALSE(screen->footer()->isHidden());

    pullPastTheEnd(screen->msgListTable());
    ASSERT_TRUE(waitForLists(3));
    EXPECT_EQ(pagesAsked(kMessageList), (QList<int>{1, 2, 3}));
    // The third page is empty. It adds no rows and is what ends the list.
    EXPECT_EQ(screen->arrayContent().size(), 40);
    EXPECT_TRUE(screen->footer()->isHidden());
}

TEST_F(MessageRecordsTest, CountOfZeroKeepsTheHeaderAndAnEmptyListShowsItsPage) {
    KRMessageListController* screen = openRecords();
    // Set after the first page has come, so the refresh is what receives the empty list. The count
    // of 1 limits the fault to one reply.
    service->fault(
        kMessageList, QStringLiteral("body"),
        {{"count", 1},
         {"body",
          QJsonObject{{"code", 200}, {"msg", ""}, {"tNum", 0}, {"mesList", QJsonArray()}}}});
    pullDown(screen->msgListTable());
    ASSERT_TRUE(waitForLists(2));
    EXPECT_TRUE(screen->arrayContent().isEmpty());
    // A count of 0 does not overwrite the header, which keeps the 37 of the first list.
    EXPECT_EQ(screen->totalButton()->title(), QStringLiteral("今日共发送37条"));
    EXPECT_FALSE(screen->totalButton()->isHidden());
    EXPECT_TRUE(screen->footer()->isHidden());
    ui::View* emptyPage = TableViewDefaultPage::defaultPageView(screen->msgListTable());
    ASSERT_NE(emptyPage, nullptr);
    EXPECT_FALSE(emptyPage->isHidden());
}

// The records open half a minute before midnight on 2 March.
class MessageRecordsAtMidnightTest : public MessageRecordsTest {
protected:
    void SetUp() override {
        // The clock is set before the base set-up, so the login and the first list both fall on 2
        // March.
        clock->setNowMs(krtest::marchMs(2, 23, 59, 30));
        MessageRecordsTest::SetUp();
    }
};

// The count of the day's texts is that day's: from midnight on the header row tells none,
// until a list of the new day brings its count.
TEST_F(MessageRecordsAtMidnightTest, TheDaysCountGoesAtMidnightUntilTheNextList) {
    KRMessageListController* screen = openRecords();
    ASSERT_EQ(screen->totalButton()->title(), QStringLiteral("今日共发送37条"));
    ASSERT_FALSE(screen->totalButton()->isHidden());
    // Moves 35 seconds on, to five seconds past midnight.
    clock->advanceTo(krtest::marchMs(3, 0, 0, 5));
    settle();
    EXPECT_TRUE(screen->totalButton()->isHidden());
    EXPECT_EQ(screen->arrayContent().size(), 20) << "the rows stay";

    pullDown(screen->msgListTable());
    ASSERT_TRUE(waitForLists(2));
    // The service counts 37 again, so the title reads the same as before midnight. It is the
    // hidden flag that shows the count went and came back.
    EXPECT_EQ(screen->totalButton()->title(), QStringLiteral("今日共发送37条"));
    EXPECT_FALSE(screen->totalButton()->isHidden());
}

// An element of a page that is no dictionary (null, a number, a text, a list, a flag) is no
// text: only the dictionaries become rows. A page still counts by what came.
TEST_F(MessageRecordsTest, ElementsThatAreNoDictionariesNeverBecomeRows) {
    // Seven elements, of which two are dictionaries: the rows must be "a" and "b", in that order.
    const QJsonArray mixed{QJsonValue::Null,
                           QJsonObject{{"mesId", "a"}, {"phone", "13900001000"}},
                           5,
                           "x",
                           QJsonArray{},
                           true,
                           QJsonObject{{"mesId", "b"}, {"phone", "13900001001"}}};
    // The ids 9001 to 9020, the page as it would be without the foreign elements.
    QStringList firstPage;
    for (int i = 1; i <= 20; ++i) {
        firstPage << QString::number(9000 + i);
    }
    struct Case {
        const char* name;
        QJsonObject fault;
        QStringList ids;
        // Whether the page ends the list. Seven elements are fewer than a full page of 20, so the
        // first case does. The second still has its 20 texts, so more may follow.
        bool noMore;
    };
    const Case cases[] = {
        {"two texts among others",
         {{"mode", "body"},
          {"body", QJsonObject{{"code", 200}, {"msg", ""}, {"tNum", 2}, {"mesList", mixed}}}},
         {"a", "b"},
         true},
        {"the first page with others around and between",
         {{"mode", "wrong-kinds"}, {"kind", "elements"}},
         firstPage,
         false},
    };
    KRMessageListController* screen = openRecords();
    // Opening the screen was the first list request, and each case adds one refresh.
    int asked = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject extra = c.fault;
        // One reply per fault, so a case does not spill over into the next.
        extra["count"] = 1;
        service->fault(kMessageList, extra.take("mode").toString(), extra);
        pullDown(screen->msgListTable());
        ASSERT_TRUE(waitForLists(++asked));
        QStringList ids;
        for (const KRMessageInfo& text : screen->arrayContent()) {
            ids << text.mesId;
        }
        EXPECT_EQ(ids, c.ids);
        // The table must agree with the model, or a row would be drawn for an element that was
        // left out.
        EXPECT_EQ(screen->msgListTable()->numberOfRowsInSection(0), c.ids.size());
        EXPECT_EQ(screen->footer()->noMoreData(), c.noMore);
        EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    }
}

// The page number moves on only with a page that arrived: the failed pull asked for 2, and so does
// the next, giving 1, 2, 2.
TEST_F(MessageRecordsTest, FailedLoadMoreAsksForTheSamePageAgain) {
    KRMessageListController* screen = openRecords();
    service->fault(kMessageList, QStringLiteral("body"),
                   {{"count", 1}, {"body", QJsonObject{{"code", 500}, {"msg", "服务繁忙"}}}});
    pullPastTheEnd(screen->msgListTable());
    ASSERT_TRUE(waitForLists(2));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("服务繁忙")});
    // The footer stops but stays in place, otherwise the courier could not pull again.
    EXPECT_FALSE(screen->footer()->isLoading());
    EXPECT_FALSE(screen->footer()->isHidden());
    EXPECT_EQ(screen->arrayContent().size(), 20);
    clearMessages();

    pullPastTheEnd(screen->msgListTable());
    ASSERT_TRUE(waitForLists(3));
    EXPECT_EQ(pagesAsked(kMessageList), (QList<int>{1, 2, 2}));
    // The repeated page 2 adds its 17 rows to the 20 kept, with no gap and no row twice.
    EXPECT_EQ(screen->arrayContent().size(), 37);
}

// What happened between two pulls leaves the next page where the rows listed end: a refresh
// that failed keeps the rows and their pages, a pull-up while a refresh is out is dropped (it
// asks for no page, its footer stops, and the refresh's rows come alone), a number typed without
// a search narrows nothing, and a search cancelled narrows nothing more. Pulled to its end, the
// list holds each of the service's records once, in its order.
TEST_F(MessageRecordsTest, TheNextPageFollowsTheRowsListed) {
    struct Case {
        const char* name;
        std::function<void(KRMessageListController*)> between;
        // Each case starts with 40 of 47 rows listed. Where the rows are kept, page 3 adds the
        // last 7 and gives 47. Where a refresh or a cancelled search starts over with 20 rows, the
        // pull brings page 2 and gives 40.
        int listedAfter;  // rows once the pull after it has answered
    };
    const Case cases[] = {
        {"a refresh that failed",
         [this](KRMessageListController* screen) {
             service->fault(
                 kMessageList, "body",
                 {{"count", 1}, {"body", QJsonObject{{"code", 500}, {"msg", "服务繁忙"}}}});
             // The number of list requests so far, from which the awaited reply is worked out.
             const int asked = int(listBodies().size());
             pullDown(screen->msgListTable());
             ASSERT_TRUE(waitForLists(asked + 1));
             EXPECT_EQ(messages(), QStringList{"服务繁忙"});
             clearMessages();
         },
         47},
        {"a pull-up while a refresh is out",
         [this](KRMessageListController* screen) {
             service->fault(kMessageList, "wait", {{"count", 1}});
             const int asked = int(listBodies().size());
             pullDown(screen->msgListTable());
             // The refresh must have reached the service before the pull-up, or the two would not
             // overlap.
             ASSERT_TRUE(krtest::waitUntil([&] { return int(listBodies().size()) == asked + 1; }));
             const qint64 sent = requestsSent();
             pullPastTheEnd(screen->msgListTable());
             // Compares all requests, so a page asked in any form would be noticed.
             EXPECT_EQ(requestsSent(), sent) << "a page asked while the refresh is out";
             EXPECT_FALSE(screen->footer()->isLoading());
             EXPECT_EQ(releaseAwaited(), 1);
             // Still the refresh's own reply, as the dropped pull-up has none.
             ASSERT_TRUE(waitForLists(asked + 1));
             EXPECT_EQ(screen->arrayContent().size(), 20) << "the refresh's page alone";
         },
         40},
        {"a number typed and not searched for",
         [this](KRMessageListController* screen) {
             // Typed into the field but not sent with the search button. The next page must go out
             // without it.
             typeInto(screen->userSearchBar()->textField(), "13712345678");
             settle();
         },
         47},
        {"a search, then 取消",
         [this](KRMessageListController* screen) {
             screen->userSearchBar()->setText(QStringLiteral("13712345678"));
             tapOn(screen->userSearchBar()->textField());
             settle();
             // Counted anew before each button, since the search and the cancel each cause a list
             // request.
             int asked = int(listBodies().size());
             tapOn(screen->saveButton());
             ASSERT_TRUE(waitForLists(asked + 1));
             ASSERT_TRUE(listBodies().last().contains("search"));
             // The field is tapped again to bring back the keyboard's bar, where the cancel button
             // sits.
             tapOn(screen->userSearchBar()->textField());
             settle();
             asked = int(listBodies().size());
             tapOn(screen->cancelButton());
             ASSERT_TRUE(waitForLists(asked + 1)) << "取消 left the rows narrowed";
             EXPECT_EQ(screen->userSearchBar()->text(), QString());
         },
         40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset starts the counting of requests again, which is why waitForLists(1) in
        // openRecords and waitForLists(2) below hold for each case. The login has to follow it.
        service->reset();
        logInTheCourier();
        // 37 + 10 = 47 records: two full pages and a third with 7.
        sendTexts(10);
        KRMessageListController* screen = openRecords();
        pullPastTheEnd(screen->msgListTable());
        ASSERT_TRUE(waitForLists(2));
        ASSERT_EQ(screen->arrayContent().size(), 40);
        c.between(screen);
        const int asked = int(listBodies().size());
        pullPastTheEnd(screen->msgListTable());
        ASSERT_TRUE(waitForLists(asked + 1));
        // Checked on the request itself: the rows could look right by chance while the search was
        // still being sent.
        EXPECT_FALSE(listBodies().last().contains("search"));
        QStringList listed;
        for (const KRMessageInfo& info : screen->arrayContent()) {
            listed << info.mesId;
        }
        QStringList all;
        // The service's own list serves as the measure, so the ids need not be spelled out here.
        for (const QJsonValue& row :
             service->control("GET", "lists", {{"list", "messages"}, {"userId", 1001}})["rows"]
                 .toArray()) {
            all << row["mesId"].toString();
        }
        ASSERT_EQ(all.size(), 47);
        // Compares ids in order, not just the number of rows, so a skipped page, a doubled one or
        // a changed order fails.
        EXPECT_EQ(listed, all.mid(0, c.listedAfter));
        // Leaves the records screen, so the next case opens a fresh one over the root.
        stack()->popToRootViewController(false);
        settle();
    }
}

TEST_F(MessageRecordsTest, ResendMarksItsOwnRowAfterARefreshMovedTheRows) {
    KRMessageListController* screen = openRecords();
    // Row 7 is the failed 9008.
    ASSERT_EQ(screen->arrayContent().at(7).mesId, QStringLiteral("9008"));
    ASSERT_EQ(screen->arrayContent().at(7).succed, 0);
    // Holds back the answer to the resend, so that the rows can move while it is out.
    service->fault(kResend, QStringLiteral("wait"), {{"count", 1}});
    tapResend(screen, 7);
    ASSERT_TRUE(waitForCode(kResend));
    EXPECT_EQ(bodiesWithCode(kResend).first().value("mesId").toString(), QStringLiteral("9008"));
    // A second tap while the first is out texts the recipient no second time.
    tapResend(screen, 7);
    settle();

    // Four new texts push every row down by four: row 7 is now the failed 9004.
    sendTexts(4);
    pullDown(screen->msgListTable());
    ASSERT_TRUE(waitForLists(2));
    ASSERT_EQ(screen->arrayContent().at(7).mesId, QStringLiteral("9004"));
    // Released after the refresh, so the answer arrives when row 7 already belongs to another
    // message. It has to be matched by id, not by row.
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(krtest::waitUntil([&] { return !messages().isEmpty(); }));
    settle();

    EXPECT_EQ(messages(), QStringList{QStringLiteral("发送成功")});
    EXPECT_EQ(bodiesWithCode(kResend).size(), 1);
    EXPECT_EQ(screen->arrayContent().at(7).succed, 0) << "another message showed as sent";
    // 9004 failed as well and must keep its badge and link, though it now stands where the tap was
    // made.
    KRMsgListTableViewCell* moved = shownRow(screen, 7);
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(moved->lblStatue()->isHidden());
    EXPECT_TRUE(moved->lblMessage()->hasLink());
    // 9008 has moved from row 7 to row 7 + 4 = 11 and is the one shown as sent.
    KRMsgListTableViewCell* resent = shownRow(screen, 11);
    ASSERT_NE(resent, nullptr);
    EXPECT_EQ(resent->mesageInfo().mesId, QStringLiteral("9008"));
    EXPECT_TRUE(resent->lblStatue()->isHidden());
    EXPECT_FALSE(resent->lblMessage()->hasLink());
}

TEST_F(MessageRecordsTest, ResendOfAnUnknownMessageShowsTheRefusal) {
    KRMessageListController* screen = openRecords();
    // Message 77 exists just in this made-up reply. The resend itself is answered by the service,
    // which does not know the id.
    service->fault(
        kMessageList, QStringLiteral("body"),
        {{"count", 1},
         {"body", QJsonObject{{"code", 200},
                              {"msg", ""},
                              {"tNum", 1},
                              {"mesList", QJsonArray{QJsonObject{{"mesId", "77"},
                                                                 {"phone", "13712345678"},
                                                                 {"time", 0},
                                                                 {"message", "到了"},
                                                                 {"succed", 0}}}}}}});
    pullDown(screen->msgListTable());
    ASSERT_TRUE(waitForLists(2));
    tapResend(screen, 0);
    ASSERT_TRUE(waitForCode(kResend));
    ASSERT_TRUE(krtest::waitUntil([&] { return !messages().isEmpty(); }));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("短信不存在")});
    // A refusal leaves the message failed, so it can still be resent.
    EXPECT_EQ(screen->arrayContent().at(0).succed, 0);
}

// Failed messages the service lists without an id: the resend goes out with an empty id, and
// its success marks the row that was tapped, not the first other row without an id.
TEST_F(MessageRecordsTest, ResendOfAMessageWithoutAnIdMarksTheTappedRow) {
    KRMessageListController* screen = openRecords();
    const auto failed = [](const char* phone) {
        return QJsonObject{{"phone", phone}, {"time", 0}, {"message", "到了"}, {"succed", 0}};
    };
    // An id that is present but blank stands beside two that are left out altogether; both kinds
    // must be told apart by row.
    QJsonObject blankId = failed("13700000002");
    blankId.insert("mesId", "");
    service->fault(kMessageList, QStringLiteral("body"),
                   {{"count", 1},
                    {"body", QJsonObject{{"code", 200},
                                         {"msg", ""},
                                         {"tNum", 3},
                                         {"mesList", QJsonArray{failed("13700000001"), blankId,
                                                                failed("13700000003")}}}}});
    pullDown(screen->msgListTable());
    ASSERT_TRUE(waitForLists(2));
    ASSERT_EQ(screen->arrayContent().size(), 3);
    // The success is made up too, since these messages come from the faulted list.
    service->fault(kResend, QStringLiteral("body"),
                   {{"count", 1}, {"body", QJsonObject{{"code", 200}, {"msg", ""}}}});
    // The last of the three is tapped, so a lookup by the empty id would stop at row 0 and mark
    // the wrong message.
    tapResend(screen, 2);
    ASSERT_TRUE(waitForCode(kResend));
    ASSERT_TRUE(krtest::waitUntil([&] { return !messages().isEmpty(); }));
    settle();
    // Compared as a JSON value: the key must be there with an empty text, and a missing key would
    // not be equal.
    EXPECT_EQ(bodiesWithCode(kResend).first().value("mesId"), QJsonValue(""));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("发送成功")});
    const int stillFailed[] = {0, 1};
    for (int row : stillFailed) {
        SCOPED_TRACE(row);
        EXPECT_EQ(screen->arrayContent().at(row).succed, 0);
        KRMsgListTableViewCell* cell = shownRow(screen, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->lblStatue()->isHidden());
        EXPECT_TRUE(cell->lblMessage()->hasLink());
    }
    EXPECT_EQ(screen->arrayContent().at(2).succed, 1);
    KRMsgListTableViewCell* resent = shownRow(screen, 2);
    ASSERT_NE(resent, nullptr);
    EXPECT_EQ(resent->lblPhones()->text(), "13700000003");
    EXPECT_TRUE(resent->lblStatue()->isHidden());
    EXPECT_FALSE(resent->lblMessage()->hasLink());
}

TEST_F(MessageRecordsTest, SearchChecksAndSendsTheNumberWithoutBlanks) {
    KRMessageListController* screen = openRecords();
    struct Case {
        const char* typed;
        QString message;  // empty: the search goes out
    };
    // The second number has eleven digits and is still refused, so the length alone does not make
    // it valid. The third is valid once its blanks are taken out.
    const Case cases[] = {
        {"", QStringLiteral("请输入手机号！")},
        {"12345678901", QStringLiteral("手机号格式有误！")},
        {"137 1234 5678", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        screen->userSearchBar()->setText(QString::fromUtf8(c.typed));
        const int before = int(listBodies().size());
        // The keyboard's bar slides up with the keyboard.
        tapOn(screen->userSearchBar()->textField());
        settle();
        // Counted after the keyboard is up, so just the search button can change it.
        const qint64 sent = requestsSent();
        tapOn(screen->saveButton());
        settle();
        if (c.message.isEmpty()) {
            ASSERT_TRUE(waitForLists(before + 1));
            EXPECT_EQ(listBodies().last().value("search").toString(),
                      QStringLiteral("13712345678"));
            // Five of the seeded messages went to this number, fewer than a full page, so one
            // reply lists them all.
            EXPECT_EQ(screen->arrayContent().size(), 5);
            for (const KRMessageInfo& info : screen->arrayContent()) {
                EXPECT_EQ(info.phone, QStringLiteral("13712345678"));
            }
        } else {
            EXPECT_EQ(messages(), QStringList{c.message});
            // A number that fails the check must cause no request of any kind.
            EXPECT_EQ(requestsSent(), sent);
            EXPECT_EQ(listBodies().size(), before);
        }
        // The next case compares the whole message list, so this one's message has to go.
        clearMessages();
    }
}

// The search holds a phone number: one copied grouped by dashes or with its country code comes
// in as its 11 digits, as the phone pad of the other number fields takes it.
TEST_F(MessageRecordsTest, APastedNumberIsSearchedAsItsElevenDigits) {
    KRMessageListController* screen = openRecords();
    // Both texts are longer than the eleven characters the field takes, so the digits must be
    // picked out before the length is cut. Cutting "137-1234-5678" first would leave
    // "137-1234-56", which has nine digits.
    for (const char* pasted : {"137-1234-5678", "+86 137 1234 5678"}) {
        SCOPED_TRACE(pasted);
        // The paste has to land in an empty field, or the number of the previous round would be in
        // the way.
        screen->userSearchBar()->setText(QString());
        settle();
        tapOn(screen->userSearchBar()->textField());
        settle();
        krtest::texts::paste(QString::fromUtf8(pasted));
        // The field itself must show the eleven digits, before the search button is pressed.
        EXPECT_EQ(screen->userSearchBar()->text(), QStringLiteral("13712345678"));
        const int before = int(listBodies().size());
        tapOn(screen->saveButton());
        settle();
        ASSERT_TRUE(waitForLists(before + 1));
        EXPECT_EQ(listBodies().last().value("search").toString(), QStringLiteral("13712345678"));
        EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    }
}

TEST_F(MessageRecordsTest, SearchFieldTakesElevenCharacters) {
    KRMessageListController* screen = openRecords();
    tapOn(screen->userSearchBar()->textField());
    // Twelve digits are typed, and the last one, the 9, must not be taken.
    typeKeys(QStringLiteral("137123456789"));
    EXPECT_EQ(screen->userSearchBar()->text(), QStringLiteral("13712345678"));
}

}  // namespace messagerecordstest
