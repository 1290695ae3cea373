#include "KRScanCameraController.h"

#include "KRScanResultListController.h"
#include "Parcel/KRScanRecords.h"
#include "Parcel/KRScanUpload.h"

#include "Base/KRLastingCall.h"
#include "Base/Utils/StringExtensions.h"
#include "Store/KRGlobalVariables.h"

#include "Clock/Clock.h"
#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"

#include <QPointer>

namespace krscancameracontroller {

// The screen class's one scan sound.
audio::SoundId scanSound = 0;

}  // namespace krscancameracontroller

KRScanCameraController::KRScanCameraController() = default;

KRScanCameraController::~KRScanCameraController() = default;

std::shared_ptr<QJsonArray> KRScanCameraController::arrayNumber() {
    if (!arrayNumber_) {
        arrayNumber_ = std::make_shared<QJsonArray>();
    }
    return arrayNumber_;
}

qint64 KRScanCameraController::typeForTitle() const {
    return KRScanRecords::typeForTitle(viewTitle_);
}

void KRScanCameraController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    createPipeline(
        {KRScanCameraPipeline::barcodeKinds(), QStringLiteral("query_pelk"), kLineIntervalMs},
        &krscancameracontroller::scanSound);
    krCreateForRectangleView();
    krCreateForTableView();
    krCreateForBottomView();
    krCreateForNavigationView();
    pipeline_->setupCamera();
    // An upload that outlived its result list may have taken numbers out of the shared scan:
    // the service has them now. Only a list that follows that scan has changed; numbers of this
    // visit's own were never sent. The result list, still there while a swipe back over it is
    // held, may have shared a list of its own meanwhile: it is taken up, and shown once the
    // screen is in view, so that every row stands for a number still to go.
    KRLastingCall::observeAnswers(KRScanUpload::kKind, this, [this] {
        if (followsScan_) {
            showWhenInView([this] {
                takeUpScan();
                showList(false);
            });
        }
    });
}

void KRScanCameraController::krCreateForRectangleView() {
    pipeline_->createForRectangleView();
}

void KRScanCameraController::krCreateForTableView() {
    const QSizeF size = view()->bounds().size();
    const qreal frameBottom = KRScanCameraPipeline::scanFrame(size).bottom();
    numberTableView_ = new ui::TableView(
        QRectF(0, frameBottom + 70, size.width(), size.height() - 64 - frameBottom - 70));
    numberTableView_->setBackgroundColor(Qt::transparent);
    numberTableView_->setSeparatorStyle(ui::SeparatorStyle::None);
    numberTableView_->setDataSource(this);
    numberTableView_->setDelegate(this);
    auto* header = new ui::View(QRectF(0, 0, size.width(), 0.5));
    auto* rule = new ui::View(QRectF(15, 0, size.width() - 30, 0.5));
    rule->setBackgroundColor(Qt::white);
    header->addSubview(rule);
    numberTableView_->setTableHeaderView(header);
    numberTableView_->setHidden(true);
    view()->addSubview(numberTableView_);
}

void KRScanCameraController::krCreateForBottomView() {
    const QSizeF size = view()->bounds().size();
    viewBottom_ = new ui::View(QRectF(0, size.height() - 64, size.width(), 64));
    viewBottom_->setBackgroundColor(Qt::transparent);
    auto* backing = new ui::View(viewBottom_->bounds());
    backing->setBackgroundColor(Qt::black);
    backing->setAlpha(0.3);
    viewBottom_->addSubview(backing);
    view()->addSubview(viewBottom_);

    const qreal half = size.width() / 2;
    btnEditing_ = new ui::Button(QRectF(half / 2, 0, half, 64));
    btnEditing_->setTag(kEditingTag);
    btnEditing_->setAlpha(0.7);
    KRScanCameraPipeline::stackImageOverTitle(
        btnEditing_, ui::Image::named(QStringLiteral("delivery_pelkediting")),
        QStringLiteral("手动输入"));
    btnEditing_->addAction(ui::ControlEvent::TouchUpInside, this,
                           [this] { onClickWithEdit(btnEditing_); });
    viewBottom_->addSubview(btnEditing_);

    btnFinish_ = new ui::Button(QRectF(size.width(), 0, half, 64));
    btnFinish_->setTag(kFinishTag);
    btnFinish_->setAlpha(0);
    btnFinish_->setHidden(true);
    KRScanCameraPipeline::stackImageOverTitle(
        btnFinish_, ui::Image::named(QStringLiteral("delivery_pelkfinish")),
        QStringLiteral("完成"));
    btnFinish_->addAction(ui::ControlEvent::TouchUpInside, this,
                          [this] { onClickWithEdit(btnFinish_); });
    viewBottom_->addSubview(btnFinish_);
}

void KRScanCameraController::krCreateForNavigationView() {
    const qreal w = view()->bounds().width();
    btnBack_ =
        pipeline_->createBackButton(QStringLiteral("query_back"), [this] { onClickWithBack(); });

    titleLabel_ = new ui::Label(QRectF(50, 20, w - 100, 44));
    titleLabel_->setText(viewTitle_);
    titleLabel_->setTextColor(Qt::white);
    titleLabel_->setFont(fonts::systemFont(18));
    titleLabel_->setTextAlignment(Qt::AlignCenter);
    view()->addSubview(titleLabel_);
}

void KRScanCameraController::cameraWillStart() {
    takeUpScan();
    showList(true);
}

void KRScanCameraController::takeUpScan() {
    // The shared scan is this visit's once "完成" has handed it over (the result list may
    // since have put its own list there) or once this screen has taken it up, and then it is
    // read again on every return. A screen whose numbers are its own keeps them: while nothing
    // is shared (at launch, after the leave question, after a logout) and against another
    // visit's scan alike. A scan of another kind is never taken up: its numbers would go out
    // as this kind's, or keep this kind's reads of the same parcels out as repeats.
    const std::shared_ptr<QJsonArray>& shared = KRGlobalVariables::sharedInstance().arrayScanNumber;
    followsScan_ = shared && (followsScan_ || arrayNumber()->isEmpty()) &&
                   KRScanRecords::allOfKind(*shared, typeForTitle());
    if (followsScan_) {
        arrayNumber_ = shared;
    }
}

void KRScanCameraController::showList(bool slideIn) {
    if (!arrayNumber()->isEmpty()) {
        showNumbers(true);
        if (slideIn) {
            isSelected_ = false;
        }
        if (!isSelected_) {
            clickWithItemButton();
        }
    } else {
        showNumbers(false);
        if (isSelected_) {
            clickWithItemButton();
        }
    }
}

void KRScanCameraController::showNumbers(bool shown) {
    numberTableView_->setHidden(!shown);
    numberTableView_->reloadData();
}

void KRScanCameraController::captureOutputDidOutputMetadataObjects(
    cam::MetadataOutput* output, const QList<cam::MetadataObject>& objects) {
    Q_UNUSED(output);
    if (objects.isEmpty() || objects.first().stringValue.isEmpty()) {
        return;
    }
    clickWithCourierNumber(objects.first().stringValue);
}

void KRScanCameraController::clickWithCourierNumber(const QString& text) {
    if (!StringExtensions::isNumberValid(text)) {
        refuseNumber();
        return;
    }
    if (!addNumber(text)) {
        return;
    }
    audio::playSystemSound(krscancameracontroller::scanSound);
    numberTableView_->reloadData();
    const int last = int(arrayNumber()->size()) - 1;
    numberTableView_->scrollToRowAtIndexPath({0, last}, ui::ScrollPosition::Bottom, true);
    if (!isSelected_) {
        numberTableView_->setHidden(false);
        clickWithItemButton();
    }
}

void KRScanCameraController::refuseNumber() {
    pipeline_->pauseSession();
    audio::playSystemSound(krscancameracontroller::scanSound);
    auto* alert = new ui::AlertView(QStringLiteral("添加失败"), QStringLiteral("快递单只能是数字"),
                                    this, QStringLiteral("确定"), {}, this);
    alert->show();
}

bool KRScanCameraController::addNumber(const QString& text) {
    if (text.isEmpty() || KRScanRecords::holdsNumber(*arrayNumber(), typeForTitle(), text)) {
        return false;
    }
    arrayNumber()->append(KRScanRecords::record(typeForTitle(), text, clk::nowMs()));
    return true;
}

void KRScanCameraController::clickWithItemButton() {
    const qreal barWidth = viewBottom_->bounds().width();
    QPointer<ui::Button> editing = btnEditing_;
    QPointer<ui::Button> finish = btnFinish_;
    if (!isSelected_) {
        isSelected_ = true;
        finish->setHidden(false);
        finish->setFrame(QRectF(QPointF(barWidth, 0), finish->frame().size()));
        ui::View::animate(kSlideSeconds, [editing, finish, barWidth] {
            editing->setFrame(QRectF(QPointF(0, 0), editing->frame().size()));
            finish->setFrame(QRectF(QPointF(barWidth / 2, 0), finish->frame().size()));
            finish->setAlpha(1);
        });
        return;
    }
    isSelected_ = false;
    // The screen may be gone before the button has slid out.
    QPointer<KRScanCameraController> self(this);
    ui::View::animate(
        kSlideSeconds,
        [editing, finish, barWidth] {
            QRectF centred(QPointF(), editing->frame().size());
            centred.moveCenter(QPointF(barWidth / 2, editing->frame().center().y()));
            editing->setFrame(centred);
            finish->setFrame(QRectF(QPointF(barWidth, 0), finish->frame().size()));
            finish->setAlpha(0);
        },
        [self, finish](bool) {
            // A number taken while the button slid out keeps it.
            if (self && finish && !self->isSelected_) {
                finish->setHidden(true);
            }
        });
}

KRTextAlertView* KRScanCameraController::textAlertView() {
    return pipeline_->textAlertView(this);
}

void KRScanCameraController::onClickWithEdit(ui::Button* button) {
    if (button->tag() == kEditingTag) {
        pipeline_->showManualEntry(this);
        return;
    }
    KRGlobalVariables::sharedInstance().arrayScanNumber = arrayNumber();
    followsScan_ = true;
    auto* result = new KRScanResultListController;
    result->setView_title(viewTitle_);
    if (ui::NavigationController* nav = navigationController()) {
        nav->pushViewController(result, true);
    } else {
        delete result;
    }
}

bool KRScanCameraController::asksBeforeLeaving() const {
    return arrayNumber_ && !arrayNumber_->isEmpty();
}

void KRScanCameraController::onClickWithBack() {
    if (!asksBeforeLeaving()) {
        if (ui::NavigationController* nav = navigationController()) {
            nav->popViewController(true);
        }
        return;
    }
    auto* alert = new KRAlertView(QStringLiteral("提示：返回后数据将不再保存，是否继续操作！"),
                                  this, QStringLiteral("取   消"), QStringLiteral("确   定"));
    alert->setColor_Title(QColor::fromRgbF(0.2, 0.2, 0.2));
    alert->show();
}

void KRScanCameraController::alertView(KRAlertView* alertView, qint64 index) {
    Q_UNUSED(alertView);
    if (index != 1) {
        return;
    }
    // The numbers of this visit go; a scan that is not this visit's (another kind's) stays for
    // its own scanner.
    std::shared_ptr<QJsonArray>& shared = KRGlobalVariables::sharedInstance().arrayScanNumber;
    if (shared == arrayNumber_) {
        shared.reset();
    }
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

void KRScanCameraController::alertViewClickedButtonAtIndex(ui::AlertView* alertView, int index) {
    Q_UNUSED(alertView);
    Q_UNUSED(index);
    // Only while shown: a screen left under the alert keeps its camera off.
    if (isAppeared()) {
        pipeline_->resumeSession();
    }
}

void KRScanCameraController::alertViewDidDismissWithButtonIndex(ui::AlertView* alertView,
                                                                int index) {
    Q_UNUSED(index);
    alertView->deleteLater();
}

void KRScanCameraController::textAlertView(KRTextAlertView* view, const QString& text,
                                           qint64 flag) {
    Q_UNUSED(view);
    if (flag) {
        clickWithCourierNumber(text);
    }
}

void KRScanCameraController::scanNumberViewCell(KRScanNumberViewCell* cell,
                                                const ui::IndexPath& path) {
    Q_UNUSED(cell);
    const std::shared_ptr<QJsonArray> list = arrayNumber();
    if (path.row < 0 || path.row >= list->size()) {
        return;
    }
    list->removeAt(path.row);
    numberTableView_->deleteRowsAtIndexPaths({path}, ui::RowAnimation::Fade);
    if (list->isEmpty()) {
        showNumbers(false);
        if (isSelected_) {
            clickWithItemButton();
        }
    }
}

int KRScanCameraController::numberOfRowsInSection(ui::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(arrayNumber()->size());
}

ui::TableViewCell* KRScanCameraController::cellForRowAtIndexPath(ui::TableView* tableView,
                                                                 const ui::IndexPath& path) {
    auto* cell = qobject_cast<KRScanNumberViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(KRScanNumberViewCell::kIdentifier));
    if (!cell) {
        cell = new KRScanNumberViewCell;
    }
    cell->setDelegate(this);
    cell->setCellWithNumber(arrayNumber()->at(path.row).toObject(), path);
    return cell;
}

qreal KRScanCameraController::heightForRowAtIndexPath(ui::TableView* tableView,
                                                      const ui::IndexPath& path) {
    Q_UNUSED(tableView);
    Q_UNUSED(path);
    return KRScanNumberViewCell::kHeight;
}
