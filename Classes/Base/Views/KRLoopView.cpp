/*
 * Moves a single label across the view in a chain of animations. start() begins with the first
 * text; runCurrent() sets the label outside one edge and animates it past the other, and
 * onMoveEnded() picks the next text and calls runCurrent() again. Texts, speed and direction are
 * read when a move begins, so a change shows from the next move on. A chain that finds nothing to
 * run stops until start() is called again.
 */
#include "KRLoopView.h"

#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Animator.h"
#include "UI/Views/Screen.h"

KRLoopView::KRLoopView(const QRectF& frame) : ui::View(frame) {
    notes::NotificationCenter::defaultCenter().observe(
        ui::Screen::OrientationDidChangeNotification, this,
        [this](const notes::Notification& note) {
            onOrientationChanged(note.userInfo.value(ui::Screen::OrientationKey).toUInt());
        });
    looping_ = true;
    direction_ = 0;
}

ui::Label* KRLoopView::label() {
    // If the label has been deleted, the QPointer reads null and a new one is made with the
    // default font and colour.
    if (!label_) {
        label_ = new ui::Label();
        label_->setFont(fonts::boldSystemFont(15));
        label_->setTextColor(Qt::white);
        label_->setNumberOfLines(1);
        label_->setBackgroundColor(Qt::transparent);
        addSubview(label_);
    }
    return label_;
}

void KRLoopView::start() {
    index_ = 0;
    running_ = true;
    runCurrent();
}

void KRLoopView::runCurrent() {
    // Nothing to show, no speed to show it at, or no way to go: the ticker stands still
    // rather than dividing by zero or restarting an empty move forever.
    if (index_ >= tickerArrs_.size() || speed_ <= 0 || (direction_ != 0 && direction_ != 1)) {
        return;
    }
    ui::Label* text = label();
    text->setText(tickerArrs_[index_]);
    const qreal textWidth = ui::TextLayout::singleLineWidth(tickerArrs_[index_], text->font());
    const qreal width = frame().width();
    // The way includes the text's own width, so long and short texts move equally fast. A text of
    // 100 in a view of 300 runs from -100 to 300; at speed 50 those 400 points take 8 seconds.
    const qreal from = direction_ == 0 ? -textWidth : width;
    const qreal to = direction_ == 0 ? width : -textWidth;
    text->setFrame(QRectF(from, 0, textWidth, frame().height()));
    QPointer<KRLoopView> self(this);
    ui::Animator::animate((textWidth + width) / speed_,
                          [text, to] {
                              QRectF f = text->frame();
                              f.moveLeft(to);
                              text->setFrame(f);
                          },
                          [self](bool finished) {
                              if (self) {
                                  self->onMoveEnded(finished);
                              }
                          },
                          ui::AnimationCurve::Linear);
}

void KRLoopView::onMoveEnded(bool finished) {
    // A move cut short was replaced by a new start; that one carries on the ticker.
    if (!finished || !looping_) {
        return;
    }
    // Also covers a list that was shortened during the move: an index past its end goes back to 0.
    index_ = index_ + 1 < tickerArrs_.size() ? index_ + 1 : 0;
    runCurrent();
}

void KRLoopView::pause() {
    // running_ keeps the two calls paired, so a repeated pause() or resume() does nothing.
    if (running_) {
        ui::Animator::pause(this);
        running_ = false;
    }
}

void KRLoopView::resume() {
    if (!running_) {
        ui::Animator::resume(this);
        running_ = true;
    }
}

void KRLoopView::setTextColor(const QColor& color) {
    label()->setTextColor(color);
}

void KRLoopView::setTextFont(const QFont& font) {
    // A move under way keeps the width measured with the old font; the next one measures afresh.
    label()->setFont(font);
}

void KRLoopView::onOrientationChanged(unsigned orientation) {
    const QRectF screen = ui::Screen::bounds(ui::Orientation(orientation));
    QRectF f = frame();
    // A move under way keeps its old target; the new width counts from the next text.
    f.moveLeft(0);
    f.setWidth(screen.width());
    setFrame(f);
}
