#pragma once

#include "Base/BaseViewController.h"

namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui

// The user guide: a banner over the list of guide entries, each opening its page.
class KRGuideController : public BaseViewController {
    Q_OBJECT
public:
    KRGuideController();
    ~KRGuideController() override;

    // The guide entries' buttons, in order.
    QList<ui::Button*> itemButtons() const { return items_; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void krCreateForScrollView();
    void krCreateForUserViewItem();
    QSizeF sizeItemWH() const;
    void onClickWithItem(ui::Button* item);

    ui::ScrollView* detailScroll = nullptr;
    ui::ImageView* bannerView = nullptr;
    QList<ui::Button*> items_;
};
