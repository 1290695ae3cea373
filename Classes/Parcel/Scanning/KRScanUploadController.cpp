/*
 * Shows the saved scan file split by kind and lets records be swiped away or sent. The file is the
 * source: queryByLocalScanNumber sorts its records into arrayScan_, and the table, the dots and
 * the empty page are drawn from that, with scanUploadStyle_ picking the shown tab. A swipe changes
 * arrayScan_ first and the file after it. An upload puts its batch in arrayUploads_, and at the
 * outcome the file is read again, so the tabs are not corrected by hand.
 */
#include "KRScanUploadController.h"

#include "KRScanUploadViewCell.h"
#include "Parcel/KRScanRecords.h"
#include "Parcel/KRScanTabBar.h"
#include "Parcel/KRScanUpload.h"

#include "Base/KRLastingCall.h"
#include "Base/Views/MessageHUD.h"
#include "Base/Views/TableViewDefaultPage.h"
#include "Store/KRGlobalVariables.h"

#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

#include <cmath>

namespace krscanupload {

const QColor kGreen(32, 198, 122);
const QColor kDot(255, 91, 17);
const QString kRewriteFailed = QStringLiteral("本地记录写入失败，已按文件重新显示");

}  // namespace krscanupload

KRScanUploadController::KRScanUploadController() = default;
KRScanUploadController::~KRScanUploadController() = default;

// Filled on first use, so the titles can be asked for before the view has loaded.
const QStringList& KRScanUploadController::arrayTopTitles() {
    if (arrayTopTitles_.isEmpty()) {
        arrayTopTitles_ = KRScanRecords::tabTitles();
    }
    return arrayTopTitles_;
}

qreal KRScanUploadController::scrollForSize(qreal width) {
    return KRScanTabBar::tabWidth(width);
}

// The order matters: the table is inserted below the submit button, so the button must exist by
// then, and the first query touches both the dots and the table.
void KRScanUploadController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("数据上传"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    // One array for each kind must be there before the first query, which picks them by index and
    // only empties them afterwards; the list is not resized again.
    for (int i = 0; i < KRScanRecords::kKinds; ++i) {
        arrayScan_.append(QJsonArray());
    }
    createForViewLoad();
    krCreateForButton();
    krCreateForTableView();
    queryByLocalScanNumber();
    // Outcomes of uploads started on other screens arrive here too, so the tabs follow the file
    // whoever changed it.
    KRLastingCall::observeAnswers(KRScanUpload::kKind, this, [this] { queryByLocalScanNumber(); });
}

void KRScanUploadController::onClickLeftItem() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

void KRScanUploadController::createForViewLoad() {
    const qreal w = view()->bounds().width();
    const qreal tab = scrollForSize(w);
    tabBar_ = KRScanTabBar::make(kNavBarHeight, w, arrayTopTitles(), QColor(221, 221, 221), this,
                                 [this](ui::Button* button) { onClickWithItem(button); });
    viewTop_ = tabBar_.bar;
    buttons_ = tabBar_.buttons;
    lineView_ = tabBar_.line;
    view()->addSubview(viewTop_);
    // A red dot beside each tab's title while the tab holds records.
    const QFont font = fonts::systemFont(14);
    // The dots are appended in button order, so a dot, its button and its array in arrayScan_
    // share one index.
    for (ui::Button* button : buttons_) {
        const qreal titleWidth = ui::TextLayout::singleLineWidth(button->title(), font);
        // Places the dot 2 to 3 to the right of a title centred in its tab, the rounding down
        // keeping it on a whole coordinate less 1 at most. A title 56 wide in a tab 80 wide ends
        // at 28 + 40 = 68, so the dot starts at 70.
        auto* dot = new ui::View(QRectF(std::floor(titleWidth / 2 + tab / 2) + 2, 11, 8, 8));
        dot->setBackgroundColor(krscanupload::kDot);
        dot->setCornerRadius(4);
        dot->setHidden(true);
        button->addSubview(dot);
        redDots_.append(dot);
    }
}

void KRScanUploadController::krCreateForButton() {
    const QSizeF size = view()->bounds().size();
    btnSubmit_ =
        new ui::Button(QRectF(0, size.height() - kSubmitHeight, size.width(), kSubmitHeight));
    btnSubmit_->setTitle(QStringLiteral("立即上传"));
    btnSubmit_->setTitleColor(Qt::white);
    btnSubmit_->setTitleFont(fonts::systemFont(18));
    btnSubmit_->setBackgroundColor(krscanupload::kGreen);
    btnSubmit_->setAlpha(0.9);
    btnSubmit_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithSubmit(); });
    view()->addSubview(btnSubmit_);
}

void KRScanUploadController::krCreateForTableView() {
    const QSizeF size = view()->bounds().size();
    // The table fills what the navigation bar, the tab bar and the submit button leave, so its
    // last row can scroll clear of the button.
    scanTableView_ =
        new ui::TableView(QRectF(0, kNavBarHeight + kTabBarHeight, size.width(),
                                 size.height() - kTabBarHeight - kSubmitHeight - kNavBarHeight));
    scanTableView_->setBackgroundColor(Qt::transparent);
    scanTableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    scanTableView_->setDataSource(this);
    scanTableView_->setDelegate(this);
    TableViewDefaultPage::addDefaultPageWithImageName(scanTableView_, QStringLiteral("b_no_order"),
                                                      QStringLiteral("暂无数据记录"));
    view()->insertSubviewBelow(scanTableView_, btnSubmit_);
}

// Rebuilds all tabs from the file and redraws what depends on them. It needs the views of
// viewDidLoad, and can run at any time after that, also while an upload is out.
void KRScanUploadController::queryByLocalScanNumber() {
    for (QJsonArray& tab : arrayScan_) {
        tab = QJsonArray();
    }
    // Records out with an upload (from this screen on an earlier visit, or from the scan
    // result list) are that upload's until its outcome, which reads the file again.
    const QJsonArray own = uploading_ ? arrayUploads_ : QJsonArray();
    // arrayUploads_ keeps the last batch after its answer, so it counts as this screen's own only
    // while uploading_ is set. File order is kept within each tab.
    for (const QJsonValue& value :
         KRScanUpload::offered(KRGlobalVariables::localScanNumberList(), own)) {
        arrayScan_[KRScanRecords::tabOfType(value.toObject().value(QStringLiteral("type")))].append(
            value);
    }
    showDots();
    scanTableView_->reloadData();
    showEmptyPage();
}

void KRScanUploadController::showDots() {
    for (int i = 0; i < redDots_.size(); ++i) {
        redDots_[i]->setHidden(arrayScan_[i].isEmpty());
    }
}

// Judges the shown tab only, so it has to run after a change of tab as well as after a change of
// records.
void KRScanUploadController::showEmptyPage() {
    if (ui::View* page = TableViewDefaultPage::defaultPageView(scanTableView_)) {
        page->setHidden(!arrayScan_[scanUploadStyle_].isEmpty());
    }
}

void KRScanUploadController::onClickWithItem(ui::Button* button) {
    const qint64 index = buttons_.indexOf(button);
    // indexOf gives -1 for a button that is not one of the tabs; it must not become
    // scanUploadStyle_, which indexes arrayScan_ without a check.
    if (index < 0) {
        return;
    }
    const bool same = index == scanUploadStyle_;
    scanUploadStyle_ = index;
    // A tap on the tab already shown leaves the table as it is, with its scroll position, and just
    // sets the empty page again.
    if (!same) {
        KRScanTabBar::select(tabBar_, button);
        scanTableView_->reloadData();
    }
    showEmptyPage();
}

void KRScanUploadController::onClickWithSubmit() {
    if (uploading_) {
        return;
    }
    // The batch is copied out of the shown tab, so switching tabs while it is out does not change
    // what was sent. With 25 records in the tab and a batch of 20, the last 5 wait for another
    // tap.
    arrayUploads_ = KRScanRecords::firstBatch(arrayScan_[scanUploadStyle_]);
    uploadNumberWithRequest(
        QJsonObject{{QStringLiteral("scanList"), KRScanRecords::jsonTexts(arrayUploads_)}});
}

// The caller must have put the batch in arrayUploads_ first: param carries the texts to send,
// while arrayUploads_ tells KRScanUpload which records they are.
void KRScanUploadController::uploadNumberWithRequest(const QJsonObject& param) {
    // Set first: a call without a connection answers before it returns.
    setUploading(true);
    // The answer can come after this screen is destroyed; the QPointer is null by then and the
    // answer is dropped here.
    QPointer<KRScanUploadController> self(this);
    interfaceUploadNumber_ = KRScanUpload::start(this, param, arrayUploads_,
                                                 [self](const KRError& error, bool rewritten) {
                                                     if (self) {
                                                         self->uploadAnswered(error, rewritten);
                                                     }
                                                 });
}

// Flag and button change together. The flag also guards onClickWithSubmit when it is called
// without a touch, and the button must already have been created.
void KRScanUploadController::setUploading(bool uploading) {
    uploading_ = uploading;
    btnSubmit_->setUserInteractionEnabled(!uploading);
}

// Unlocks the button first, so a failed upload can be tried again. On an error the tabs are left
// alone here, and the error's domain is the text shown to the courier.
void KRScanUploadController::uploadAnswered(const KRError& error, bool rewritten) {
    setUploading(false);
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    MessageHUD::showSuccess(QStringLiteral("上传成功！"));
    if (!rewritten) {
        // What went is listed again from the file: it must not go twice.
        MessageHUD::showError(KRScanUpload::kSentStillSaved);
    }
    // The tabs then show the file as the outcome left it: the batch has left the tab it came
    // from, whichever tab is shown now (unless the file could not be rewritten).
}

bool KRScanUploadController::deleteLocalScanNumber(const QJsonValue& record) {
    if (record.isUndefined()) {
        return false;
    }
    // Starts from the whole file rather than from arrayScan_, which lacks the records out with
    // other uploads; writing the tabs back would lose those.
    const QJsonArray file =
        KRScanRecords::removingBatch(KRGlobalVariables::localScanNumberList(), QJsonArray{record});
    return KRGlobalVariables::setLocalScanNumberList(file);
}

int KRScanUploadController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    // value() gives an empty array for an index outside the list, so a table that asks before
    // arrayScan_ is filled gets 0 rows.
    return int(arrayScan_.value(scanUploadStyle_).size());
}

ui::TableViewCell* KRScanUploadController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                 const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRScanUploadViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRScanUploadViewCell::kIdentifier));
    if (!cell) {
        cell = new KRScanUploadViewCell;
    }
    // An entry that is no JSON object becomes an empty object here, so it still gets a row and can
    // be swiped away.
    cell->setCellForNumber(arrayScan_[scanUploadStyle_].at(path.row).toObject());
    return cell;
}

qreal KRScanUploadController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                      const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return KRScanUploadViewCell::kHeight;
}

bool KRScanUploadController::canEditRowAtIndexPath(ui::TableView* tableView,
                                                   const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return true;
}

// Takes the record out of the tab, then out of the file. The row is checked against the current
// list, since the swipe may be committed after the tabs were rebuilt.
void KRScanUploadController::commitEditingStyle(ui::TableView* tableView,
                                                ui::CellEditingStyle style,
                                                const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    if (style != ui::CellEditingStyle::Delete) {
        return;
    }
    const int tab = int(scanUploadStyle_);
    QJsonArray list = arrayScan_[tab];
    if (path.row < 0 || path.row >= list.size()) {
        return;
    }
    // The file may hold entries that are no record (a text, an empty one); they go as well.
    const QJsonValue record = list.takeAt(path.row);
    // Stored before the table is told: numberOfRowsInSection must already give the smaller count
    // when the row is deleted, for example 2 after a swipe in a tab of 3.
    arrayScan_[tab] = list;
    if (!list.isEmpty()) {
        scanTableView_->deleteRowsAtIndexPaths({path}, ui::RowAnimation::Fade);
    } else {
        // With the last record gone the table is reloaded instead, and the tab's dot and the empty
        // page change with it.
        scanTableView_->reloadData();
        redDots_[tab]->setHidden(true);
        showEmptyPage();
    }
    // The row has already left the screen, so after a failed write the file is read again and the
    // record, still in it, comes back.
    if (!deleteLocalScanNumber(record)) {
        MessageHUD::showError(krscanupload::kRewriteFailed);
        queryByLocalScanNumber();
    }
}

QJsonArray KRScanUploadController::arrayByDataToJson(const QJsonArray& records) {
    return KRScanRecords::jsonTexts(records);
}
