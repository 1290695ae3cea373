/*
 * Shows one page at a time in a paging scroll view whose row holds the current page and at most
 * one neighbour on each side. layoutPages asks the data source for those neighbours, fills the row
 * and scrolls to the current page. When a swipe comes to rest, the scroll view's callbacks lead to
 * settled, which works out the landed page from the offset, lays the row out around it and then
 * tells the delegate.
 */
#include "PageViewController.h"

#include <QtMath>

namespace ui {

PageViewController::PageViewController() = default;

void PageViewController::loadView() {
    auto* root = new View(Screen::bounds());
    scroll_ = new ScrollView(root->bounds());
    scroll_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    scroll_->setPagingEnabled(true);
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setShowsVerticalScrollIndicator(false);
    scroll_->setDelegate(this);
    root->addSubview(scroll_);
    setView(root);
}

ScrollView* PageViewController::scrollView() {
    view();
    return scroll_;
}

void PageViewController::setDataSource(PageViewControllerDataSource* dataSource) {
    dataSource_.reset(dataSource);
    // Before the view is loaded this waits, since layoutPages would load it early.
    if (current_ && isViewLoaded()) {
        layoutPages();
    }
}

void PageViewController::setViewControllers(const QList<ViewController*>& controllers) {
    // value(0) gives null for an empty list, and layoutPages then clears the row.
    current_ = controllers.value(0);
    if (current_) {
        adopt(current_);
    }
    layoutPages();
}

QList<ViewController*> PageViewController::viewControllers() const {
    if (!current_) {
        return {};
    }
    return {current_.data()};
}

// Neighbours are laid out but out of sight, so appearance calls go to the current page alone.
QList<ViewController*> PageViewController::appearanceChildren() const {
    return viewControllers();
}

void PageViewController::adopt(ViewController* page) {
    if (page->parentViewController() != this) {
        addChildViewController(page);
    }
}

void PageViewController::layoutPages() {
    view();
    QList<QPointer<ViewController>> pages;
    if (current_) {
        ViewController* before =
            dataSource_ ? dataSource_->viewControllerBeforeViewController(this, current_) : nullptr;
        ViewController* after =
            dataSource_ ? dataSource_->viewControllerAfterViewController(this, current_) : nullptr;
        if (before && before != current_) {
            pages.append(before);
        }
        pages.append(current_.data());
        // When the same controller is named on both sides, its one view can stand in one slot
        // only, so it keeps the left one.
        if (after && after != current_ && after != before) {
            pages.append(after);
        }
    }
    // Pages that left the row leave the scroll view; the controllers stay ours.
    for (const QPointer<ViewController>& old : std::as_const(slots_)) {
        if (old && !pages.contains(old) && old->viewIfLoaded()) {
            old->viewIfLoaded()->removeFromSuperview();
        }
    }
    slots_ = pages;
    const QSizeF size = scroll_->frame().size();
    int currentIndex = 0;
    for (int i = 0; i < slots_.size(); ++i) {
        ViewController* page = slots_[i];
        adopt(page);
        View* v = page->view();
        v->setAutoresizingMask(AutoresizingNone);
        v->setFrame(QRectF(QPointF(i * size.width(), 0), size));
        if (v->superview() != scroll_) {
            scroll_->addSubview(v);
        }
        if (page == current_) {
            currentIndex = i;
        }
    }
    scroll_->setContentSize(QSizeF(size.width() * slots_.size(), size.height()));
    // The offset has to follow the row: after a swipe from B to C in A, B, C the row becomes B, C,
    // D, and at width 400 the offset goes from 800 to 400, which keeps C in view.
    scroll_->setContentOffset(QPointF(currentIndex * size.width(), 0));
}

void PageViewController::scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) {
    Q_UNUSED(scrollView);
    if (!willDecelerate) {
        settled();
    }
}

void PageViewController::scrollViewDidEndDecelerating(ScrollView* scrollView) {
    Q_UNUSED(scrollView);
    settled();
}

void PageViewController::settled() {
    const qreal width = scroll_->frame().width();
    if (width <= 0 || slots_.isEmpty()) {
        return;
    }
    // At width 400 an offset of 790 rounds to slot 2; the bound keeps an overscrolled offset
    // inside the row.
    const int index =
        qBound(0, qRound(scroll_->contentOffset().x() / width), int(slots_.size() - 1));
    ViewController* landed = slots_[index];
    const bool completed = landed && landed != current_;
    if (completed) {
        current_ = landed;
        layoutPages();
    }
    if (delegate_) {
        delegate_->didFinishAnimating(this, current_, completed);
    }
}

}  // namespace ui
