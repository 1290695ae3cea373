#pragma once

#include "UI/Lists/ScrollView.h"
#include "UI/Views/Image.h"

#include <QList>

namespace ui {
class ImageView;
class PageControl;
}  // namespace ui

// The first-launch guide: full-screen pictures swiped through with page dots; a tap on
// the last one fades the guide away and takes it off the window.
class KRGuideView : public ui::View, public ui::ScrollViewDelegate {
    Q_OBJECT
public:
    explicit KRGuideView(qint64 pageCount);
    static KRGuideView* initGuideViewWithPageCount(qint64 count) { return new KRGuideView(count); }

    qint64 pageCount() const { return pageCount_; }
    ui::PageControl* currentPageControl() const { return currentPageControl_; }
    ui::View* startbgView() const { return startbgView_; }
    // The pages ride on it; a caller may put controls of its own on them.
    ui::ScrollView* scrollView() const { return scrollView_; }
    // The picture of page n (from 1) for the main screen's height, decoded afresh.
    static ui::Image getImageWithPageIndex(qint64 n);
    // The bundle name of that picture.
    static QString imageNameWithPageIndex(qint64 n, qreal screenHeight);

    void scrollViewDidScroll(ui::ScrollView* scrollView) override;
    void startapp();

private:
    void addGuideView();
    // Only the pages on screen hold their pictures (one at rest, two during a swipe): each
    // is a screenful of pixels, and most launches never swipe past the first.
    void showPicturesOnScreen();

    qint64 pageCount_;
    ui::View* startbgView_ = nullptr;
    ui::PageControl* currentPageControl_ = nullptr;
    ui::ScrollView* scrollView_ = nullptr;
    QList<ui::ImageView*> pages_;
};
