/*
 * Turns a pull past the top of a scroll view into one refresh request. didScroll fades the spinner
 * in with the pull, and didEndDragging starts the refresh when the pull is long enough. A larger
 * top inset then makes room for the control until endRefreshing() takes the same amount off.
 */
#include "RefreshControl.h"

#include "Fonts/Fonts.h"
#include "ScrollView.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Text/Label.h"

namespace ui {

RefreshControl::RefreshControl(ScrollView* scrollView)
    : Control(QRectF(0, -kHeight, scrollView->bounds().width(), kHeight)),
      scroll_(scrollView),
      spinner_(new ActivityIndicator(ActivityIndicator::Style::Gray)),
      title_(new Label) {
    setAutoresizingMask(FlexibleWidth);
    spinner_->setFrame(QRectF((frame().width() - 20) / 2, 12, 20, 20));
    spinner_->setAutoresizingMask(FlexibleLeftMargin | FlexibleRightMargin);
    // The spinner has to show while stopped, since follow() fades it in before it starts to spin.
    spinner_->setHidesWhenStopped(false);
    addSubview(spinner_);
    title_->setFrame(QRectF(0, 36, frame().width(), 18));
    title_->setAutoresizingMask(FlexibleWidth);
    title_->setFont(fonts::systemFont(12));
    title_->setTextColor(QColor(153, 153, 153));
    title_->setTextAlignment(Qt::AlignHCenter);
    addSubview(title_);
    scrollView->addSubview(this);
    connect(scrollView, &ScrollView::didScroll, this, &RefreshControl::follow);
    connect(scrollView, &ScrollView::didEndDragging, this, &RefreshControl::released);
}

void RefreshControl::setTitle(const QString& title) {
    title_->setText(title);
}

qreal RefreshControl::pulled() const {
    // With a top inset of 20 the content rests at -20, so an offset of -80 is a pull of 60.
    // Content scrolled down gives a negative value.
    return scroll_ ? scroll_->minimumOffset().y() - scroll_->contentOffset().y() : 0;
}

void RefreshControl::follow() {
    if (!refreshing_) {
        // The spinner's hand turns as the pull nears the point of no return.
        spinner_->setAlpha(qBound<qreal>(0, pulled() / kHeight, 1));
    }
}

void RefreshControl::released() {
    if (!refreshing_ && pulled() >= kHeight) {
        // State and inset are set first, so a handler may call endRefreshing() at once.
        beginRefreshing();
        sendActions(ControlEvent::ValueChanged);
    }
}

void RefreshControl::beginRefreshing() {
    if (refreshing_ || !scroll_) {
        return;
    }
    refreshing_ = true;
    spinner_->setAlpha(1);
    spinner_->startAnimating();
    QMarginsF inset = scroll_->contentInset();
    // This moves the resting offset up by kHeight. After a release the scroll view works out its
    // resting place again and stops there; the inset by itself does not move the content.
    inset.setTop(inset.top() + kHeight);
    scroll_->setContentInset(inset);
}

void RefreshControl::endRefreshing() {
    if (!refreshing_ || !scroll_) {
        return;
    }
    refreshing_ = false;
    spinner_->stopAnimating();
    QMarginsF inset = scroll_->contentInset();
    inset.setTop(inset.top() - kHeight);
    scroll_->setContentInset(inset);
    // Only content left above the new top glides back; a reader who has scrolled further down is
    // not moved.
    if (scroll_->contentOffset().y() < scroll_->minimumOffset().y()) {
        scroll_->setContentOffset(
            QPointF(scroll_->contentOffset().x(), scroll_->minimumOffset().y()), true);
    }
}

}  // namespace ui
