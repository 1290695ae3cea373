#pragma once

#include "KRScanCameraBaseController.h"
#include "KRScanNumberViewCell.h"

#include "Base/Views/KRAlertView.h"
#include "Base/Views/KRTextAlertView.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/AlertView.h"

#include <QJsonArray>
#include <QPointer>
#include <memory>

namespace ui {
class Button;
class Label;
}  // namespace ui

// The batch scanner of one scan kind: every new all-digit waybill number the camera reads in
// the scan frame, or the courier types, joins the list under the frame; "完成" hands the list
// to the result list. The list object is the one the hub's scan shares through the global
// state, so the result list's changes show here on return; a scan of another kind is never
// taken up.
class KRScanCameraController : public KRScanCameraBaseController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public ui::AlertViewDelegate,
                               public KRAlertViewDelegate,
                               public KRTextAlertViewDelegate,
                               public KRScanNumberViewCellDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kEditingTag = 7777;
    static constexpr qint64 kFinishTag = 7778;
    static constexpr int kLineIntervalMs = 4000;
    static constexpr double kSlideSeconds = 0.35;

    KRScanCameraController();
    ~KRScanCameraController() override;

    QString view_title() const { return viewTitle_; }
    void setView_title(const QString& title) { viewTitle_ = title; }

    // The numbers of this visit, created empty on first use; the shared scan once handed to
    // the result list or taken up from it.
    std::shared_ptr<QJsonArray> arrayNumber();
    bool isSelected() const { return isSelected_; }
    qint64 typeForTitle() const;

    void clickWithCourierNumber(const QString& text);
    bool addNumber(const QString& text);
    void clickWithItemButton();
    void onClickWithEdit(ui::Button* button);
    void onClickWithBack();
    // While it lists numbers: back asks before they are dropped, and no swipe takes the
    // scanner away with them.
    bool asksBeforeLeaving() const override;
    KRTextAlertView* textAlertView();

    ui::TableView* numberTableView() const { return numberTableView_; }
    ui::View* viewBottom() const { return viewBottom_; }
    ui::Button* btnEditing() const { return btnEditing_; }
    ui::Button* btnFinish() const { return btnFinish_; }
    ui::Button* btnBack() const { return btnBack_; }
    ui::Label* titleLabel() const { return titleLabel_; }

    void captureOutputDidOutputMetadataObjects(cam::MetadataOutput* output,
                                               const QList<cam::MetadataObject>& objects) override;
    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void alertViewClickedButtonAtIndex(ui::AlertView* alertView, int index) override;
    void alertViewDidDismissWithButtonIndex(ui::AlertView* alertView, int index) override;
    void alertView(KRAlertView* alertView, qint64 index) override;
    void textAlertView(KRTextAlertView* view, const QString& text, qint64 flag) override;
    void scanNumberViewCell(KRScanNumberViewCell* cell, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void cameraWillStart() override;

private:
    void krCreateForRectangleView();
    void krCreateForTableView();
    void krCreateForBottomView();
    void krCreateForNavigationView();
    void refuseNumber();
    void showNumbers(bool shown);
    // Shows what the list holds, "完成" with it; slideIn brings "完成" in anew.
    void showList(bool slideIn);
    // The list becomes the shared scan again when it follows it, or when it holds nothing of
    // this visit's own and the scan is of this scanner's kind.
    void takeUpScan();

    QString viewTitle_;
    std::shared_ptr<QJsonArray> arrayNumber_;
    // The list is the shared scan (handed over by "完成", or taken up on appearing).
    bool followsScan_ = false;
    bool isSelected_ = false;
    ui::TableView* numberTableView_ = nullptr;
    ui::View* viewBottom_ = nullptr;
    ui::Button* btnEditing_ = nullptr;
    ui::Button* btnFinish_ = nullptr;
    ui::Button* btnBack_ = nullptr;
    ui::Label* titleLabel_ = nullptr;
};
