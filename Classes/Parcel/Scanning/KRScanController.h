#pragma once

#include "Base/BaseViewController.h"

#include <QStringList>

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

// "巴枪扫描", the entry of the parcel tools: the courier's avatar, name and number, phone and
// company with site above a grid of nine entries, the six scan kinds (each opening the camera
// scanner with its title), scan records, data upload and the sent-not-signed counts. The
// dispatch hub has made its checks before it opens this screen.
class KRScanController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr qint64 kFirstTag = 7777;
    static constexpr int kColumns = 3;
    static constexpr qreal kHeaderHeight = 100;

    KRScanController();
    ~KRScanController() override;

    const QStringList& arrayTitles();
    // One grid entry on a screen view that wide.
    static QSizeF sizeItemWH(qreal width);
    QSizeF sizeItemWH() const;
    void onClickWithCheck(ui::Button* button);

    ui::ScrollView* detailScroll() const { return detailScroll_; }
    ui::View* viewTop() const { return viewTop_; }
    ui::ImageView* imageIcon() const { return imageIcon_; }
    ui::Label* lblTitle() const { return lblTitle_; }
    ui::Label* lblPhone() const { return lblPhone_; }
    ui::Label* lblAddress() const { return lblAddress_; }
    ui::View* viewDetail() const { return viewDetail_; }

protected:
    void viewDidLoad() override;

private:
    void krCreateForScrollView();
    void krCreateForViewTop();
    void krCreateForViewDetail();
    void loadData();

    QStringList arrayTitles_;
    ui::ScrollView* detailScroll_ = nullptr;
    ui::View* viewTop_ = nullptr;
    ui::ImageView* imageIcon_ = nullptr;
    ui::Label* lblTitle_ = nullptr;
    ui::Label* lblPhone_ = nullptr;
    ui::Label* lblAddress_ = nullptr;
    ui::View* viewDetail_ = nullptr;
};
