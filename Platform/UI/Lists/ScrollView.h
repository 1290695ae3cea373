#pragma once

#include "UI/Views/View.h"

#include "Core/WeakDelegate.h"

#include <QMarginsF>

namespace ui {

class PanGestureRecognizer;
class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* scrollView) { Q_UNUSED(scrollView); }
    virtual void scrollViewWillBeginDragging(ScrollView* scrollView) { Q_UNUSED(scrollView); }
    virtual void scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) {
        Q_UNUSED(scrollView);
        Q_UNUSED(willDecelerate);
    }
    // After a drag's glide (a page settling, a bounce back) came to rest.
    virtual void scrollViewDidEndDecelerating(ScrollView* scrollView) { Q_UNUSED(scrollView); }
    // After setContentOffset(..., true) came to rest.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView* scrollView) {
        Q_UNUSED(scrollView);
    }
};

// A view whose subviews lie on a content area larger than itself; the content offset is
// the point of the content shown at the top left. A drag scrolls; past the ends it
// stretches and springs back when bouncing is on, and with paging it settles on whole
// pages (the view's width or height).
class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(const QRectF& frame = QRectF());

    QSizeF contentSize() const { return contentSize_; }
    void setContentSize(const QSizeF& size);
    QPointF contentOffset() const { return bounds().topLeft(); }
    void setContentOffset(const QPointF& offset, bool animated = false);
    QMarginsF contentInset() const { return inset_; }
    void setContentInset(const QMarginsF& inset);
    // Scrolls the least distance that shows the rectangle of the content.
    void scrollRectToVisible(const QRectF& rect, bool animated);

    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool paging) { paging_ = paging; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool isScrollEnabled() const;
    void setScrollEnabled(bool enabled);
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool isDragging() const;

    PanGestureRecognizer* panGestureRecognizer() const { return pan_; }
    ScrollViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_.reset(delegate); }

    // The offsets the content can rest at.
    QPointF minimumOffset() const;
    QPointF maximumOffset() const;

signals:
    // For views riding on a scroll view (refresh controls, a table's tiling) beside its
    // one delegate.
    void didScroll();
    void didEndDragging();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    enum { OffsetProperty = 100 };
    void moveTo(const QPointF& offset);
    // Moves the content to offset over the settling time; done gets whether it got there.
    void glideTo(const QPointF& offset, Animator::Completion done, AnimationCurve curve);
    void onPan();
    void settle(const QPointF& velocity);
    QPointF clamp(const QPointF& offset) const;
    QPointF rubberBand(const QPointF& offset) const;

    PanGestureRecognizer* pan_;
    core::WeakDelegate<ScrollViewDelegate> delegate_;
    QSizeF contentSize_;
    QMarginsF inset_;
    QPointF dragStart_;
    bool paging_ = false;
    bool bounces_ = true;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
};

}  // namespace ui
