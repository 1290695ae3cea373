/*
 * Darkens a view except for one rectangle by laying four half-transparent black views around it.
 * The frame of contentView_ is where the rectangle is kept: the constructor and setCurrentFrame()
 * set it first, then layOut() derives the four frames from it.
 */
#include "KRBackgroundRectangleView.h"

namespace krbackgroundrectangle {

ui::View* dimmer() {
    auto* view = new ui::View;
    view->setBackgroundColor(Qt::black);
    view->setAlpha(0.5);
    return view;
}

}  // namespace krbackgroundrectangle

KRBackgroundRectangleView::KRBackgroundRectangleView(const QRectF& frame)
    : ui::View(frame),
      size_(frame.size()),
      contentView_(new ui::View(
          QRectF(frame.width() / 4, frame.height() / 4, frame.width() / 2, frame.height() / 2))),
      viewTop_(krbackgroundrectangle::dimmer()),
      viewLeft_(krbackgroundrectangle::dimmer()),
      viewRight_(krbackgroundrectangle::dimmer()),
      viewBottom_(krbackgroundrectangle::dimmer()) {
    setBackgroundColor(Qt::transparent);
    contentView_->setBackgroundColor(Qt::transparent);
    addSubview(contentView_);
    addSubview(viewTop_);
    addSubview(viewLeft_);
    addSubview(viewRight_);
    addSubview(viewBottom_);
    layOut();
}

void KRBackgroundRectangleView::setCurrentFrame(const QRectF& hole) {
    contentView_->setFrame(hole);
    layOut();
}

void KRBackgroundRectangleView::setAlphaRectangle(qreal alpha) {
    for (ui::View* view : {viewTop_, viewLeft_, viewRight_, viewBottom_}) {
        view->setAlpha(alpha);
    }
}

void KRBackgroundRectangleView::layOut() {
    const QRectF hole = contentView_->frame();
    const qreal w = size_.width();
    const qreal h = size_.height();
    // A 400 by 800 view starts with its hole at (100, 200), 200 by 400: the top strip is 200 high,
    // left and right are 100 wide and 400 high, and the bottom one starts at 600. No two overlap
    // there, which would show as a darker patch.
    viewTop_->setFrame(QRectF(0, 0, w, hole.top()));
    const qreal top = viewTop_->frame().bottom();
    viewLeft_->setFrame(QRectF(0, top, hole.left(), hole.bottom() - top));
    viewRight_->setFrame(QRectF(hole.right(), viewLeft_->frame().top(), w - hole.right(),
                                viewLeft_->frame().height()));
    viewBottom_->setFrame(QRectF(0, hole.bottom(), w, h - hole.bottom()));
}
