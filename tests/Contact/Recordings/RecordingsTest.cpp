/*
 * Drives the recordings screen by typed keys, taps and swipes against devservice, and checks the
 * rows, the stored list, the cache files and the player events that follow. A search turns the
 * service's reply into rows, a tap downloads a row's file, and a later tap plays it. The finished
 * download goes into the "UserRecordList" default, from which a newly opened screen fills its
 * second list. Downloads run in real time and are waited for, while playback and timeouts move
 * with the test's clock. The defaults, the caches directory and the shared player manager outlive
 * a screen, so tests that run several cases reset what a case leaves there.
 */
#include "../Calls/CallTest.h"
#include "../Texts/TextsDriver.h"

#include "Base/AVAudioPlayerManager.h"
#include "Base/BaseNavController.h"
#include "Contact/Recordings/KRRecordListCell.h"
#include "Contact/Recordings/KRRecordListController.h"
#include "Contact/Recordings/KRRecordListStore.h"
#include "CourierLogin.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UiSupport.h"
#include "WavFixture.h"

#include "Audio/AudioRecord.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "Http/Download.h"
#include "UI/Controls/ProgressView.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Views/ImageView.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <functional>

namespace recordingstest {

using audio::EventKind;
using krtest::CallTest;
using Record = KRRecordListController::Record;

// The request code of the recordings search: the tests count requests by it and attach faults to
// the replies that carry it.
constexpr int kRecordings = 3071;
// devservice's recordings, by number, in the order it lists them.
const QString kPlain = QStringLiteral("13800001111");    // call-a.wav 3 s, call-b.wav 4 s
// Tests reach these by row number, so the order matters: row 2 suggests no file name and row 3 is
// the address without "wav".
const QString kHostile = QStringLiteral("13800002222");  // up, abs, empty, nowav
// Row 0 sends half its bytes and then holds the rest until "recordings/release" is posted, which
// lets a test look at a download midway. Rows 1 and 2 fail.
const QString kFailing = QStringLiteral("13800003333");  // slow, gone (404), cut

// The recordings screen against devservice, courier 13800000000 logged in on the socket.
class RecordingsTest : public CallTest {
protected:
    // A subclass that needs a certain time of day sets the clock before it calls this, so that the
    // login already happens at that time.
    void SetUp() override {
        CallTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logInTheCourier();
    }
    // The order counts: the sound stops first, then held downloads are let go and awaited, and the
    // login data and the base fixture go last, when no download should still be using them.
    void TearDown() override {
        AVAudioPlayerManager::sharedInstance()->stopAllMusic();
        // Whatever is still held reaches its end, so no download outlives the test.
        service->control("POST", "recordings/release");
        // Downloads hang on the application object and not on the screen, so popping the screen
        // does not end them. The list is fetched anew on each look, so no pointer to a deleted
        // download is kept. A failure here is an EXPECT, which lets the rest of the tear-down run.
        EXPECT_TRUE(krtest::waitUntil([] {
            const auto downloads = qApp->findChildren<http::Download*>();
            return std::none_of(downloads.begin(), downloads.end(),
                                [](http::Download* d) { return d->isRunning(); });
        })) << "a download outlived the test";
        KRLocalUserInfoUtils::removeLocalUserInfo();
        CallTest::TearDown();
    }

    // Builds the address the service lists for a recording, so address("a", "call-a.wav") ends in
    // "/recordings/a/call-a.wav". The port is read from the running service. Id and name go in
    // with one arg call, so a "%" sequence in the id is not taken for a place marker.
    QString address(const QString& id, const QString& name) const {
        return QStringLiteral("http://127.0.0.1:%1/recordings/%2/%3")
            .arg(service->port())
            .arg(id, name);
    }
    // Gives the path a file of that name has in the caches, whether or not it exists, so it serves
    // for expected paths as well as for files a test writes or removes itself.
    QString cached(const QString& name) const {
        return QDir(files::cachesDirectory()).filePath(name);
    }
    // Pushes a new screen without animation. The navigation stack decides how long it lives: once
    // popped, the pointer must not be used again, so tests open another screen and take its
    // pointer instead.
    KRRecordListController* open() {
        auto* screen = new KRRecordListController;
        stack()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Searches as a courier would and returns once the reply has been handled. The requests are
    // counted before return is pressed: after two earlier searches, "before" is 2 and the wait is
    // for the third reply, not for one already handled. The field is emptied first so that old
    // digits do not mix with the new ones. A failed ASSERT leaves this helper but not the calling
    // test.
    void search(KRRecordListController* screen, const QString& phone) {
        const int before = int(bodiesWithCode(kRecordings).size());
        if (!messages().isEmpty()) {
            clearMessages();  // a HUD takes the taps while it shows
        }
        if (focus() != screen->phoneTextField()) {
            tapOn(screen->phoneTextField());
        }
        screen->phoneTextField()->setText(QString());
        typeKeys(phone);
        pressReturn();
        ASSERT_TRUE(replyHandled(kRecordings, before + 1));
        settle();
    }
    // Lists the states in row order, so one comparison covers both state and position. The records
    // are read through their pointers at the time of the call: a list taken before a stop or a
    // deletion shows the states that came after it.
    QList<qint64> states(const QList<Record>& list) const {
        QList<qint64> out;
        for (const Record& record : list) {
            out << record->recordStatus;
        }
        return out;
    }
    // Scrolls the row into view first, so that the table has a cell to give for it. The result is
    // null if there is no cell or it is of another class; callers that use it directly rely on the
    // row being there.
    KRRecordListCell* cell(KRRecordListController* screen, int section, int row) {
        ui::TableView* table = screen->recordListTableView();
        table->scrollRectToVisible(table->rectForRowAtIndexPath({section, row}), false);
        settle();
        return qobject_cast<KRRecordListCell*>(table->cellForRowAtIndexPath({section, row}));
    }
    // What a tap does depends on the row's state: a row not downloaded starts its download, one
    // downloading goes back to not downloaded, a downloaded one plays, and a playing one stops.
    // Hence a second tap on the same row undoes the state the first one set.
    void tap(KRRecordListController* screen, int section, int row) {
        tapRow(screen->recordListTableView(), section, row);
        settle();
    }
    // Waits in real time, since downloads come over a real connection that the test's clock does
    // not drive. The answer is fixed before the final settle, which runs even after a failed wait
    // and lets the rows catch up with the record.
    bool waitForState(const Record& record, qint64 state) {
        const bool reached = krtest::waitUntil([&] { return record->recordStatus == state; });
        settle();
        return reached;
    }
    // Downloads row `row` of the search results to its end.
    void download(KRRecordListController* screen, int row) {
        // The row must not be downloaded yet: a tap on a downloaded row would play it, and the
        // wait for Downloaded below would then fail.
        tap(screen, 0, row);
        ASSERT_TRUE(waitForState(screen->searchRecordListArray().at(row), KRRecord::Downloaded));
    }
    // Drags the row left to uncover its delete button, then taps the button. It does not scroll as
    // cell() does, so the row must already be on screen. The swiped index path is checked in
    // between, so that a drag that missed cannot pass for a deletion.
    void swipeDelete(KRRecordListController* screen, int section, int row) {
        ui::TableView* table = screen->recordListTableView();
        // Converting to a null view gives window coordinates, which the drag and the tap on the
        // window need.
        const QRectF rect =
            table->convertRect(table->rectForRowAtIndexPath({section, row}), nullptr);
        krtest::drag(window.get(), QPointF(300, rect.center().y()),
                     QPointF(120, rect.center().y()));
        settle();
        ASSERT_EQ(table->swipedIndexPath(), (ui::IndexPath{section, row}));
        // 20 points in from the row's right edge lies on the button that the swipe uncovered.
        krtest::tap(window.get(), QPointF(rect.right() - 20, rect.center().y()));
        settle();
    }
    // How often the service was asked for a recording's file, by the recording's id, such as 1
    // under "slow". It is empty when no file was requested.
    QJsonObject asked() { return service->control("GET", "recordings").value("asked").toObject(); }
    // An absent key also comes back as an empty array, so a test that must know the key itself is
    // gone asks the defaults directly.
    QJsonArray stored() const { return defaults::value("UserRecordList").toArray(); }
    // An entry in the form the app stores, with date and length as strings too. Both have the same
    // fixed value for any recording, so a length of "1" says nothing about the file's real length.
    static QJsonObject entry(const QString& url, const QString& path, const QString& phone) {
        return {{"recordUrl", url},
                {"recordFilePath", path},
                {"recordPhone", phone},
                {"recordDate", "1772415000000"},
                {"recordTime", "1"}};
    }
    // Leaves out the short sounds and vibrations the app makes on its own, so that tests can
    // compare the complete list of starts, stops and finishes in order. Tests with several cases
    // remember the size beforehand and compare what was added.
    QList<audio::Event> playerEvents() const {
        QList<audio::Event> out;
        for (const audio::Event& event : capture.events()) {
            if (event.kind != EventKind::SoundPlayed && event.kind != EventKind::Vibrated) {
                out << event;
            }
        }
        return out;
    }

    // As a member it exists before SetUp runs and until after TearDown, so playback is recorded
    // for the whole test.
    audio::Capture capture;
};

// Covers the screen before there is a result: the hint, the empty table without a header, and the
// numbers it refuses to send.
TEST_F(RecordingsTest, AnEmptyScreenShowsTheHintAndRefusesBadNumbers) {
    KRRecordListController* screen = open();
    ui::TableView* table = screen->recordListTableView();
    EXPECT_EQ(focus(), screen->phoneTextField());
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_EQ(table->rectForHeaderInSection(0).height(), 0);
    auto* hint = qobject_cast<ui::Label*>(table->viewWithTag(KRRecordListController::kHintTag));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(),
              QStringLiteral("从Tolvena中拨出的电话,都有自动录音\n您可以用于举证,处理客户纠纷"));

    // Twelve digits are typed and the field keeps the first eleven: the final 2 is dropped.
    typeKeys("138000011112");
    EXPECT_EQ(screen->phoneTextField()->text(), QStringLiteral("13800001111"));
    // Set directly, not typed. The number has the right length, so it is the prefix 128 that gets
    // it refused, and the field keeps the focus for a correction.
    screen->phoneTextField()->setText("12800001111");
    const qint64 sent = requestsSent();
    pressReturn();
    settle();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("手机号码格式错误")});
    EXPECT_EQ(focus(), screen->phoneTextField());
    EXPECT_EQ(requestsSent(), sent);
    EXPECT_TRUE(bodiesWithCode(kRecordings).isEmpty());

    // Two empty searches, then one with results: one hint at most, and none over the rows.
    clearMessages();
    search(screen, "13900000000");
    search(screen, "13900000000");
    // viewWithTag() would find a single hint however many there were, so the labels carrying the
    // tag are counted instead. A hint added by each empty search would give 2 here.
    const auto labels = table->findChildren<ui::Label*>();
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                            [](ui::Label* label) {
                                return label->tag() == KRRecordListController::kHintTag;
                            }),
              1);
    search(screen, kPlain);
    EXPECT_EQ(table->viewWithTag(KRRecordListController::kHintTag), nullptr);
    EXPECT_EQ(bodiesWithCode(kRecordings).last().value("phone").toString(), kPlain);
}

// The search holds a phone number: one copied with its country code, or grouped by dashes,
// comes in as its 11 digits and finds that number's recordings.
TEST_F(RecordingsTest, APastedNumberIsSearchedAsItsElevenDigits) {
    KRRecordListController* screen = open();
    for (const char* pasted : {"+86 138 0000 1111", "138-0000-1111"}) {
        SCOPED_TRACE(pasted);
        // The search took the keyboard away.
        if (focus() != screen->phoneTextField()) {
            tapOn(screen->phoneTextField());
        }
        screen->phoneTextField()->setText(QString());
        // The steps of search() are repeated here because search() types its number, while this
        // test needs the text to arrive by a paste.
        const int before = int(bodiesWithCode(kRecordings).size());
        krtest::texts::paste(QString::fromUtf8(pasted));
        EXPECT_EQ(screen->phoneTextField()->text(), kPlain);
        pressReturn();
        ASSERT_TRUE(replyHandled(kRecordings, before + 1));
        settle();
        EXPECT_EQ(bodiesWithCode(kRecordings).last().value("phone").toString(), kPlain);
        EXPECT_EQ(screen->searchRecordListArray().size(), 2);
    }
}

// Checks how the two lists stand together: the search results in section 0 and the stored
// recordings in section 1.
TEST_F(RecordingsTest, SearchShowsRowsInStatesZeroAndTwoAboveTheDownloadedOnes) {
    // No file is written for this entry. A search takes a row's state from the stored entry and
    // not from the disk, so call-b.wav counts as downloaded; a lost file would come to light when
    // the row is tapped.
    defaults::setValue("UserRecordList",
                       QJsonArray{entry(address("b", "call-b.wav"), cached("call-b.wav"), kPlain)});
    KRRecordListController* screen = open();
    ui::TableView* table = screen->recordListTableView();
    ASSERT_EQ(screen->historyRecordListArray().size(), 1);
    EXPECT_EQ(table->viewWithTag(KRRecordListController::kHintTag), nullptr);

    search(screen, kPlain);
    EXPECT_EQ(events(), QStringList{"b_searchCallRecord"});
    EXPECT_EQ(focus(), nullptr) << "the reply takes the keyboard away";
    EXPECT_EQ(states(screen->searchRecordListArray()),
              (QList<qint64>{KRRecord::NotDownloaded, KRRecord::Downloaded}));
    EXPECT_EQ(screen->searchRecordListArray().at(0)->recordPhone, kPlain);
    ASSERT_EQ(table->numberOfSections(), 2);
    QStringList headers;
    for (int section = 0; section < 2; ++section) {
        const auto labels = table->headerViewForSection(section)->findChildren<ui::Label*>();
        headers << (labels.isEmpty() ? QString() : labels.first()->text());
    }
    EXPECT_EQ(headers, (QStringList{QStringLiteral("搜索结果"), QStringLiteral("已下载录音")}));
    EXPECT_EQ(cell(screen, 0, 0)->recordImageView()->image().name(), "call_recorddownload");
    EXPECT_EQ(cell(screen, 0, 1)->recordImageView()->image().name(), "record_play3");
    // The stored entry says "1", so the 4 seconds in the search row come from the service's reply.
    EXPECT_EQ(cell(screen, 0, 1)->recordTimeLabel()->text(), QStringLiteral("4秒"));
}

// The search goes out for one number and the courier changes the field before its answer:
// the recordings found are that number's, in the rows, in a download's stored entry.
TEST_F(RecordingsTest, RecordingsFoundBelongToTheNumberSearched) {
    const struct {
        const char* name;
        QString typedMeanwhile;
    } cases[] = {{"another number", kHostile}, {"the field emptied", QString()}};
    KRRecordListController* screen = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = int(bodiesWithCode(kRecordings).size());
        // Holds back one reply, which gives the test time to change the field between the request
        // and its answer.
        service->fault(kRecordings, "wait", {{"count", 1}});
        if (focus() != screen->phoneTextField()) {
            tapOn(screen->phoneTextField());
        }
        screen->phoneTextField()->setText(QString());
        typeKeys(kPlain);
        pressReturn();
        // The request must have reached the service before the field changes; otherwise the search
        // might go out with the later text and the test would show nothing.
        ASSERT_TRUE(waitForCode(kRecordings, before + 1));
        screen->phoneTextField()->setText(QString());
        typeKeys(c.typedMeanwhile);
        // The result is the number of replies let go: 1 confirms that this search's reply was
        // still held while the field changed.
        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(replyHandled(kRecordings, before + 1));
        settle();

        ASSERT_EQ(screen->searchRecordListArray().size(), 2);
        for (const Record& record : screen->searchRecordListArray()) {
            EXPECT_EQ(record->recordPhone, kPlain);
        }
        EXPECT_TRUE(cell(screen, 0, 1)->recordPhoneLabel()->text().startsWith(kPlain + "   "))
            << cell(screen, 0, 1)->recordPhoneLabel()->text().toStdString();
        EXPECT_EQ(screen->phoneTextField()->text(), c.typedMeanwhile) << "the typing stays";
    }
    // The last case left the field empty, so the number stored with this download can come from
    // the record alone.
    download(screen, 0);
    ASSERT_FALSE(stored().isEmpty());
    EXPECT_EQ(stored().first()["recordPhone"].toString(), kPlain);
}

// An element of the found list that is no dictionary (null, a number, a text, a list, a
// flag) is no recording: only the dictionaries become rows, and a list of nothing else
// finds nothing.
TEST_F(RecordingsTest, ElementsThatAreNoDictionariesAreNoRecordings) {
    // "fault" holds the service's fault mode along with that mode's parameters, "urls" the
    // recordings that must be left as rows, and "shown" the messages expected.
    struct Case {
        const char* name;
        QJsonObject fault;
        QStringList urls;
        QStringList shown;
    };
    const Case cases[] = {
        {"the recordings with others around and between",
         {{"mode", "wrong-kinds"}, {"kind", "elements"}},
         {address("a", "call-a.wav"), address("b", "call-b.wav")},
         {}},
        {"nothing but others",
         {{"mode", "body"},
          {"body",
           QJsonObject{{"code", 200},
                       {"msg", ""},
                       {"data", QJsonArray{QJsonValue::Null, 5, "x", QJsonArray{}, true}}}}},
         {},
         {QStringLiteral("暂无录音记录")}},
    };
    KRRecordListController* screen = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Works on a copy, since the cases are const: "mode" is taken out to be passed on its own,
        // and a count of 1 limits the fault to the search that follows.
        QJsonObject extra = c.fault;
        extra["count"] = 1;
        service->fault(kRecordings, extra.take("mode").toString(), extra);
        // The search clears earlier messages before it asks, so the message checked below belongs
        // to this case.
        search(screen, kPlain);
        QStringList urls;
        for (const Record& record : screen->searchRecordListArray()) {
            urls << record->recordUrl;
        }
        EXPECT_EQ(urls, c.urls);
        EXPECT_EQ(screen->recordListTableView()->numberOfRowsInSection(0), c.urls.size());
        EXPECT_EQ(messages(), c.shown);
    }
}

// Follows one download from the tap through the halfway mark to the stored entry. An older entry
// is put in first, to show that the new one goes in front of it.
TEST_F(RecordingsTest, ADownloadShowsItsProgressAndIsStoredFirst) {
    const QJsonObject older = entry(address("b", "call-b.wav"), cached("call-b.wav"), kPlain);
    defaults::setValue("UserRecordList", QJsonArray{older});
    KRRecordListController* screen = open();
    search(screen, kFailing);
    const Record slow = screen->searchRecordListArray().at(0);

    tap(screen, 0, 0);
    EXPECT_EQ(slow->recordStatus, KRRecord::Downloading);
    EXPECT_TRUE(events().contains("b_clickDownloadRecord"));
    // The slow file's first half comes, the rest waits.
    ASSERT_TRUE(krtest::waitUntil([&] { return slow->recordDownloadProgress > 0.4; }));
    // At half of the file the progress bar takes the place of the picture. The tolerance of 0.01
    // leaves room for the exact byte at which the first part ends.
    settle();
    KRRecordListCell* row = cell(screen, 0, 0);
    EXPECT_FALSE(row->recordProgress()->isHidden());
    EXPECT_TRUE(row->recordImageView()->isHidden());
    EXPECT_NEAR(row->recordProgress()->progress(), 0.5, 0.01);

    service->control("POST", "recordings/release");
    ASSERT_TRUE(waitForState(slow, KRRecord::Downloaded));
    // The whole array is compared, so an extra, missing or misplaced entry fails too. The date is
    // taken from the record because its value is the service's; the check after it makes sure that
    // two empty dates do not pass as equal.
    EXPECT_EQ(stored(), (QJsonArray{QJsonObject{{"recordUrl", address("slow", "slow.wav")},
                                                {"recordFilePath", cached("slow.wav")},
                                                {"recordPhone", kFailing},
                                                {"recordDate", slow->recordDate},
                                                {"recordTime", "1"}},
                                    older}));
    EXPECT_FALSE(slow->recordDate.isEmpty());
    // The 44-byte WAV header plus 14400 bytes of sound make 14444. A file left at its first half
    // would have about 7222.
    EXPECT_EQ(QFileInfo(cached("slow.wav")).size(), 44 + 2 * 7200);
    EXPECT_EQ(cell(screen, 0, 0)->recordImageView()->image().name(), "record_play3");
    EXPECT_EQ(screen->historyRecordListArray().size(), 1) << "shown from the next opening on";
}

// Goes through the ways a playback ends here: reaching the end gives PlayerFinished, while a
// second tap or a new search gives PlayerStopped. The record returns to Downloaded after each of
// them.
TEST_F(RecordingsTest, PlaysToTheEndAndStopsByTapAndBySearch) {
    KRRecordListController* screen = open();
    search(screen, kPlain);
    download(screen, 0);
    const Record a = screen->searchRecordListArray().at(0);
    const QString file = cached("call-a.wav");

    tap(screen, 0, 0);
    EXPECT_EQ(a->recordStatus, KRRecord::Playing);
    EXPECT_TRUE(cell(screen, 0, 0)->recordImageView()->isAnimating());
    // call-a.wav lasts 3 s, so this step on the clock takes it exactly to its end.
    clock->advance(3000);
    settle();
    EXPECT_EQ(a->recordStatus, KRRecord::Downloaded);
    EXPECT_EQ(screen->currentPlayingRecord(), nullptr);
    EXPECT_FALSE(cell(screen, 0, 0)->recordImageView()->isAnimating());
    EXPECT_EQ(cell(screen, 0, 0)->recordImageView()->image().name(), "record_play3");

    tap(screen, 0, 0);
    tap(screen, 0, 0);
    EXPECT_EQ(a->recordStatus, KRRecord::Downloaded);
    tap(screen, 0, 0);
    search(screen, kPlain);
    // "a" belongs to the list from before the second search. The search replaces the rows, yet it
    // must also put the record that was playing back to Downloaded.
    EXPECT_EQ(a->recordStatus, KRRecord::Downloaded);
    EXPECT_EQ(playerEvents(), (QList<audio::Event>{{EventKind::PlayerStarted, file},
                                                   {EventKind::PlayerFinished, file},
                                                   {EventKind::PlayerStarted, file},
                                                   {EventKind::PlayerStopped, file},
                                                   {EventKind::PlayerStarted, file},
                                                   {EventKind::PlayerStopped, file}}));
}

// The address "…/nowav/stream" has no "wav" to make a player key of.
TEST_F(RecordingsTest, ARecordingIsStoppedByTheKeyItWasStartedWith) {
    KRRecordListController* screen = open();
    search(screen, kHostile);
    ASSERT_EQ(screen->searchRecordListArray().at(3)->recordUrl, address("nowav", "stream"));
    download(screen, 3);
    const QString file = cached("call-nowav.wav");

    // Start, stop and start again; the search that follows has to stop the second playback.
    tap(screen, 0, 3);
    tap(screen, 0, 3);
    tap(screen, 0, 3);
    search(screen, kHostile);
    // Moves the clock on after the last stop. A player that the stop had failed to find would
    // still be running, and its end would add an event to the list.
    clock->advance(5000);
    EXPECT_EQ(playerEvents(), (QList<audio::Event>{{EventKind::PlayerStarted, file},
                                                   {EventKind::PlayerStopped, file},
                                                   {EventKind::PlayerStarted, file},
                                                   {EventKind::PlayerStopped, file}}))
        << "nothing plays on";
}

// The play event is counted when a recording starts while another one plays, so the first playback
// on a screen adds nothing to the count.
TEST_F(RecordingsTest, ASecondRecordingStopsTheFirstAndCountsItsEvent) {
    KRRecordListController* screen = open();
    search(screen, kPlain);
    download(screen, 0);
    download(screen, 1);
    const QList<Record> found = screen->searchRecordListArray();
    tap(screen, 0, 0);
    EXPECT_FALSE(events().contains("b_playRecord")) << "nothing played before";
    tap(screen, 0, 1);
    EXPECT_EQ(states(found), (QList<qint64>{KRRecord::Downloaded, KRRecord::Playing}));
    EXPECT_FALSE(cell(screen, 0, 0)->recordImageView()->isAnimating());
    EXPECT_EQ(events().count("b_playRecord"), 1);
    EXPECT_EQ(playerEvents().at(1), (audio::Event{EventKind::PlayerStopped, cached("call-a.wav")}));

    // The event goes by the section tapped: the downloaded list alone on a new screen fills
    // section 0; under a search it is section 1.
    stack()->popViewController(false);
    settle();
    KRRecordListController* again = open();
    ASSERT_EQ(again->historyRecordListArray().size(), 2);
    // Nothing plays on the new screen yet, so this tap adds no event. The next one does, which
    // takes the total from 1 to 2.
    tap(again, 0, 0);
    tap(again, 0, 1);
    EXPECT_EQ(states(again->historyRecordListArray()),
              (QList<qint64>{KRRecord::Downloaded, KRRecord::Playing}));
    EXPECT_EQ(events().count("b_playRecord"), 2);
    EXPECT_EQ(events().count("b_historyPlayRecord"), 0);

    search(again, kPlain);  // stops the playing one
    ASSERT_EQ(again->searchRecordListArray().size(), 2);
    struct Step {
        int section, row;
        qint64 plays, historyPlays;  // counted so far
    };
    // The totals run on from the 2 counted so far. The first step follows a stop and adds nothing:
    // 2 and 0. Then section 1 raises the history count to 1, section 0 the search count to 3, and
    // section 1 the history count to 2.
    const Step steps[] = {{1, 0, 2, 0}, {1, 1, 2, 1}, {0, 0, 3, 1}, {1, 0, 3, 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(
            QStringLiteral("section %1 row %2").arg(step.section).arg(step.row).toStdString());
        tap(again, step.section, step.row);
        EXPECT_EQ(events().count("b_playRecord"), step.plays);
        EXPECT_EQ(events().count("b_historyPlayRecord"), step.historyPlays);
    }
}

// The recordings screen open half a minute before midnight on 2 March over two downloaded
// recordings, one of that day and one of the day before.
class RecordingsAtMidnightTest : public RecordingsTest {
protected:
    // The time is set first, so that the login and the screen already live at 23:59:30 and the
    // test has 30 s to go until midnight.
    void SetUp() override {
        clock->setNowMs(krtest::marchMs(2, 23, 59, 30));
        RecordingsTest::SetUp();
    }
};

TEST_F(RecordingsAtMidnightTest, TheDayOfARecordingOnScreenFollowsTheDay) {
    // Both recordings are from 18:05, the first from 2 March and the second from 1 March, so that
    // the day alone makes their lines differ.
    QJsonArray entries;
    for (const int day : {2, 1}) {
        QJsonObject recording = entry(address("a", "call-a.wav"), cached("call-a.wav"), kPlain);
        recording["recordDate"] = QString::number(krtest::marchMs(day, 18, 5));
        entries.append(recording);
    }
    defaults::setValue("UserRecordList", entries);
    KRRecordListController* screen = open();
    // A missing cell becomes the text "(no row)", so the comparison fails with a readable line and
    // no null pointer is used.
    const auto shown = [&] {
        QStringList lines;
        for (int row = 0; row < 2; ++row) {
            KRRecordListCell* shown = cell(screen, 0, row);
            lines << (shown ? shown->recordPhoneLabel()->attributedText().text : "(no row)");
        }
        return lines;
    };
    EXPECT_EQ(shown(), (QStringList{kPlain + "   18:05", kPlain + "   昨天"}));
    // 35 s later it is 3 March. The recording of the 2nd turns from its time into 昨天, and the one
    // of the 1st from 昨天 into a date, with no search and no new screen in between.
    clock->advanceTo(krtest::marchMs(3, 0, 0, 5));
    settle();
    EXPECT_EQ(shown(), (QStringList{kPlain + "   昨天", kPlain + "   26/03/01"}));
}

// Follows two downloads through a reload from disk and then deletes both entries, watching what
// the deletion changes: the playback, the twin rows in the search results, the stored list and the
// sections.
TEST_F(RecordingsTest, DeletingAnEntryKeepsItsFileAndTheListSurvivesARestart) {
    KRRecordListController* screen = open();
    search(screen, kPlain);
    download(screen, 0);
    download(screen, 1);

    // A new launch reads the list back from disk.
    stack()->popViewController(false);
    settle();
    defaults::reload();
    screen = open();
    ASSERT_EQ(screen->historyRecordListArray().size(), 2);
    // The recording downloaded last stands first, so b is at 0 and a at 1, the reverse of the
    // search results. The rows tapped and swiped below depend on this.
    EXPECT_EQ(screen->historyRecordListArray().at(0)->recordUrl, address("b", "call-b.wav"));
    EXPECT_EQ(screen->historyRecordListArray().at(0)->recordPhone, kPlain);
    search(screen, kPlain);
    const QList<Record> found = screen->searchRecordListArray();
    EXPECT_EQ(states(found), (QList<qint64>{KRRecord::Downloaded, KRRecord::Downloaded}));

    // Deleting the entry that plays stops it.
    tap(screen, 1, 1);
    // Compares pointers: the playing record is the one in the downloaded list, not its twin among
    // the search results.
    ASSERT_EQ(screen->currentPlayingRecord(), screen->historyRecordListArray().at(1));
    swipeDelete(screen, 1, 1);
    EXPECT_EQ(screen->currentPlayingRecord(), nullptr);
    EXPECT_EQ(playerEvents().last(),
              (audio::Event{EventKind::PlayerStopped, cached("call-a.wav")}));
    // The deletion also reaches the search row of the same recording: a can be downloaded again,
    // while b keeps its state.
    EXPECT_EQ(states(found), (QList<qint64>{KRRecord::NotDownloaded, KRRecord::Downloaded}));
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(screen->recordListTableView()->numberOfRowsInSection(1), 1);

    swipeDelete(screen, 1, 0);
    EXPECT_FALSE(defaults::value("UserRecordList").isArray()) << "the key goes with the last entry";
    EXPECT_EQ(screen->recordListTableView()->numberOfSections(), 1);
    EXPECT_EQ(states(found), (QList<qint64>{KRRecord::NotDownloaded, KRRecord::NotDownloaded}));
    EXPECT_EQ(events().count("b_deleteRecord"), 2);
    // Deleting an entry leaves the file in the caches, so its name stays taken: a repeated
    // download then goes to a name such as call-a-2.wav.
    EXPECT_TRUE(QFile::exists(cached("call-a.wav")));
    EXPECT_TRUE(QFile::exists(cached("call-b.wav")));
}

// A recording shows twice once searched: under "搜索结果" and under "已下载录音". Deleting its
// downloaded entry stops it whichever of its rows plays; its search row then downloads it
// again with one tap and plays the new file.
TEST_F(RecordingsTest, DeletingAnEntryStopsItsRecordingWhicheverRowPlays) {
    const struct {
        const char* name;
        int playingSection;
        int row;  // of the recording under "搜索结果"
        const char* file;
        const char* again;  // the file it is downloaded into again
        int ms;
    } cases[] = {{"its row under 搜索结果", 0, 0, "call-a.wav", "call-a-2.wav", 3000},
                 {"its own row", 1, 1, "call-b.wav", "call-b-2.wav", 4000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the entries of the case before, though not its files. The cases use different
        // recordings, so files left by the first do not change the numbered name expected in the
        // second.
        defaults::remove("UserRecordList");
        KRRecordListController* screen = open();
        search(screen, kPlain);
        download(screen, c.row);
        // A download joins the downloaded list when a screen is next opened, so the screen is left
        // and opened again to have the recording in both sections.
        stack()->popViewController(false);
        settle();
        screen = open();
        search(screen, kPlain);
        const Record found = screen->searchRecordListArray().at(c.row);
        ASSERT_EQ(found->recordStatus, KRRecord::Downloaded);
        ASSERT_EQ(screen->historyRecordListArray().size(), 1);

        // The first case plays the row in the search results, the second the lone row of the
        // downloaded list. The same entry is deleted afterwards in either case.
        tap(screen, c.playingSection, c.playingSection == 0 ? c.row : 0);
        ASSERT_NE(screen->currentPlayingRecord(), nullptr);
        const qsizetype before = playerEvents().size();
        swipeDelete(screen, 1, 0);
        EXPECT_EQ(playerEvents().mid(before),
                  (QList<audio::Event>{{EventKind::PlayerStopped, cached(c.file)}}));
        EXPECT_EQ(screen->currentPlayingRecord(), nullptr);
        EXPECT_EQ(found->recordStatus, KRRecord::NotDownloaded);
        KRRecordListCell* row = cell(screen, 0, c.row);
        EXPECT_FALSE(row->recordImageView()->isAnimating());
        EXPECT_EQ(row->recordImageView()->image().name(), "call_recorddownload");
        // One second past the recording's full length: a player still running would have finished
        // by now and added a second event.
        clock->advance(c.ms + 1000);
        settle();
        EXPECT_EQ(playerEvents().size(), before + 1) << "nothing plays on, nor ends later";

        // Downloaded again into a file of its own, and played from there to its end.
        download(screen, c.row);
        // The first file is still there, so the new download gets the name with "-2", and the
        // store must now name that file for the address.
        EXPECT_EQ(KRRecordListStore::filePathOf(found->recordUrl), cached(c.again));
        tap(screen, 0, c.row);
        EXPECT_EQ(found->recordStatus, KRRecord::Playing);
        EXPECT_TRUE(cell(screen, 0, c.row)->recordImageView()->isAnimating());
        clock->advance(c.ms);
        settle();
        EXPECT_EQ(found->recordStatus, KRRecord::Downloaded);
        EXPECT_EQ(playerEvents().mid(before + 1),
                  (QList<audio::Event>{{EventKind::PlayerStarted, cached(c.again)},
                                       {EventKind::PlayerFinished, cached(c.again)}}));
        stack()->popViewController(false);
        settle();
    }
}

// A recording downloaded again takes the place of its entry: "已下载录音" lists it once, in
// front, and a first file that the entry no longer names goes with it: one file a recording.
TEST_F(RecordingsTest, ARecordingDownloadedAgainIsListedOnce) {
    const struct {
        const char* name;
        const char* second;  // the file of the second download
        bool firstKept;
    } cases[] = {{"into another file", "call-a-2.wav", false},
                 {"into the same file", "call-a.wav", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults::remove("UserRecordList");
        QDir().mkpath(files::cachesDirectory());
        // Empty files are enough, because the test looks at whether they exist and never plays
        // them. They are made anew for each case, as the first one ends with call-a.wav removed.
        for (const char* name : {"call-a.wav", "call-a-2.wav", "call-b.wav"}) {
            QFile file(cached(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const KRRecord a =
            KRRecord::fromDictionary(entry(address("a", "call-a.wav"), QString(), kPlain));
        const KRRecord b =
            KRRecord::fromDictionary(entry(address("b", "call-b.wav"), QString(), kPlain));
        // Saves a, then b, then a again. Without the replacement there would be three entries;
        // instead a moves back to the front with its new path and b follows.
        KRRecordListController::saveRecordListWithRecord(a, cached("call-a.wav"));
        KRRecordListController::saveRecordListWithRecord(b, cached("call-b.wav"));
        KRRecordListController::saveRecordListWithRecord(a, cached(c.second));
        EXPECT_EQ(stored(),
                  (QJsonArray{entry(address("a", "call-a.wav"), cached(c.second), kPlain),
                              entry(address("b", "call-b.wav"), cached("call-b.wav"), kPlain)}));
        // The earlier file goes when the entry names another one. When both downloads use the same
        // path, removing the "earlier" file would delete the new one, so it must stay.
        EXPECT_EQ(QFile::exists(cached("call-a.wav")), c.firstKept);
        EXPECT_TRUE(QFile::exists(cached(c.second)));

        KRRecordListController* screen = open();
        QStringList listed;
        for (const Record& record : screen->historyRecordListArray()) {
            listed << record->recordFilePath;
        }
        EXPECT_EQ(listed, (QStringList{cached(c.second), cached("call-b.wav")}));
        stack()->popViewController(false);
        settle();
    }
}

// A recording file the list lets go of takes its player with it: a file written later under
// its name (another courier's recording, the same one downloaded once more) plays from its
// start for its own length, not on from where the old one was stopped to the old one's end.
TEST_F(RecordingsTest, AFileLetGoTakesItsPlayerAlong) {
    const struct {
        const char* name;
        std::function<void(const KRRecord&)> letGo;
    } cases[] = {
        {"every file, at another courier's login",
         [](const KRRecord&) { KRRecordListStore::removeAll(); }},
        {"the earlier file of a recording downloaded again",
         [this](const KRRecord& a) {
             // The second file has to differ in name from the first: saving under the new path is
             // what makes the list let go of call-a.wav.
             krtest::writeWav(cached("call-a-2.wav"), 3000);
             KRRecordListStore::save(a, cached("call-a-2.wav"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AVAudioPlayerManager* manager = AVAudioPlayerManager::sharedInstance();
        const KRRecord a =
            KRRecord::fromDictionary(entry(address("a", "call-a.wav"), QString(), kPlain));
        krtest::writeWav(cached("call-a.wav"), 3000);
        KRRecordListStore::save(a, cached("call-a.wav"));
        // The manager starts a player by the file's full path but stops it by the bare file name.
        // Stopping after 2 s leaves a player standing in the middle of a 3 s file.
        ASSERT_NE(manager->playingMusic(cached("call-a.wav")), nullptr);
        clock->advance(2000);
        manager->stopMusic("call-a.wav");

        c.letGo(a);
        ASSERT_FALSE(QFile::exists(cached("call-a.wav")));
        // The same name now holds 4 s of sound. A player kept from before would go on at 2 s and
        // end at 3 s, so a time of 0 and a duration of 4 prove that it is a new one.
        krtest::writeWav(cached("call-a.wav"), 4000);
        const audio::Player* player = manager->playingMusic(cached("call-a.wav"));
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->currentTime(), 0);
        EXPECT_EQ(player->duration(), 4);
        manager->stopMusic("call-a.wav");
        // Removes the entries and files of this case, so that the next one starts with both names
        // free.
        KRRecordListStore::removeAll();
    }
}

// Downloads recordings whose suggested names are awkward, and checks the names they end up with
// against the complete contents of the caches.
TEST_F(RecordingsTest, HostileSuggestedNamesStayUnderCachesAndReplaceNothing) {
    KRRecordListController* screen = open();
    search(screen, kHostile);
    for (int row = 0; row < 4; ++row) {
        download(screen, row);
    }
    // A recording with no suggested name is filed under the MD5 of its address as hex digits plus
    // ".wav", so the name follows from the address alone.
    const QString hashed =
        QCryptographicHash::hash(address("empty", "empty.wav").toUtf8(), QCryptographicHash::Md5)
            .toHex() +
        ".wav";
    QStringList paths;
    for (const Record& record : screen->searchRecordListArray()) {
        paths << KRRecordListStore::filePathOf(record->recordUrl);
    }
    // The first two downloads both come down to x.wav. The second is numbered x-2.wav, so the
    // first file is not overwritten.
    EXPECT_EQ(paths, (QStringList{cached("x.wav"), cached("x-2.wav"), cached(hashed),
                                  cached("call-nowav.wav")}));
    // Hidden files are listed too, since a name starting with a dot or a leftover partial file
    // would otherwise go unseen.
    QStringList names = QDir(files::cachesDirectory()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    QStringList expected{"call-nowav.wav", hashed, "x-2.wav", "x.wav"};
    expected.sort();
    EXPECT_EQ(names, expected);
    // The listing above covers the caches directory alone, so this place outside it is looked at
    // separately.
    EXPECT_FALSE(QFile::exists(QDir(files::dataRoot()).filePath("Library/x.wav")));
}

TEST_F(RecordingsTest, FailedDownloadsShowTheErrorAndKeepTheBarUntilTapped) {
    KRRecordListController* screen = open();
    search(screen, kFailing);
    const QList<Record> found = screen->searchRecordListArray();
    for (int row : {1, 2}) {  // 404, then a body cut off halfway
        SCOPED_TRACE(row);
        clearMessages();
        tap(screen, 0, row);
        ASSERT_TRUE(krtest::waitUntil([&] { return !messages().isEmpty(); }));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("网络错误")});
        // A failed download leaves the record at Downloading, so its bar stays after the message.
        // The next tap resets the row, and a further one could start the download afresh.
        EXPECT_EQ(found.at(row)->recordStatus, KRRecord::Downloading);
        clearMessages();
        tap(screen, 0, row);
        EXPECT_EQ(found.at(row)->recordStatus, KRRecord::NotDownloaded);
    }
    EXPECT_TRUE(stored().isEmpty());
    // Neither failure may leave a part of a file behind, under a hidden name either.
    EXPECT_TRUE(QDir(files::cachesDirectory()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A download that stalls ends after a minute on the clock.
    clearMessages();
    tap(screen, 0, 0);
    ASSERT_TRUE(krtest::waitUntil([&] { return found.at(0)->recordDownloadProgress > 0.4; }));
    // Stops one millisecond short of the limit, where nothing may be shown yet; the last
    // millisecond then brings the timeout message. This pins the limit exactly.
    clock->advance(KRRecordListController::kDownloadTimeoutMs - 1);
    EXPECT_TRUE(messages().isEmpty());
    clock->advance(1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("请求超时")});
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(RecordingsTest, OnlyHttpAndHttpsAddressesAreFetched) {
    KRRecordListController* screen = open();
    const QJsonArray data{
        QJsonObject{{"recUrl", "file:///etc/hostname"}, {"beginCallTime", "1"}, {"recTime", "1"}},
        QJsonObject{{"recUrl", "ftp://127.0.0.1/a.wav"}, {"beginCallTime", "1"}, {"recTime", "1"}},
    };
    // Replaces the body of one reply, so the search itself succeeds and lists two rows whose
    // addresses use other schemes. The refusal therefore comes at the tap, not at the search.
    service->fault(
        kRecordings, "body",
        {{"count", 1}, {"body", QJsonObject{{"code", 200}, {"msg", ""}, {"data", data}}}});
    search(screen, kPlain);
    for (int row = 0; row < 2; ++row) {
        clearMessages();
        tap(screen, 0, row);
        ASSERT_TRUE(krtest::waitUntil([&] { return !messages().isEmpty(); }));
        EXPECT_EQ(messages(), QStringList{QStringLiteral("网络错误")});
    }
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(QDir(files::cachesDirectory()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(asked().isEmpty()) << "nothing reached the service";
}

// A second tap changes the state the row shows but does not end the transfer underneath. Another
// tap therefore joins the running download and does not ask the service again.
TEST_F(RecordingsTest, ATapOnARowStillDownloadingStartsNoSecondDownload) {
    KRRecordListController* screen = open();
    search(screen, kFailing);
    const Record slow = screen->searchRecordListArray().at(0);
    tap(screen, 0, 0);
    ASSERT_TRUE(krtest::waitUntil([&] { return slow->recordDownloadProgress > 0.4; }));
    tap(screen, 0, 0);
    EXPECT_EQ(slow->recordStatus, KRRecord::NotDownloaded);
    tap(screen, 0, 0);
    EXPECT_EQ(slow->recordStatus, KRRecord::Downloading);

    // The same on a screen opened again while the download runs.
    stack()->popViewController(false);
    settle();
    screen = open();
    search(screen, kFailing);
    const Record again = screen->searchRecordListArray().at(0);
    tap(screen, 0, 0);
    EXPECT_EQ(again->recordStatus, KRRecord::Downloading);

    service->control("POST", "recordings/release");
    // Waits on the record of the second screen: the download was started from the first, and its
    // end must still reach the row that shows now.
    ASSERT_TRUE(waitForState(again, KRRecord::Downloaded));
    // Four taps over two screens came to one request, one entry, one counted event and one file. A
    // second transfer would show up as a count of 2 or as another file beside slow.wav.
    EXPECT_EQ(asked().value("slow").toInt(), 1);
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(events().count("b_clickDownloadRecord"), 1);
    EXPECT_EQ(QDir(files::cachesDirectory()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"slow.wav"});
}

// A downloaded recording whose file the phone no longer has (its caches cleared) or that no
// longer plays: a tap on ▶ says so and offers 下载 again, and the recording downloaded once
// more plays. From the search results and from "已下载录音", the file lost while the screen
// shows or between two visits.
TEST_F(RecordingsTest, ARecordingWhoseFileIsLostSaysSoAndIsDownloadedAgain) {
    const QString lostText = QStringLiteral("录音文件无法播放，请重新下载");
    const QString file = cached("call-a.wav");
    const struct {
        const char* name;
        bool damaged;        // the file is there but is no sound; else it has gone
        bool betweenVisits;  // lost while no screen shows, ▶ tapped under "已下载录音"
    } cases[] = {{"gone, on the screen", false, false},
                 {"damaged, on the screen", true, false},
                 {"gone between visits", false, true},
                 {"damaged between visits", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one file name, so both the entries and the files of the case before must
        // go, or the download would be filed under another name.
        defaults::remove("UserRecordList");
        KRRecordListStore::removeAll();
        clearMessages();
        KRRecordListController* screen = open();
        search(screen, kPlain);
        download(screen, 0);
        // Played and stopped: the player of the file is kept.
        tap(screen, 0, 0);
        tap(screen, 0, 0);
        if (c.betweenVisits) {
            stack()->popViewController(false);
            settle();
        }
        if (c.damaged) {
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The file exists and starts with the letters of a WAV header, so neither a check for
            // existence nor one of the first bytes would find the damage.
            damaged.write("RIFF, but no sound at all");
        } else {
            ASSERT_TRUE(QFile::remove(file));
        }
        if (c.betweenVisits) {
            screen = open();
            ASSERT_EQ(screen->historyRecordListArray().size(), 1);
        }
        // Row 0 of section 0 either way: with no search, "已下载录音" comes first.
        const int section = 0;
        const Record a = c.betweenVisits ? screen->historyRecordListArray().at(0)
                                         : screen->searchRecordListArray().at(0);
        // The row still offers playing at this point: the loss is noticed at the tap, not when the
        // file goes or the screen opens.
        ASSERT_EQ(cell(screen, section, 0)->recordImageView()->image().name(), "record_play3");
        const qsizetype before = playerEvents().size();
        tap(screen, section, 0);
        EXPECT_EQ(messages(), QStringList{lostText});
        EXPECT_EQ(a->recordStatus, KRRecord::NotDownloaded);
        EXPECT_EQ(screen->currentPlayingRecord(), nullptr);
        EXPECT_FALSE(cell(screen, section, 0)->recordImageView()->isAnimating());
        EXPECT_EQ(cell(screen, section, 0)->recordImageView()->image().name(),
                  QStringLiteral("call_recorddownload"));
        EXPECT_EQ(playerEvents().size(), before) << "nothing played";

        // 下载, then ▶: the recording is back and plays whole.
        clearMessages();
        tap(screen, section, 0);
        ASSERT_TRUE(waitForState(a, KRRecord::Downloaded));
        EXPECT_EQ(stored().size(), 1) << "one entry a recording";
        // The new download takes the old name in every case. A damaged file left in place would
        // have pushed it to call-a-2.wav.
        EXPECT_EQ(KRRecordListStore::filePathOf(a->recordUrl), file);
        tap(screen, section, 0);
        EXPECT_EQ(a->recordStatus, KRRecord::Playing);
        EXPECT_TRUE(cell(screen, section, 0)->recordImageView()->isAnimating());
        clock->advance(3000);
        settle();
        EXPECT_EQ(playerEvents().mid(before),
                  (QList<audio::Event>{{EventKind::PlayerStarted, file},
                                       {EventKind::PlayerFinished, file}}));
        EXPECT_TRUE(messages().isEmpty());
        stack()->popViewController(false);
        settle();
    }
}

// Once found lost, a recording is offered for download wherever it shows, without being told
// again: its twin row in the other list, a search, the next visit. An entry stored with a file
// that was never there is found lost the same way.
TEST_F(RecordingsTest, ARecordingFoundLostShowsDownloadEverywhere) {
    KRRecordListController* screen = open();
    search(screen, kPlain);
    download(screen, 0);
    stack()->popViewController(false);
    settle();
    ASSERT_TRUE(QFile::remove(cached("call-a.wav")));
    screen = open();
    search(screen, kPlain);
    // "搜索结果" over "已下载录音": the same recording twice.
    ASSERT_EQ(states(screen->searchRecordListArray()),
              (QList<qint64>{KRRecord::Downloaded, KRRecord::NotDownloaded}));
    // The tap goes to the downloaded list, and the row in the search results, which was not
    // touched, has to change along with it.
    tap(screen, 1, 0);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("录音文件无法播放，请重新下载")});
    EXPECT_EQ(cell(screen, 0, 0)->recordImageView()->image().name(),
              QStringLiteral("call_recorddownload"));
    EXPECT_EQ(cell(screen, 1, 0)->recordImageView()->image().name(),
              QStringLiteral("call_recorddownload"));
    clearMessages();
    // A new search builds its rows from a new reply, so their state shows that the loss is
    // remembered beyond the records that were on screen.
    search(screen, kPlain);
    EXPECT_EQ(states(screen->searchRecordListArray()),
              (QList<qint64>{KRRecord::NotDownloaded, KRRecord::NotDownloaded}));
    stack()->popViewController(false);
    settle();
    screen = open();
    EXPECT_EQ(states(screen->historyRecordListArray()), QList<qint64>{KRRecord::NotDownloaded});
    EXPECT_EQ(cell(screen, 0, 0)->recordImageView()->image().name(),
              QStringLiteral("call_recorddownload"));
    // The new visit shows the download picture straight away and gives no message, since nothing
    // was tapped.
    EXPECT_TRUE(messages().isEmpty());
    stack()->popViewController(false);
    settle();

    // Uses the other recording, so the loss already noted for a has no part in what happens here.
    defaults::setValue("UserRecordList",
                       QJsonArray{entry(address("b", "call-b.wav"), cached("gone.wav"), kPlain)});
    screen = open();
    tap(screen, 0, 0);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("录音文件无法播放，请重新下载")});
    EXPECT_EQ(screen->historyRecordListArray().at(0)->recordStatus, KRRecord::NotDownloaded);
    EXPECT_EQ(cell(screen, 0, 0)->recordImageView()->image().name(),
              QStringLiteral("call_recorddownload"));
}

// A recording whose file goes while it plays cannot play to its end: the row stops showing
// playing, says so and offers 下载.
TEST_F(RecordingsTest, ARecordingWhoseFileGoesWhileItPlaysSaysSo) {
    KRRecordListController* screen = open();
    search(screen, kPlain);
    download(screen, 0);
    const Record a = screen->searchRecordListArray().at(0);
    tap(screen, 0, 0);
    ASSERT_EQ(a->recordStatus, KRRecord::Playing);
    clock->advance(1000);
    // One second into the 3 s the file is removed. The remaining 2 s bring the clock to where
    // playback would have finished, and the row must report the loss in place of a normal end.
    ASSERT_TRUE(QFile::remove(cached("call-a.wav")));
    clock->advance(2000);
    settle();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("录音文件无法播放，请重新下载")});
    EXPECT_EQ(a->recordStatus, KRRecord::NotDownloaded);
    EXPECT_EQ(screen->currentPlayingRecord(), nullptr);
    EXPECT_FALSE(cell(screen, 0, 0)->recordImageView()->isAnimating());
    EXPECT_EQ(cell(screen, 0, 0)->recordImageView()->image().name(),
              QStringLiteral("call_recorddownload"));
}

TEST_F(RecordingsTest, ADownloadEndingAfterTheScreenLeftStillStoresItsEntry) {
    // A QPointer turns null when the screen is deleted, which lets the test wait for the deletion
    // without touching a dead object.
    QPointer<KRRecordListController> screen = open();
    search(screen, kFailing);
    const Record slow = screen->searchRecordListArray().at(0);
    tap(screen, 0, 0);
    ASSERT_TRUE(krtest::waitUntil([&] { return slow->recordDownloadProgress > 0.4; }));

    stack()->popViewController(false);
    settle();
    // The held download must not be released before the screen is gone; otherwise the screen could
    // still store the entry itself and the test would prove nothing.
    ASSERT_TRUE(krtest::waitUntil([&] { return screen.isNull(); })) << "the screen is gone";
    clearMessages();
    service->control("POST", "recordings/release");
    ASSERT_TRUE(krtest::waitUntil([&] { return !stored().isEmpty(); }));
    EXPECT_EQ(stored().at(0)["recordUrl"].toString(), address("slow", "slow.wav"));
    EXPECT_EQ(stored().at(0)["recordFilePath"].toString(), cached("slow.wav"));
    // With the screen gone, the finished download stores its entry quietly and shows no message
    // over whatever is on display now.
    EXPECT_TRUE(messages().isEmpty());
}

}  // namespace recordingstest
