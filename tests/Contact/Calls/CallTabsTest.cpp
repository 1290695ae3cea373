/*
 * Drives the records and contacts tabs of the call screen with taps, against the replies of a test
 * service and the people of a vCard file. Choosing the records tab or pulling the list past its
 * end sends a request; its reply reaches the table, which tells its delegate, here a counter that
 * passes the call on to the screen. Tests wait for that count before they look at the rows. The
 * counts are totals since the screen was opened, so every wait names the total so far and not the
 * number of new replies.
 */
#include "CallTest.h"

#include "Base/BaseNavController.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Contact/Calls/KRCallBaseController.h"
#include "Contact/Calls/KRCallContactsCell.h"
#include "Contact/Calls/KRCallContactsTable.h"
#include "Contact/Calls/KRCallNumberView.h"
#include "Contact/Calls/KRCallRecordCell.h"
#include "Contact/Calls/KRCallRecordTable.h"
#include "Contact/Calls/KRWaitingCallController.h"
#include "KrBuildPaths.h"
#include "TestSupport.h"
#include "UiSupport.h"

#include "AddressBook/AddressBook.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/LoadMoreControl.h"
#include "UI/Lists/SectionIndexView.h"
#include "UI/Text/Label.h"
#include "UI/Views/ImageView.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSet>

namespace calltabstest {

using krtest::waitUntil;

// Codes in the bodies of the requests: 3069 asks for a page of call records, 3067 begins a call.
// The tests find requests by them and aim faults at them.
constexpr int kCallRecords = 3069;
constexpr int kBeginCall = 3067;

class CallTabsTest : public krtest::CallTest {
protected:
    void SetUp() override {
        CallTest::SetUp();
        // A fatal failure in the base set-up only leaves that function, so it has to be asked for
        // here.
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logInTheCourier();
    }
    // Needs a screen from openScreen(): only there does the counter see the replies, and without
    // it the wait runs out.
    KRCallRecordTable* openRecords(KRCallBaseController* screen) {
        // Taken before the tap, because the tap itself sends the request that makes the total one
        // higher.
        const int before = int(bodiesWithCode(kCallRecords).size());
        tapOn(screen->tabButton(KRCallBaseController::kRecordsTag));
        KRCallRecordTable* table = screen->callRecordTableView();
        EXPECT_TRUE(waitForReplies(before + 1));
        return table;
    }
    // Replies of the records requests come back through the table's delegate.
    bool waitForReplies(int count) {
        // The request having reached the service is not enough, as its reply may still be under
        // way. The second wait ends when the table has reported it. Failed replies count as well.
        return waitForCode(kCallRecords, count) && waitUntil([&] { return finished_ >= count; });
    }
    KRCallContactsTable* openContacts(KRCallBaseController* screen) {
        tapOn(screen->tabButton(KRCallBaseController::kContactsTag));
        KRCallContactsTable* table = screen->callContactsTableView();
        // Granted, the people come from the book's own thread; refused, nothing comes.
        EXPECT_TRUE(waitUntil([&] {
            // A missing table ends the wait at once. Denied ends it because hasRead() stays false
            // then, and the wait would only run out.
            return !table || table->hasRead() ||
                   abook::authorizationStatus() == abook::AuthorizationStatus::Denied;
        }));
        return table;
    }
    static QStringList contactLines(KRCallContactsTable* table) {
        QStringList lines;
        // Goes by titleChats(), which holds the order of the sections on screen; contentSections()
        // is only looked up by title. A person without a name leaves two blanks in a row, as in "#
        // 13700001111".
        for (const QString& title : table->titleChats()) {
            for (const KRCallContactsList& contact : table->contentSections().value(title)) {
                lines << title + " " + contact.name + " " + contact.phoneNumber;
            }
        }
        return lines;
    }
    // The records tab chosen again, its refresh answered once as the fault says ({"mode", ...});
    // true once that is the count-th reply.
    bool refreshWith(KRCallBaseController* screen, QJsonObject fault, int count) {
        // Limits the fault to one reply, so that a page pulled afterwards comes as usual.
        fault["count"] = 1;
        service->fault(kCallRecords, fault.take("mode").toString(), fault);
        tapOn(screen->tabButton(KRCallBaseController::kRecordsTag));
        return waitForReplies(count);
    }
    // Counts the records tab's replies on their way to the screen.
    KRCallBaseController* openScreen() {
        KRCallBaseController* screen = openCallScreen();
        // Set before the counter becomes the delegate, since the counter forwards to this pointer
        // without checking it.
        counter_.screen = screen;
        screen->callRecordTableView()->setCallDelegate(&counter_);
        return screen;
    }

    // Replies the table has reported so far. It is never set back within a test.
    int finished_ = 0;

private:
    // Stands between the table and the screen. Both calls are passed on, so the screen reacts as
    // if it were still the delegate itself; a method added to the delegate must be forwarded here
    // too.
    class Counter : public QObject, public KRCallRecordTableDelegate {
    public:
        explicit Counter(int* count) : count_(count) {}
        void KRCRTD_didFinishRequestCallRecord() override {
            ++*count_;
            screen->KRCRTD_didFinishRequestCallRecord();
        }
        void didSelectedUser(const KRCallRecordList& record, KRCallRecordTable* table) override {
            screen->didSelectedUser(record, table);
        }
        KRCallBaseController* screen = nullptr;

    private:
        int* count_;
    } counter_{&finished_};
};

TEST_F(CallTabsTest, RecordsComeTwentyAPageUntilAShortPageEndsThem) {
    KRCallBaseController* screen = openScreen();
    KRCallRecordTable* table = openRecords(screen);
    EXPECT_FALSE(screen->navBarView()->hidden());
    // Opening the screen and choosing the tab are recorded as one event each, in that order.
    EXPECT_EQ(events(), (QStringList{"b_showCallPhone", "b_callRecord"}));
    EXPECT_EQ(table->recordDataArray().size(), 20);
    EXPECT_FALSE(table->footerHasNoMoreData());

    pullPastTheEnd(table);
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(pagesAsked(kCallRecords), (QList<int>{1, 2}));
    // The second page brings 7 calls, fewer than a full page of 20, and that ends the list.
    EXPECT_EQ(table->recordDataArray().size(), 27);
    EXPECT_EQ(table->recordDataArray().last().calledPhone, "14789012345");
    EXPECT_TRUE(table->footerHasNoMoreData());

    // Past the end nothing more is asked for.
    const qint64 sent = requestsSent();
    pullPastTheEnd(table);
    EXPECT_EQ(requestsSent(), sent);
    EXPECT_EQ(pagesAsked(kCallRecords), (QList<int>{1, 2}));

    // Coming back to the tab starts again from page 1, and more can be loaded again.
    tapOn(screen->tabButton(KRCallBaseController::kContactsTag));
    tapOn(screen->tabButton(KRCallBaseController::kRecordsTag));
    ASSERT_TRUE(waitForReplies(3));
    EXPECT_EQ(pagesAsked(kCallRecords), (QList<int>{1, 2, 1}));
    // Page 1 replaces the 27 rows; appended to them it would make 47.
    EXPECT_EQ(table->recordDataArray().size(), 20);
    EXPECT_FALSE(table->footerHasNoMoreData());
    EXPECT_EQ(events(),
              (QStringList{"b_showCallPhone", "b_callRecord", "b_contact", "b_callRecord"}));
}

TEST_F(CallTabsTest, RecordRowsShowNameOverNumberAndTheDayOfTheCall) {
    KRCallRecordTable* table = openRecords(openScreen());
    struct Case {
        int row;
        const char* main;
        const char* time;
    };
    // The clock stands at 2026-03-02 09:30.
    const Case cases[] = {
        {0, "王五", "09:12"},       {1, "13622223333", "08:47"}, {2, "赵六", "08:05"},
        {3, "18944445555", "昨天"}, {5, "孙八", "昨天"},         {6, "13877778888", "26/02/28"},
        {7, "周九", "26/02/28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The path is section, then row.
        auto* cell = qobject_cast<KRCallRecordCell*>(table->cellForRowAtIndexPath({0, c.row}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->contantLabel()->text(), QString::fromUtf8(c.main));
        EXPECT_EQ(cell->timeLabel()->text(), QString::fromUtf8(c.time));
        EXPECT_FALSE(cell->headImage()->hidden());
    }
}

// The records tab open half a minute before midnight on 2 March, over calls of that day, of
// the day before and older.
class CallRecordsAtMidnightTest : public CallTabsTest {
protected:
    void SetUp() override {
        // Set before the base set-up, so that the log-in and the screen already live in that
        // evening. Each settling moves the clock by 400 ms, so half a minute is enough to open the
        // tab before midnight.
        clock->setNowMs(krtest::marchMs(2, 23, 59, 30));
        CallTabsTest::SetUp();
    }
};

TEST_F(CallRecordsAtMidnightTest, TheDayOfACallOnScreenFollowsTheDay) {
    KRCallRecordTable* table = openRecords(openScreen());
    struct Case {
        int row;
        const char* evening;
        const char* nextDay;
    };
    // Row 0 is a call of 2 March, row 3 one of 1 March. A day later the first turns from its hour
    // to 昨天 and the second from 昨天 to its date, while row 6 shows a date on both days.
    const Case cases[] = {
        {0, "09:12", "昨天"}, {3, "昨天", "26/03/01"}, {6, "26/02/28", "26/02/28"}};
    // Looks the cell up anew each time, as a reload may put another cell in the row. A missing
    // cell gives a text that matches no case, so the failure names the row instead of crashing.
    const auto shown = [&](const Case& c) {
        auto* cell = qobject_cast<KRCallRecordCell*>(table->cellForRowAtIndexPath({0, c.row}));
        return cell ? cell->timeLabel()->text() : QStringLiteral("(no row)");
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c), QString::fromUtf8(c.evening)) << c.row;
    }
    // Five seconds into 3 March. Nothing is tapped in between, so the labels have to change
    // without the user.
    clock->advanceTo(krtest::marchMs(3, 0, 0, 5));
    settle();
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c), QString::fromUtf8(c.nextDay)) << c.row;
    }
}

TEST_F(CallTabsTest, ATappedRecordIsCalledWithItsNameAndTheEndClearsThePad) {
    KRCallBaseController* screen = openScreen();
    // Leaves digits on the pad, so that the end of the call has something to clear.
    dial(screen, QStringLiteral("1390"));
    KRCallRecordTable* table = openRecords(screen);
    tapRow(table, 0, 0);
    KRWaitingCallController* waiting = waitingScreen();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->phoneNumber(), "13711112222");
    EXPECT_EQ(waiting->name(), "王五");
    EXPECT_EQ(events().last(), "b_callFromCallRecord");
    // Fatal, because first() below must not be called on an empty list.
    ASSERT_TRUE(waitForCode(kBeginCall));
    EXPECT_EQ(bodiesWithCode(kBeginCall).first().value("calledName"), "王五");
    EXPECT_EQ(bodiesWithCode(kBeginCall).first().value("calledPhone"), "13711112222");
    // Calling from a record leaves the pad as it was, with 1390 shown in groups; only the stop
    // button empties it.
    EXPECT_EQ(screen->callNumberView()->phoneNumber()->text(), "139 0");
    tapOn(waiting->stopButton());
    EXPECT_EQ(screen->callNumberView()->phoneNumber()->text(), "");
}

TEST_F(CallTabsTest, ARefreshWithNoRecordsClearsTheOldRowsUnderTheEmptyPage) {
    KRCallBaseController* screen = openScreen();
    KRCallRecordTable* table = openRecords(screen);
    ASSERT_EQ(table->recordDataArray().size(), 20);
    ASSERT_TRUE(TableViewDefaultPage::defaultPageView(table)->hidden());
    // A successful reply with an empty list, which must be told apart from a failed one: that
    // would keep the old rows.
    service->fault(
        kCallRecords, "body",
        {{"count", 1}, {"body", QJsonObject{{"code", 200}, {"msg", ""}, {"data", QJsonArray()}}}});
    tapOn(screen->tabButton(KRCallBaseController::kRecordsTag));
    ASSERT_TRUE(waitForReplies(2));
    ui::View* page = TableViewDefaultPage::defaultPageView(table);
    EXPECT_FALSE(page->hidden());
    // The labels of the empty page are found by tag: 101 is the upper text, and 102 is used for a
    // second one further down.
    EXPECT_EQ(qobject_cast<ui::Label*>(page->viewWithTag(101))->text(), "暂无通话记录");
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    // Checked besides the row count, because cells drawn earlier could stay on screen if the table
    // were not reloaded.
    EXPECT_TRUE(table->visibleCells().isEmpty());
}

// An element of a page that is no dictionary (null, a number, a text, a list, a flag) is no
// call: only the dictionaries become rows. A page still counts by what came.
TEST_F(CallTabsTest, ElementsThatAreNoDictionariesNeverBecomeRows) {
    // Seven elements, two of them dictionaries. Seven is fewer than 20, so this page also ends the
    // list.
    const QJsonArray mixed{QJsonValue::Null,
                           QJsonObject{{"called", "13800001111"}, {"beginCallTime", "1"}},
                           5,
                           "x",
                           QJsonArray{},
                           true,
                           QJsonObject{{"called", "13800002222"}, {"beginCallTime", "2"}}};
    struct Case {
        const char* name;
        QJsonObject fault;
        int rows;
        QStringList phones;  // none: those of the first page as it came without the others
        bool noMore;
    };
    const Case cases[] = {
        {"two calls among others",
         {{"mode", "body"}, {"body", QJsonObject{{"code", 200}, {"msg", ""}, {"data", mixed}}}},
         2,
         {"13800001111", "13800002222"},
         true},
        {"the first page with others around and between",
         {{"mode", "wrong-kinds"}, {"kind", "elements"}},
         20,
         {},
         false},
    };
    KRCallBaseController* screen = openScreen();
    KRCallRecordTable* table = openRecords(screen);
    // A copy, as each refresh replaces the table's own records.
    const QList<KRCallRecordList> firstPage = table->recordDataArray();
    ASSERT_EQ(firstPage.size(), 20);
    // openRecords() has used up the first reply; each refresh waits for one more.
    int asked = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(refreshWith(screen, c.fault, ++asked));
        QStringList phones;
        for (const KRCallRecordList& record : table->recordDataArray()) {
            phones << record.calledPhone;
        }
        QStringList expected = c.phones;
        // No phones given means that the added elements must leave the first page exactly as it
        // was, in the same order.
        if (expected.isEmpty()) {
            for (const KRCallRecordList& record : firstPage) {
                expected << record.calledPhone;
            }
        }
        EXPECT_EQ(phones, expected);
        EXPECT_EQ(table->numberOfRowsInSection(0), c.rows);
        EXPECT_EQ(table->footerHasNoMoreData(), c.noMore);
    }
}

// The next page follows the pages received, not the rows kept: a first page of 20 elements
// of which one is no call makes 19 rows, and the pull still asks for page 2, whose calls
// follow once each; a page padded with other elements is still one page.
TEST_F(CallTabsTest, TheNextPageFollowsThePagesReceivedNotTheRowsKept) {
    // Twenty elements with a null at index 7. The others get different numbers, 3 giving
    // 13900000003, so a call listed twice would show up below.
    QJsonArray holed;
    for (int i = 0; i < 20; ++i) {
        holed.append(i == 7
                         ? QJsonValue(QJsonValue::Null)
                         : QJsonValue(QJsonObject{
                               {"called", QStringLiteral("139000000%1").arg(i, 2, 10, QChar('0'))},
                               {"beginCallTime", "1"}}));
    }
    struct Case {
        const char* name;
        QJsonObject fault;
        int rows;
    };
    const Case cases[] = {
        {"one of 20 elements no call",
         {{"mode", "body"}, {"body", QJsonObject{{"code", 200}, {"msg", ""}, {"data", holed}}}},
         19},
        {"20 calls among 21 others", {{"mode", "wrong-kinds"}, {"kind", "elements"}}, 20},
    };
    KRCallBaseController* screen = openScreen();
    KRCallRecordTable* table = openRecords(screen);
    int asked = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(refreshWith(screen, c.fault, ++asked));
        // Nineteen rows in the first case, yet the footer stays open, because 20 elements came.
        ASSERT_EQ(table->recordDataArray().size(), c.rows);
        ASSERT_FALSE(table->footerHasNoMoreData());
        pullPastTheEnd(table);
        ASSERT_TRUE(waitForReplies(++asked));
        // The last two requests. In the first case asked is 3 here, so mid(1) skips the page 1 of
        // the opening; in the second it is 5 and mid(3) skips three. A page worked out from 19
        // rows, 19 / 20 + 1, would be 1 again.
        EXPECT_EQ(pagesAsked(kCallRecords).mid(asked - 2), (QList<int>{1, 2}));
        QStringList phones;
        for (const KRCallRecordList& record : table->recordDataArray()) {
            phones << record.calledPhone;
        }
        EXPECT_EQ(phones.size(), c.rows + 7) << "page 2 holds the last 7 calls";
        // A set keeps equal numbers once, so it is smaller than the list as soon as one repeats.
        EXPECT_EQ(QSet<QString>(phones.begin(), phones.end()).size(), phones.size())
            << "a call listed twice: " << phones.join(' ').toStdString();
        EXPECT_TRUE(table->footerHasNoMoreData());
    }
}

TEST_F(CallTabsTest, AFailedRecordsRequestChangesNothingShown) {
    KRCallBaseController* screen = openScreen();
    KRCallRecordTable* table = openRecords(screen);
    // One failed reply with a message of its own; the request after it is answered normally.
    service->fault(kCallRecords, "body",
                   {{"count", 1}, {"body", QJsonObject{{"code", 500}, {"msg", "服务繁忙"}}}});
    pullPastTheEnd(table);
    ASSERT_TRUE(waitForReplies(2));
    // The message of the service is kept in quiet and does not appear on screen, where messages()
    // would find it.
    EXPECT_TRUE(quiet.contains("服务繁忙"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(table->recordDataArray().size(), 20);
    // A footer left loading would block the next pull.
    EXPECT_FALSE(table->loadMoreFooter()->isLoading());
    // The footer can be pulled again.
    pullPastTheEnd(table);
    ASSERT_TRUE(waitForReplies(3));
    // The failed page does not count as received, so the second pull asks for page 2 again and not
    // for page 3.
    EXPECT_EQ(pagesAsked(kCallRecords), (QList<int>{1, 2, 2}));
    EXPECT_EQ(table->recordDataArray().size(), 27);
}

TEST_F(CallTabsTest, ContactsAreThoseWhoseFirstNumberIsAMobile) {
    KRCallBaseController* screen = openScreen();
    // The prompt is answered on the book's own thread.
    ASSERT_TRUE(waitUntil([] { return abook::promptCount() > 0; })) << "never asked";
    // Checked before the contacts tab is touched: the prompt belongs to opening the screen.
    EXPECT_EQ(abook::promptCount(), 1) << "asked when the screen opens";
    KRCallContactsTable* table = openContacts(screen);
    ASSERT_TRUE(table->hasRead());
    EXPECT_EQ(events(), (QStringList{"b_showCallPhone", "b_contact"}));
    // Dashes after the third and seventh digit are undone; blanks, a country prefix, a
    // landline first and an empty first number leave a person out.
    EXPECT_EQ(contactLines(table), (QStringList{
                                       "A 阿明 18712345678",
                                       "A Anna 18812345678",
                                       "S SmithKnull 15800003333",
                                       "W 王 15800002222",
                                       "W 王五 15012345678",
                                       "Z 张三 13800138000",
                                       "#  13700001111",
                                       "# _小白 13900005555",
                                       "# [快递柜] 13900006666",
                                       "# 1号客户 13900004444",
                                       "# Ωmega 13900007777",
                                   }));
    // Only titles with people are listed, so sections are numbered without gaps: Z is section 3,
    // which the cell and the tap below rely on.
    EXPECT_EQ(table->titleChats(), (QStringList{"A", "S", "W", "Z", "#"}));
    EXPECT_EQ(table->sectionIndexView()->titles(), table->titleChats());
    EXPECT_TRUE(TableViewDefaultPage::defaultPageView(table)->hidden());

    auto* cell = qobject_cast<KRCallContactsCell*>(table->cellForRowAtIndexPath({3, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->nameLabel()->text(), "张三");
    EXPECT_EQ(cell->phoneLabel()->text(), "13800138000");
    tapRow(table, 3, 0);
    KRWaitingCallController* waiting = waitingScreen();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->phoneNumber(), "13800138000");
    EXPECT_EQ(waiting->name(), "张三");
    EXPECT_EQ(events().last(), "b_callFromContact");
}

TEST_F(CallTabsTest, NoMobileShowsTheEmptyPageAndRefusedAccessShowsNothing) {
    const QString path = QDir(krtest::tempDir()).filePath("landlines.vcf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One person with a landline only: the book is read, but nobody is left to list.
    file.write(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:钱;七;;;\r\nTEL;TYPE=HOME:021-6888-0000\r\n"
        "END:VCARD\r\n");
    // Closed before the book reads it, so that the text is no longer held in the file's buffer.
    file.close();
    // Set before the screen opens, because opening already asks for the address book.
    abook::setSourceFile(path);
    KRCallBaseController* screen = openScreen();
    KRCallContactsTable* table = openContacts(screen);
    ASSERT_TRUE(table->hasRead());
    ui::View* page = TableViewDefaultPage::defaultPageView(table);
    EXPECT_FALSE(page->hidden());
    EXPECT_EQ(qobject_cast<ui::Label*>(page->viewWithTag(101))->text(), "无法获取联系人信息");
    EXPECT_EQ(qobject_cast<ui::Label*>(page->viewWithTag(102))->text(),
              "请在后台设置允许访问通讯录");
    EXPECT_EQ(table->numberOfSections(), 0);

    // The first screen has to go before the book is reset, since the second half needs a new
    // screen that asks again and is refused.
    stack()->popViewController(false);
    settle();
    abook::reset();
    abook::setSourceFile(QStringLiteral(KR_TEST_DATA_DIR "/addressbook/people.vcf"));
    abook::setPromptAnswer(false);
    KRCallContactsTable* refused = openContacts(openScreen());
    EXPECT_FALSE(refused->hasRead());
    // The empty page belongs to a read that found nobody. Without access there was no read, and
    // the table stays blank.
    EXPECT_TRUE(TableViewDefaultPage::defaultPageView(refused)->hidden());
    EXPECT_EQ(refused->numberOfSections(), 0);
}

TEST_F(CallTabsTest, RemoveDashInPhoneNumberUndoesOnlyTheThreeFourFourForm) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The whole text has to be three, four and four digits with dashes between. One digit more at
    // the end, or a dash one place further on, leaves it as it is. Blanks between digits stay too,
    // but a text of blanks alone becomes empty.
    const Case cases[] = {{"138-0013-8000", "13800138000"},
                          {"1380-013-8000", "1380-013-8000"},
                          {"138 0013 8000", "138 0013 8000"},
                          {"138-0013-80001", "138-0013-80001"},
                          {"  ", ""},
                          {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(KRCallContactsTable::removeDashInPhoneNumber(c.in), c.out);
    }
}

}  // namespace calltabstest
