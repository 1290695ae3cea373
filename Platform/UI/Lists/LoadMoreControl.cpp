/*
 * Keeps a spinner and title placed just below a scroll view's content and turns a pull past the
 * end into one load request. The scroll view's didScroll drives the placing and its didEndDragging
 * the decision. While loading, the bottom inset is larger by kHeight, and the end of loading takes
 * the same amount off again.
 */
#include "LoadMoreControl.h"

#include "Fonts/Fonts.h"
#include "ScrollView.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Text/Label.h"

namespace ui {

LoadMoreControl::LoadMoreControl(ScrollView* scrollView)
    : Control(QRectF(0, scrollView->contentSize().height(), scrollView->bounds().width(), kHeight)),
      scroll_(scrollView),
      spinner_(new ActivityIndicator(ActivityIndicator::Style::Gray)),
      title_(new Label(QRectF(0, 0, scrollView->bounds().width(), kHeight))) {
    setAutoresizingMask(FlexibleWidth);
    spinner_->setFrame(QRectF(20, (kHeight - 20) / 2, 20, 20));
    addSubview(spinner_);
    title_->setAutoresizingMask(FlexibleWidth);
    title_->setFont(fonts::systemFont(13));
    title_->setTextColor(QColor(153, 153, 153));
    title_->setTextAlignment(Qt::AlignHCenter);
    addSubview(title_);
    scrollView->addSubview(this);
    connect(scrollView, &ScrollView::didScroll, this, &LoadMoreControl::follow);
    connect(scrollView, &ScrollView::didEndDragging, this, &LoadMoreControl::released);
}

void LoadMoreControl::setTitle(const QString& title) {
    title_->setText(title);
}

void LoadMoreControl::follow() {
    if (scroll_) {
        setFrame(QRectF(0, scroll_->contentSize().height(), scroll_->bounds().width(), kHeight));
    }
}

void LoadMoreControl::released() {
    if (!scroll_ || loading_ || noMoreData_ || !isEnabled() ||
        scroll_->contentSize().height() <= 0) {
        return;
    }
    const qreal shownBottom = scroll_->contentOffset().y() + scroll_->bounds().height();
    // Content shorter than the view ends at the view's own bottom. With no insets and a view 500
    // high, content of 1000 loads once 1022 is shown, and content of 200 once 522 is.
    const qreal end = qMax(scroll_->contentSize().height() + scroll_->contentInset().bottom(),
                           scroll_->bounds().height() - scroll_->contentInset().top());
    if (shownBottom >= end + kHeight / 2) {
        // Loading begins before the action goes out, so a handler that calls endLoading() at once
        // finds something to end.
        beginLoading();
        sendActions(ControlEvent::ValueChanged);
    }
}

void LoadMoreControl::beginLoading() {
    if (loading_ || !scroll_) {
        return;
    }
    loading_ = true;
    // A new content size sends no didScroll, so the frame may be out of date here.
    follow();
    spinner_->startAnimating();
    QMarginsF inset = scroll_->contentInset();
    inset.setBottom(inset.bottom() + kHeight);
    scroll_->setContentInset(inset);
}

void LoadMoreControl::endLoading() {
    // Cleared ahead of the early return, so an idle control that had reached the end takes pulls
    // again.
    noMoreData_ = false;
    if (!loading_ || !scroll_) {
        return;
    }
    loading_ = false;
    spinner_->stopAnimating();
    QMarginsF inset = scroll_->contentInset();
    inset.setBottom(inset.bottom() - kHeight);
    scroll_->setContentInset(inset);
}

void LoadMoreControl::endLoadingWithNoMoreData() {
    // endLoading() clears noMoreData_, so the flag has to be set after it.
    endLoading();
    noMoreData_ = true;
}

}  // namespace ui
