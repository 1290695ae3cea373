#include "KRScanResultListController.h"

#include "KRScanController.h"
#include "Parcel/KRScanRecords.h"
#include "Parcel/KRScanUpload.h"

#include "Base/KRLastingCall.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Store/KRGlobalVariables.h"

#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"

namespace krscanresultlist {

const QColor kGreen(32, 198, 122);

}  // namespace krscanresultlist

KRScanResultListController::KRScanResultListController() = default;
KRScanResultListController::~KRScanResultListController() = default;

std::shared_ptr<QJsonArray> KRScanResultListController::arrayCount() {
    if (!arrayCount_) {
        arrayCount_ = std::make_shared<QJsonArray>();
        takeRowsFromScan();
    }
    return arrayCount_;
}

void KRScanResultListController::takeRowsFromScan() {
    const std::shared_ptr<QJsonArray> shared = KRGlobalVariables::sharedInstance().arrayScanNumber;
    const QJsonArray scan = shared ? *shared : QJsonArray();
    const QJsonArray own = uploading_ ? arrayUploads_ : QJsonArray();
    // Records out with an upload from an earlier visit are that upload's until its outcome:
    // they stay in the scan, not in the rows, so nothing sends or saves them a second time.
    *arrayCount_ = KRScanUpload::offered(scan, own);
    heldBack_ = KRScanUpload::heldBack(scan, own);
}

void KRScanResultListController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, viewTitle_, {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    const QSizeF size = view()->bounds().size();
    numberTableView_ =
        new ui::TableView(QRectF(0, kNavBarHeight, size.width(), size.height() - kNavBarHeight));
    numberTableView_->setBackgroundColor(Qt::transparent);
    numberTableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    numberTableView_->setDataSource(this);
    numberTableView_->setDelegate(this);

    viewTableFooter_ = new ui::View(QRectF(0, 0, size.width(), 70));
    const float width = float((size.width() - 45) / 2);
    const struct {
        qint64 tag;
        QString title;
        QColor background;
        QColor text;
    } buttons[] = {
        {kSaveTag, QStringLiteral("保存"), Qt::white, krscanresultlist::kGreen},
        {kUploadTag, QStringLiteral("立即上传"), krscanresultlist::kGreen, Qt::white},
    };
    for (int i = 0; i < 2; ++i) {
        auto* button = new ui::Button(QRectF(15 + i * (width + 15), 15, width, 40));
        button->setTag(buttons[i].tag);
        button->setTitle(buttons[i].title);
        button->setTitleColor(buttons[i].text);
        button->setBackgroundColor(buttons[i].background);
        button->setTitleFont(fonts::systemFont(14));
        button->setCornerRadius(20);
        button->setAdjustsImageWhenHighlighted(false);
        button->addAction(ui::ControlEvent::TouchUpInside, this,
                          [this, button] { onClickWithItem(button); });
        viewTableFooter_->addSubview(button);
        (i == 0 ? btnSave_ : btnUpload_) = button;
    }
    numberTableView_->setTableFooterView(viewTableFooter_);
    view()->addSubview(numberTableView_);
    KRLastingCall::observeAnswers(KRScanUpload::kKind, this, [this] {
        takeRowsFromScan();
        numberTableView_->reloadData();
    });
}

void KRScanResultListController::onClickWithItem(ui::Button* button) {
    if (uploading_) {
        return;
    }
    if (button->tag() == kSaveTag) {
        save();
    } else {
        upload();
    }
}

void KRScanResultListController::save() {
    // Every record of the scan, those out with an upload too: should it fail, they are not
    // lost; should it succeed, it takes them out of the file again.
    const QJsonArray merged = KRScanRecords::mergedForSave(KRGlobalVariables::localScanNumberList(),
                                                           withHeldBack(*arrayCount()));
    // The numbers live only in this list until the file holds them: a failed write keeps the
    // list and the screen, so nothing scanned is lost.
    if (!KRGlobalVariables::setLocalScanNumberList(merged)) {
        MessageHUD::showError(QStringLiteral("保存失败，请重试"));
        return;
    }
    // Saved, they leave the scan, those out with an upload too: were that upload to fail,
    // the next scanner would offer them again beside the file that holds them.
    heldBack_ = QJsonArray();
    clickWithBack();
}

void KRScanResultListController::upload() {
    arrayUploads_ = KRScanRecords::firstBatch(*arrayCount());
    uploadNumberWithRequest(
        QJsonObject{{QStringLiteral("scanList"), KRScanRecords::jsonTexts(arrayUploads_)}});
}

void KRScanResultListController::uploadNumberWithRequest(const QJsonObject& param) {
    // Set first: a call without a connection answers before it returns.
    setUploading(true);
    QPointer<KRScanResultListController> self(this);
    interfaceUploadNumber_ = KRScanUpload::start(this, param, arrayUploads_,
                                                 [self](const KRError& error, bool rewritten) {
                                                     if (self) {
                                                         self->uploadAnswered(error, rewritten);
                                                     }
                                                 });
}

void KRScanResultListController::setUploading(bool uploading) {
    uploading_ = uploading;
    for (ui::Button* button : {btnSave_, btnUpload_}) {
        if (button) {
            button->setUserInteractionEnabled(!uploading);
        }
    }
}

void KRScanResultListController::uploadAnswered(const KRError& error, bool rewritten) {
    setUploading(false);
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    MessageHUD::showSuccess(QStringLiteral("上传成功！"));
    if (!rewritten) {
        MessageHUD::showError(KRScanUpload::kSentStillSaved);
    }
    const std::shared_ptr<QJsonArray> list = arrayCount();
    *list = KRScanRecords::removingBatch(*list, arrayUploads_);
    if (list->isEmpty()) {
        clickWithBack();
        return;
    }
    shareList();
    numberTableView_->reloadData();
}

void KRScanResultListController::clickWithBack() {
    const std::shared_ptr<QJsonArray> list = arrayCount();
    *list = QJsonArray();
    numberTableView_->reloadData();
    shareList();
    ui::NavigationController* nav = navigationController();
    if (!nav) {
        return;
    }
    for (ui::ViewController* screen : nav->viewControllers()) {
        if (qobject_cast<KRScanController*>(screen)) {
            // After an upload's answer too: a courier who went on meanwhile (an order's pop-up
            // opened over the list) stays where they went.
            ViewControllerUtils::returnTo(this, screen);
            return;
        }
    }
}

void KRScanResultListController::shareList() {
    std::shared_ptr<QJsonArray>& shared = KRGlobalVariables::sharedInstance().arrayScanNumber;
    const QJsonArray rows = *arrayCount();
    const QJsonArray all = withHeldBack(rows);
    shared = all.size() == rows.size() ? arrayCount_ : std::make_shared<QJsonArray>(all);
}

QJsonArray KRScanResultListController::withHeldBack(const QJsonArray& rows) const {
    const std::shared_ptr<QJsonArray>& shared = KRGlobalVariables::sharedInstance().arrayScanNumber;
    if (!shared || shared == arrayCount_ || heldBack_.isEmpty()) {
        return rows;
    }
    // Those held back that the scan still holds (an upload that succeeded has taken its own
    // out), in the scan's order, where the rows came from.
    QJsonArray both = rows;
    for (const QJsonValue& record : KRScanRecords::keepingBatch(*shared, heldBack_)) {
        both.append(record);
    }
    const QJsonArray inScanOrder = KRScanRecords::keepingBatch(*shared, both);
    return inScanOrder.size() == both.size() ? inScanOrder : both;
}

void KRScanResultListController::scanResultCell(KRScanResultCell* cell, const ui::IndexPath& path) {
    Q_UNUSED(cell);
    const std::shared_ptr<QJsonArray> list = arrayCount();
    if (path.row < 0 || path.row >= list->size()) {
        return;
    }
    list->removeAt(path.row);
    if (!list->isEmpty()) {
        numberTableView_->deleteRowsAtIndexPaths({path}, ui::RowAnimation::Fade);
    } else {
        numberTableView_->reloadData();
    }
    shareList();
}

int KRScanResultListController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(arrayCount()->size());
}

ui::TableViewCell* KRScanResultListController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                     const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRScanResultCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRScanResultCell::kIdentifier));
    if (!cell) {
        cell = new KRScanResultCell;
    }
    cell->setDelegate(this);
    cell->setCellWithNumber(arrayCount()->at(path.row).toObject(), path);
    return cell;
}

qreal KRScanResultListController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                          const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return KRScanResultCell::kHeight;
}

QJsonArray KRScanResultListController::arrayByDataToJson(const QJsonArray& records) {
    return KRScanRecords::jsonTexts(records);
}
