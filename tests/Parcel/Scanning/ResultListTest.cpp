#include "ScanDriver.h"

#include "Parcel/Scanning/KRScanCameraController.h"
#include "Parcel/Scanning/KRScanController.h"
#include "Parcel/Scanning/KRScanResultCell.h"
#include "Parcel/Scanning/KRScanResultListController.h"
#include "Parcel/Scanning/KRScanUploadController.h"
#include "Store/KRGlobalVariables.h"

#include "Base/BaseNavController.h"
#include "Files/Files.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>

namespace resultlisttest {

using krtest::scan::numbered;
using krtest::scan::numbersOf;
using krtest::scan::scanRecord;

// The scan result list reached as a courier does: hub, scanner of one kind, "完成".
class ResultListTest : public krtest::scan::ScanFlowTest {
protected:
    // A scanner of kind (hub entry kind - 1) holding records from an earlier visit, then 完成.
    KRScanResultListController* finishWith(int kind, const QJsonArray& records) {
        KRGlobalVariables::sharedInstance().arrayScanNumber = std::make_shared<QJsonArray>(records);
        openHub();
        scanner = openScanner(kind - 1);
        EXPECT_NE(scanner, nullptr);
        tapOn(scanner->btnFinish());
        settle();
        auto* list = qobject_cast<KRScanResultListController*>(top());
        EXPECT_NE(list, nullptr);
        return list;
    }
    QStringList rows(KRScanResultListController* list) { return numbersOf(*list->arrayCount()); }
    // The buttons follow the last row: a long list is scrolled to its end first.
    void tapFooter(KRScanResultListController* list, ui::Button* button) {
        ui::TableView* table = list->numberTableView();
        const qreal end = table->contentSize().height() - table->bounds().height();
        for (int flick = 0; flick < 6 && table->contentOffset().y() < end; ++flick) {
            krtest::drag(window.get(), QPointF(187, 600), QPointF(187, 100), 10, 40);
            settle(2000);
        }
        ASSERT_GE(table->contentOffset().y(), end);
        tapOn(button);
    }
    // The courier finishes a scan of records, taps 立即上传 and goes back to the scanner while
    // the upload is out (the service holds its answer): uploads went before.
    void uploadAndGoBack(const QJsonArray& records, qsizetype uploads) {
        KRScanResultListController* list = finishWith(1, records);
        ASSERT_NE(list, nullptr);
        tapUpload(list, false);
        ASSERT_TRUE(krtest::waitUntil([&] { return uploadsReceived().size() == uploads + 1; }));
        tapBackOnBar();
        ASSERT_EQ(top(), scanner);
    }
    // Taps and waits for the answer (or, with waitForAnswer false, only taps).
    void tapUpload(KRScanResultListController* list, bool waitForAnswer = true) {
        tapFooter(list, list->btnUpload());
        if (waitForAnswer) {
            ASSERT_TRUE(krtest::waitUntil([&] { return !list->isUploading(); }));
            settle();
        }
    }
    QJsonArray texts(const QJsonArray& records) {
        QJsonArray list;
        for (const QJsonValue& value : records) {
            list.append(text(value.toObject()));
        }
        return list;
    }
    QJsonArray slice(const QJsonArray& records, int from, int count) {
        QJsonArray part;
        for (int i = from; i < from + count; ++i) {
            part.append(records.at(i));
        }
        return part;
    }

    KRScanCameraController* scanner = nullptr;
    const qint64 t0 = clk::ManualClock::defaultStartMs();
};

TEST_F(ResultListTest, UploadsTwentyAtATimeThenReturnsToTheHub) {
    const QJsonArray all = numbered(1, 25, t0);
    KRScanResultListController* list = finishWith(1, all);
    EXPECT_EQ(list->view_title(), "收件扫描");
    tapUpload(list);
    EXPECT_EQ(uploadsReceived(), QList<QJsonArray>({texts(slice(all, 0, 20))}));
    EXPECT_EQ(hudTexts(), QStringList({"上传成功！"}));
    EXPECT_EQ(rows(list), numbersOf(slice(all, 20, 5)));
    EXPECT_EQ(top(), list);

    // Back in the scanner only the five not yet sent are listed.
    settle(1200);
    tapBackOnBar();
    ASSERT_EQ(top(), scanner);
    EXPECT_EQ(numbersOf(*scanner->arrayNumber()), numbersOf(slice(all, 20, 5)));
    tapOn(scanner->btnFinish());
    settle(1200);
    list = qobject_cast<KRScanResultListController*>(top());
    ASSERT_NE(list, nullptr);
    tapUpload(list);
    EXPECT_EQ(uploadsReceived().size(), 2);
    EXPECT_EQ(uploadsReceived().last(), texts(slice(all, 20, 5)));
    EXPECT_TRUE(qobject_cast<KRScanController*>(top()));
    EXPECT_TRUE(KRGlobalVariables::sharedInstance().arrayScanNumber->isEmpty());
    EXPECT_EQ(keptByService().size(), 25);
    // Uploading keeps nothing on the phone.
    EXPECT_TRUE(KRGlobalVariables::localScanNumberList().isEmpty());
}

TEST_F(ResultListTest, AFailedOrSilentUploadKeepsEveryRow) {
    const QJsonArray records = numbered(3, 3, t0);
    struct Case {
        const char* name;
        QString mode;
        QJsonObject extra;
        int waitMs;
        QString shown;
    } const cases[] = {
        {"refused",
         "body",
         {{"body", QJsonObject{{"code", 202}, {"msg", "扫描数据有误"}}}},
         0,
         "扫描数据有误"},
        {"no reply", "no-reply", {}, 20000, "请求超时"},
    };
    KRScanResultListController* list = finishWith(3, records);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject extra = c.extra;
        extra["count"] = 1;
        service->fault(3057, c.mode, extra);
        const int sent = int(uploadsReceived().size());
        tapUpload(list, false);
        ASSERT_TRUE(krtest::waitUntil([&] { return uploadsReceived().size() > sent; }));
        krtest::advanceClock(c.waitMs);
        ASSERT_TRUE(krtest::waitUntil([&] { return !list->isUploading(); }));
        EXPECT_EQ(hudTexts(), QStringList({c.shown}));
        EXPECT_EQ(rows(list), numbersOf(records));
        EXPECT_EQ(numbersOf(*KRGlobalVariables::sharedInstance().arrayScanNumber),
                  numbersOf(records));
        settle(1500);
    }
    // A retry sends the same batch, and this time it goes through.
    tapUpload(list);
    const QList<QJsonArray> uploads = uploadsReceived();
    ASSERT_EQ(uploads.size(), 3);
    EXPECT_EQ(uploads[0], texts(records));
    EXPECT_EQ(uploads[2], uploads[0]);
    EXPECT_TRUE(qobject_cast<KRScanController*>(top()));
}

TEST_F(ResultListTest, ButtonsTakeNoTouchesWhileAnUploadIsOut) {
    const QJsonArray records = numbered(2, 3, t0);
    KRScanResultListController* list = finishWith(2, records);
    service->fault(3057, "hold", {{"count", 1}});
    tapUpload(list, false);
    ASSERT_TRUE(krtest::waitUntil([&] { return uploadsReceived().size() == 1; }));
    ASSERT_TRUE(list->isUploading());
    const qint64 sent = requestsSent();
    tapOn(list->btnUpload());  // the double tap that once sent the batch twice
    tapOn(list->btnSave());
    settle();
    EXPECT_EQ(requestsSent(), sent);
    EXPECT_EQ(top(), list);
    EXPECT_TRUE(KRGlobalVariables::localScanNumberList().isEmpty());

    // Any later request lets the held answer out first.
    KRInterface other(&recorder);
    other.interfaceWithType(0x62, {{"page", 1}, {"type", 2}});
    ASSERT_TRUE(krtest::waitUntil([&] { return !list->isUploading(); }));
    settle();
    EXPECT_EQ(uploadsReceived().size(), 1);
    EXPECT_TRUE(qobject_cast<KRScanController*>(top()));
}

// "立即上传", then back to the scanner while the batch is out: the answer takes the batch out
// of the scan in progress wherever the courier is, and "完成" meanwhile opens a list of what
// the batch does not hold, so neither another upload nor "保存" takes the batch for its own.
// "保存" keeps it in the file all the same, which the answer then takes it out of; a refusal
// leaves it there. Saved, the batch has left the scan as well: the next scanner opens without
// it whatever the answer. Neither saved nor sent, it is the scan's again.
TEST_F(ResultListTest, RecordsOutWithAnUploadAreNotOfferedOnTheNextList) {
    enum class Then { StayOnTheScanner, UploadTheRest, Save };
    const QJsonArray all = numbered(1, 25, t0);
    const QJsonArray first = slice(all, 0, 20);
    const QJsonArray rest = slice(all, 20, 5);
    struct Case {
        const char* name;
        Then then;
        bool refused;
        QJsonArray scanAfter;  // the scan in progress once the answer is in
        QJsonArray fileAfter;
    };
    const Case cases[] = {
        {"on the scanner, sent", Then::StayOnTheScanner, false, rest, {}},
        {"on the scanner, refused", Then::StayOnTheScanner, true, all, {}},
        {"the rest uploaded, then sent", Then::UploadTheRest, false, {}, {}},
        {"the rest uploaded, then refused", Then::UploadTheRest, true, first, {}},
        {"saved, then sent", Then::Save, false, {}, rest},
        {"saved, then refused", Then::Save, true, {}, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack->popToRootViewController(false);
        settle();
        ASSERT_TRUE(KRGlobalVariables::setLocalScanNumberList({}));
        const qsizetype uploads = uploadsReceived().size();
        QJsonObject held{{"count", 1}};
        if (c.refused) {
            held["body"] = QJsonObject{{"code", 202}, {"msg", "扫描数据有误"}};
        }
        service->fault(3057, "wait", held);
        ASSERT_NO_FATAL_FAILURE(uploadAndGoBack(all, uploads));
        EXPECT_EQ(numbersOf(*scanner->arrayNumber()), numbersOf(all))
            << "the scan until the answer";

        if (c.then != Then::StayOnTheScanner) {
            tapOn(scanner->btnFinish());
            settle(1200);
            auto* list = qobject_cast<KRScanResultListController*>(top());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(rows(list), numbersOf(rest));
            if (c.then == Then::UploadTheRest) {
                tapUpload(list);
            } else {
                tapOn(list->btnSave());
                settle();
                EXPECT_EQ(KRGlobalVariables::localScanNumberList(), all);
            }
            EXPECT_TRUE(qobject_cast<KRScanController*>(top()));
        }

        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(replyHandled(3057, int(uploads) + 1));
        settle();
        const std::shared_ptr<QJsonArray> scan =
            KRGlobalVariables::sharedInstance().arrayScanNumber;
        EXPECT_EQ(numbersOf(scan ? *scan : QJsonArray()), numbersOf(c.scanAfter));
        EXPECT_EQ(KRGlobalVariables::localScanNumberList(), c.fileAfter);
        if (c.then != Then::StayOnTheScanner) {
            // On the hub, once the answer's HUD has gone: the courier opens the kind's scanner
            // again.
            settle(1500);
            scanner = openScanner(0);
            ASSERT_NE(scanner, nullptr);
        }
        ASSERT_EQ(top(), scanner);
        EXPECT_EQ(numbersOf(*scanner->arrayNumber()), numbersOf(c.scanAfter));
        EXPECT_EQ(scanner->numberTableView()->numberOfRowsInSection(0), c.scanAfter.size());
        // No record went out twice.
        QStringList sent;
        for (const QJsonArray& upload : uploadsReceived().mid(uploads)) {
            for (const QJsonValue& text : upload) {
                sent << text.toString();
            }
        }
        QStringList once = sent;
        once.removeDuplicates();
        EXPECT_EQ(once, sent);
        settle(1500);
    }
}

TEST_F(ResultListTest, SaveMergesByKindAndNumberAndReturnsToTheHub) {
    const QJsonArray saved{scanRecord(1, "123", t0 - 5000)};
    ASSERT_TRUE(KRGlobalVariables::setLocalScanNumberList(saved));
    KRScanResultListController* list =
        finishWith(1, {scanRecord(1, "123", t0), scanRecord(1, "456", t0 + 1)});
    tapOn(list->btnSave());
    settle();
    EXPECT_TRUE(qobject_cast<KRScanController*>(top()));
    EXPECT_TRUE(KRGlobalVariables::sharedInstance().arrayScanNumber->isEmpty());
    // 123 of kind 1 keeps its first time.
    EXPECT_EQ(KRGlobalVariables::localScanNumberList(),
              QJsonArray({scanRecord(1, "123", t0 - 5000), scanRecord(1, "456", t0 + 1)}));

    list = finishWith(2, {scanRecord(2, "123", t0 + 2)});
    tapOn(list->btnSave());
    settle();
    EXPECT_EQ(KRGlobalVariables::localScanNumberList().size(), 3);
    EXPECT_EQ(KRGlobalVariables::localScanNumberList().last().toObject(),
              scanRecord(2, "123", t0 + 2));
    EXPECT_TRUE(uploadsReceived().isEmpty());
}

TEST_F(ResultListTest, AFailedSaveIsShownAndKeepsTheListAndTheScreen) {
    const QJsonArray saved = numbered(1, 2, t0 - 10000, "OLD");
    ASSERT_TRUE(KRGlobalVariables::setLocalScanNumberList(saved));
    const QJsonArray records = numbered(1, 3, t0);
    KRScanResultListController* list = finishWith(1, records);
    {
        files::InterruptWritesScope fullDisk;
        tapOn(list->btnSave());
        settle();
    }
    EXPECT_EQ(hudTexts(), QStringList({"保存失败，请重试"}));
    EXPECT_EQ(top(), list);
    EXPECT_EQ(rows(list), numbersOf(records));
    EXPECT_EQ(numbersOf(*KRGlobalVariables::sharedInstance().arrayScanNumber), numbersOf(records));
    EXPECT_EQ(KRGlobalVariables::localScanNumberList(), saved);

    settle(1500);
    tapOn(list->btnSave());
    settle();
    EXPECT_TRUE(qobject_cast<KRScanController*>(top()));
    EXPECT_EQ(KRGlobalVariables::localScanNumberList().size(), 5);
}

TEST_F(ResultListTest, DeletedRowsLeaveTheListAndTheEmptyListStillSavesAndUploads) {
    const QJsonArray records = numbered(4, 4, t0);
    KRScanResultListController* list = finishWith(4, records);
    auto deleteRow = [&](int row) {
        auto* cell = qobject_cast<KRScanResultCell*>(
            list->numberTableView()->cellForRowAtIndexPath({0, row}));
        ASSERT_NE(cell, nullptr) << row;
        tapOn(cell->btnDelete());
        settle();
    };
    deleteRow(1);
    deleteRow(1);
    EXPECT_EQ(rows(list), QStringList({"SF1", "SF4"}));
    EXPECT_EQ(KRGlobalVariables::sharedInstance().arrayScanNumber, list->arrayCount());
    deleteRow(0);
    deleteRow(0);
    EXPECT_TRUE(rows(list).isEmpty());
    tapUpload(list);
    EXPECT_EQ(uploadsReceived(), QList<QJsonArray>({QJsonArray()}));
    EXPECT_TRUE(qobject_cast<KRScanController*>(top()));
}

// A batch out while the courier leaves the screen that sent it, and the file holds it by the
// answer ("保存" on the next list of the scan, or the file itself for "数据上传"): the service
// takes it while the disk is full, so the file keeps numbers the service has, which
// "数据上传" offers again. The courier, on the hub by then, is told so.
TEST_F(ResultListTest, ASentBatchTheFileStillHoldsIsToldWhereverTheCourierIs) {
    const QJsonArray all = numbered(1, 25, t0);
    struct Case {
        const char* name;
        bool fromResultList;  // else from "数据上传"
    };
    const Case cases[] = {{"from the result list", true}, {"from 数据上传", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack->popToRootViewController(false);
        settle();
        KRGlobalVariables::sharedInstance().arrayScanNumber.reset();
        ASSERT_TRUE(
            KRGlobalVariables::setLocalScanNumberList(c.fromResultList ? QJsonArray() : all));
        const qsizetype uploads = uploadsReceived().size();
        service->fault(3057, "wait", {{"count", 1}});
        if (c.fromResultList) {
            ASSERT_NO_FATAL_FAILURE(uploadAndGoBack(all, uploads));
            tapOn(scanner->btnFinish());
            settle(1200);
            auto* list = qobject_cast<KRScanResultListController*>(top());
            ASSERT_NE(list, nullptr);
            tapOn(list->btnSave());
            settle();
            ASSERT_EQ(KRGlobalVariables::localScanNumberList(), all);
        } else {
            openHub();
            auto* screen = qobject_cast<KRScanUploadController*>(tapEntry(7));
            ASSERT_NE(screen, nullptr);
            tapOn(screen->btnSubmit());
            ASSERT_TRUE(krtest::waitUntil([&] { return uploadsReceived().size() == uploads + 1; }));
            tapBackOnBar();
        }
        ASSERT_TRUE(qobject_cast<KRScanController*>(top()));
        settle(1500);
        ASSERT_TRUE(hudTexts().isEmpty());

        {
            files::InterruptWritesScope fullDisk;
            EXPECT_EQ(releaseAwaited(), 1);
            ASSERT_TRUE(replyHandled(3057, int(uploads) + 1));
            settle();
        }
        EXPECT_EQ(uploadsReceived().last(), texts(slice(all, 0, 20)));
        EXPECT_EQ(hudTexts(), QStringList({"本地记录写入失败，请勿重复上传"}));
        EXPECT_EQ(KRGlobalVariables::localScanNumberList(), all);
        settle(1500);
        auto* offered = qobject_cast<KRScanUploadController*>(tapEntry(7));
        ASSERT_NE(offered, nullptr);
        EXPECT_EQ(numbersOf(offered->arrayScan().at(0)), numbersOf(all));
    }
}

}  // namespace resultlisttest
