/*
 * Shows one text through two stacked labels of the same size and style. With a cross-fade,
 * setText() swaps their roles on each change, so current_ is the label with the newest text and
 * other_ the one fading out or waiting unseen.
 */
#include "CyclingLabel.h"

#include "Label.h"

#include <utility>

namespace ui {

CyclingLabel::CyclingLabel(const QRectF& frame)
    : View(frame), current_(new Label(bounds())), other_(new Label(bounds())) {
    addSubview(current_);
    addSubview(other_);
    other_->setAlpha(0);
}

QString CyclingLabel::text() const {
    return current_->text();
}

void CyclingLabel::setText(const QString& text) {
    if (effect_ == TransitionEffect::None) {
        current_->setText(text);
        return;
    }
    // The two labels change places: the other one takes the text and fades in over the
    // current one, which fades out.
    std::swap(current_, other_);
    current_->setText(text);
    bringSubviewToFront(current_);
    // The animation gets copies of the pointers, as the next setText() swaps the members.
    Label* leaving = other_;
    Label* coming = current_;
    View::animate(duration_, [leaving, coming] {
        leaving->setAlpha(0);
        coming->setAlpha(1);
    });
}

void CyclingLabel::setFont(const QFont& font) {
    // Both labels are styled, since the hidden one shows the next text.
    current_->setFont(font);
    other_->setFont(font);
}

void CyclingLabel::setTextColor(const QColor& color) {
    current_->setTextColor(color);
    other_->setTextColor(color);
}

void CyclingLabel::setTextAlignment(Qt::Alignment alignment) {
    current_->setTextAlignment(alignment);
    other_->setTextAlignment(alignment);
}

void CyclingLabel::layoutSubviews() {
    current_->setFrame(bounds());
    other_->setFrame(bounds());
}

}  // namespace ui
