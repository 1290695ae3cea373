#pragma once

#include "KRMyExpress.h"

#include "Base/BaseViewController.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Lists/TableView.h"

#include <memory>

class KRInterface;
namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

// "查询结果": a parcel's company, number and hotline, and its trace newest step first. The
// whole page scrolls as one: the trace table is as high as all its rows.
class KRQueryResultController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr qreal kTableTop = 86;
    static constexpr qreal kTableHeaderHeight = 30;
    static constexpr int kLogistics = 0x56;

    explicit KRQueryResultController(const KRMyExpress& model = KRMyExpress());
    ~KRQueryResultController() override;

    const KRMyExpress& modelExpress() const { return modelExpress_; }
    const QList<QJsonObject>& arrayLogistics() const { return arrayLogistics_; }
    qreal tableHeight() const { return tableHeight_; }

    // Asks the service for the shown parcel's trace again.
    void myParcelsWithRequest();
    // Fills and sizes the page from the record.
    void reloadWithViewLoad();

    ui::ScrollView* detailScroll() const { return detailScroll_; }
    ui::ImageView* imageIcon() const { return imageIcon_; }
    ui::Label* lblTitle() const { return lblTitle_; }
    ui::Label* lblNumber() const { return lblNumber_; }
    ui::Label* lblCall() const { return lblCall_; }
    ui::ImageView* callArrow() const { return callArrow_; }
    ui::TableView* logisticTableView() const { return logisticTableView_; }
    KRInterface* interfaceDetail() const { return interfaceDetail_.get(); }

    int numberOfRowsInSection(ui::TableView* tableView, int section) override;
    ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* tableView,
                                             const ui::IndexPath& path) override;
    qreal heightForRowAtIndexPath(ui::TableView* tableView, const ui::IndexPath& path) override;
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onClickLeftItem() override;

private:
    void krCreateForScrollView();
    void krCreateForViewTop();
    void krCreateForTableView();

    KRMyExpress modelExpress_;
    QList<QJsonObject> arrayLogistics_;
    // Row heights measured when the page was filled, in row order.
    QList<qreal> rowHeights_;
    qreal tableHeight_ = 0;
    ui::ScrollView* detailScroll_ = nullptr;
    ui::ImageView* imageIcon_ = nullptr;
    ui::Label* lblTitle_ = nullptr;
    ui::Label* lblNumber_ = nullptr;
    ui::Label* lblCall_ = nullptr;
    ui::ImageView* callArrow_ = nullptr;
    ui::TableView* logisticTableView_ = nullptr;
    std::unique_ptr<KRInterface> interfaceDetail_;
};
