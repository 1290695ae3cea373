#pragma once

#include "KRScanResultCell.h"

#include "Base/BaseViewController.h"
#include "Base/KRLastingCall.h"
#include "Network/KRError.h"
#include "UI/Lists/TableView.h"

#include <QJsonArray>
#include <QPointer>
#include <memory>

namespace ui {
class Button;
}

// The numbers just scanned for one kind: delete single ones, keep them all in the saved scan
// file ("保存") or send the first 20 to the service ("立即上传"). Every change of the list is
// the shared scan list's too, so the scanner shows it on return; saving, and an upload that
// leaves nothing, end the scan and return to the hub. The upload outlives the screen
// (KRScanUpload): records out with one sent from an earlier visit are not rows here until its
// outcome, which the rows follow.
class KRScanResultListController : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public KRScanResultCellDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kSaveTag = 7777;
    static constexpr qint64 kUploadTag = 7778;

    KRScanResultListController();
    ~KRScanResultListController() override;

    QString view_title() const { return viewTitle_; }
    void setView_title(const QString& title) { viewTitle_ = title; }

    // The rows: a new list holding the shared list's records when first asked for (but those
    // out with an upload).
    std::shared_ptr<QJsonArray> arrayCount();
    const QJsonArray& arrayUploads() const { return arrayUploads_; }
    // An upload is out: the two buttons take no touches until its answer.
    bool isUploading() const { return uploading_; }

    void onClickWithItem(ui::Button* button);
    void uploadNumberWithRequest(const QJsonObject& param);
    // The upload out from this screen, until its answer.
    KRLastingCall* interfaceUploadNumber() const { return interfaceUploadNumber_; }
    void clickWithBack();
    // The records as the upload carries them: each one's JSON text, in order.
    static QJsonArray arrayByDataToJson(const QJsonArray& records);

    ui::TableView* numberTableView() const { return numberTableView_; }
    ui::Button* btnSave() const { return btnSave_; }
    ui::Button* btnUpload() const { return btnUpload_; }

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void scanResultCell(KRScanResultCell* cell, const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;

private:
    void save();
    void upload();
    void setUploading(bool uploading);
    void uploadAnswered(const KRError& error, bool rewritten);
    // The rows become the shared list's records but those out with another upload.
    void takeRowsFromScan();
    // The rows are the shared list's, with the records held back that it still holds.
    void shareList();
    QJsonArray withHeldBack(const QJsonArray& rows) const;

    QString viewTitle_;
    std::shared_ptr<QJsonArray> arrayCount_;
    QJsonArray arrayUploads_;
    // Records of the shared list out with another upload when the rows were taken.
    QJsonArray heldBack_;
    ui::TableView* numberTableView_ = nullptr;
    ui::View* viewTableFooter_ = nullptr;
    ui::Button* btnSave_ = nullptr;
    ui::Button* btnUpload_ = nullptr;
    bool uploading_ = false;
    QPointer<KRLastingCall> interfaceUploadNumber_;
};
