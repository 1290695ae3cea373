#pragma once

#include "Parcel/KRScanTabBar.h"

#include "Base/BaseViewController.h"
#include "Base/KRLastingCall.h"
#include "Network/KRError.h"
#include "UI/Lists/TableView.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <memory>

namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui

// "数据上传": the saved scan records in six tabs by kind. A swipe removes a record from the
// file at once; "立即上传" sends the first 20 of the shown tab, which leave that tab and the
// file once the service has them. The tabs show the file without the records out with an
// upload from elsewhere, and show it again at every upload's outcome.
class KRScanUploadController : public BaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kFirstTabTag = 7777;
    static constexpr qreal kTabBarHeight = 40;
    static constexpr qreal kSubmitHeight = 45;

    KRScanUploadController();
    ~KRScanUploadController() override;

    const QStringList& arrayTopTitles();
    // A tab's width on a screen view that wide.
    static qreal scrollForSize(qreal width);
    qint64 scanUploadStyle() const { return scanUploadStyle_; }
    // The records of each tab, in file order.
    const QList<QJsonArray>& arrayScan() const { return arrayScan_; }
    const QJsonArray& arrayUploads() const { return arrayUploads_; }
    bool isUploading() const { return uploading_; }

    void onClickWithItem(ui::Button* button);
    void onClickWithSubmit();
    void uploadNumberWithRequest(const QJsonObject& param);
    // The upload out from this screen, until its answer.
    KRLastingCall* interfaceUploadNumber() const { return interfaceUploadNumber_; }
    // The records as the upload carries them: each one's JSON text, in order.
    static QJsonArray arrayByDataToJson(const QJsonArray& records);
    // Rewrites the file without any entry equal to this one, whatever the entry holds; false
    // when there is no entry (undefined) or the write failed.
    bool deleteLocalScanNumber(const QJsonValue& record);

    const QList<ui::Button*>& buttons() const { return buttons_; }
    QList<ui::View*> redDots() const { return redDots_; }
    ui::ImageView* lineView() const { return lineView_; }
    ui::ScrollView* viewTop() const { return viewTop_; }
    ui::TableView* scanTableView() const { return scanTableView_; }
    ui::Button* btnSubmit() const { return btnSubmit_; }

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    bool canEditRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void commitEditingStyle(ui::TableView* tableView, ui::CellEditingStyle style,
                            const ui::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void onClickLeftItem() override;

private:
    void createForViewLoad();
    void krCreateForButton();
    void krCreateForTableView();
    void queryByLocalScanNumber();
    void showDots();
    void showEmptyPage();
    void setUploading(bool uploading);
    // rewritten: the file no longer holds the batch.
    void uploadAnswered(const KRError& error, bool rewritten);

    QStringList arrayTopTitles_;
    KRScanTabBar::Parts tabBar_;
    QList<ui::Button*> buttons_;
    QList<ui::View*> redDots_;
    QList<QJsonArray> arrayScan_;
    qint64 scanUploadStyle_ = 0;
    QJsonArray arrayUploads_;
    bool uploading_ = false;
    QPointer<KRLastingCall> interfaceUploadNumber_;
    ui::ScrollView* viewTop_ = nullptr;
    ui::ImageView* lineView_ = nullptr;
    ui::TableView* scanTableView_ = nullptr;
    ui::Button* btnSubmit_ = nullptr;
};
