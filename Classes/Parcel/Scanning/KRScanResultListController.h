#pragma once

#include "KRScanResultCell.h"

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <QJsonArray>
#include <memory>

class KRInterface;
namespace ui {
class Button;
}

// The numbers just scanned for one kind: delete single ones, keep them all in the saved scan
// file ("保存") or send the first 20 to the service ("立即上传"). Every change of the list is
// the shared scan list's too, so the scanner shows it on return; saving, and an upload that
// leaves nothing, end the scan and return to the hub.
class KRScanResultListController : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public KRScanResultCellDelegate,
                                   public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kSaveTag = 7777;
    static constexpr qint64 kUploadTag = 7778;
    static constexpr int kUploadScans = 0x63;

    KRScanResultListController();
    ~KRScanResultListController() override;

    QString view_title() const { return viewTitle_; }
    void setView_title(const QString& title) { viewTitle_ = title; }

    // The rows: a new list holding the shared list's records when first asked for.
    std::shared_ptr<QJsonArray> arrayCount();
    const QJsonArray& arrayUploads() const { return arrayUploads_; }
    // An upload is out: the two buttons take no touches until its answer.
    bool isUploading() const { return uploading_; }

    void onClickWithItem(ui::Button* button);
    void uploadNumberWithRequest(const QJsonObject& param);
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
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;

private:
    void save();
    void upload();
    void setUploading(bool uploading);
    void shareList();

    QString viewTitle_;
    std::shared_ptr<QJsonArray> arrayCount_;
    QJsonArray arrayUploads_;
    ui::TableView* numberTableView_ = nullptr;
    ui::View* viewTableFooter_ = nullptr;
    ui::Button* btnSave_ = nullptr;
    ui::Button* btnUpload_ = nullptr;
    std::unique_ptr<KRInterface> interfaceUploadNumber_;
    bool uploading_ = false;
};
