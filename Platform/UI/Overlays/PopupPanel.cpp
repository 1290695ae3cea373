/*
 * Runs one showing of a popup from start to finish. present() builds a cover and the subclass's
 * panel on the window and fades them in; a tap on a button or the backdrop goes through tapped()
 * to clicked(), then close() fades the cover out and dismissed() follows. overlay_ marks a showing
 * in progress, and closing_ turns away further taps once an answer is in.
 */
#include "PopupPanel.h"

#include "UI/Controls/Button.h"
#include "UI/Gestures/TapGestureRecognizer.h"
#include "UI/Views/Window.h"

namespace ui {

PopupPanel::~PopupPanel() {
    if (overlay_) {
        delete overlay_.data();
    }
}

int PopupPanel::addButtonWithTitle(const QString& title) {
    titles_ << title;
    return int(titles_.size()) - 1;
}

Button* PopupPanel::buttonAtIndex(int index) const {
    return index >= 0 && index < buttons_.size() ? buttons_[index].data() : nullptr;
}

Button* PopupPanel::makeButton(int index) {
    auto* button = new Button;
    button->setTitle(titles_.value(index));
    button->addAction(ControlEvent::TouchUpInside, this, [this, index] { tapped(index); });
    // Buttons may be made in another order than their indexes: making button 2 first pads slots 0
    // and 1 with null.
    while (buttons_.size() <= index) {
        buttons_ << nullptr;
    }
    buttons_[index] = button;
    return button;
}

void PopupPanel::present(Window* window) {
    if (overlay_ || !window) {
        return;
    }
    // A panel asked for by a screen that has left already is never shown.
    const bool tied = screenTie_.tie(parent(), this, ScreenTie::Until::Covered, [this] {
        if (overlay_) {
            overlay_->removeFromSuperview();
            overlay_->deleteLater();
            overlay_ = nullptr;
        }
    });
    if (!tied) {
        return;
    }
    closing_ = false;
    buttons_.clear();
    const QSizeF size = window->bounds().size();
    overlay_ = new View(QRectF(QPointF(0, 0), size));
    overlay_->setBackgroundColor(QColor(0, 0, 0, 102));
    overlay_->addGestureRecognizer(new TapGestureRecognizer([this](GestureRecognizer* r) {
        // The panel's frame is in the cover's coordinates, so the tap is located there too; a
        // negative backdropIndex() leaves taps outside the panel without effect.
        if (panel_ && !panel_->frame().contains(r->locationInView(overlay_)) &&
            backdropIndex() >= 0) {
            tapped(backdropIndex());
        }
    }));
    panel_ = buildPanel(size);
    overlay_->addSubview(panel_);
    window->addSubview(overlay_);
    overlay_->setAlpha(0);
    // Sets the starting position outside the animation, so that the block below moves the panel
    // from here to its shown place.
    place(panel_, size, false);
    View::animate(kFadeSeconds, [&] {
        overlay_->setAlpha(1);
        place(panel_, size, true);
    });
}

void PopupPanel::tapped(int index) {
    if (closing_) {
        return;
    }
    // clicked() may delete this object, so no member is touched after it until the guarded pointer
    // is checked.
    QPointer<PopupPanel> self(this);
    screenTie_.answered();
    clicked(index);
    if (self) {
        close(index, true);
    }
}

void PopupPanel::dismissWithClickedButtonIndex(int index, bool animated) {
    if (!closing_) {
        close(index, animated);
    }
}

void PopupPanel::close(int index, bool animated) {
    if (!overlay_) {
        return;
    }
    closing_ = true;
    QPointer<PopupPanel> self(this);
    QPointer<View> overlay = overlay_;
    auto gone = [self, overlay, index](bool) {
        if (overlay) {
            overlay->removeFromSuperview();
            overlay->deleteLater();
        }
        if (self) {
            self->closing_ = false;
            self->dismissed(index);
        }
    };
    if (!animated) {
        // Cleared before gone() runs, so dismissed() already finds isVisible() false and can
        // present again.
        overlay_ = nullptr;
        gone(true);
        return;
    }
    const QSizeF size = overlay_->bounds().size();
    // The panel counts as gone from the tap on, so it can be shown again at once.
    View* panel = panel_;
    overlay_ = nullptr;
    View::animate(
        kFadeSeconds,
        [&] {
            overlay->setAlpha(0);
            if (panel) {
                place(panel, size, false);
            }
        },
        gone);
}

}  // namespace ui
