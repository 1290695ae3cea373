/*
 * Covers a view with a box that shows progress, and takes it away again. showHUDAddedTo() creates
 * the HUD at the view's size; the setters for mode, text and custom view each lay the box out
 * afresh around its new content. Both forms of hide() end in done(), which either removes and
 * deletes the HUD or only hides it, depending on removeOnHide_.
 */
#include "ProgressHUD.h"

#include "Clock/Clock.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"

#include <QPointer>

namespace ui {

namespace {
constexpr double kFadeSeconds = 0.3;
constexpr qreal kHudMargin = 20;
}  // namespace

ProgressHUD::ProgressHUD(const QRectF& frame)
    : View(frame),
      box_(new View),
      spinner_(new ActivityIndicator(ActivityIndicator::Style::WhiteLarge)),
      label_(new Label) {
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    box_->setBackgroundColor(QColor(0, 0, 0, 204));
    box_->setCornerRadius(10);
    addSubview(box_);
    box_->addSubview(spinner_);
    label_->setFont(fonts::boldSystemFont(16));
    label_->setTextColor(Qt::white);
    label_->setTextAlignment(Qt::AlignHCenter);
    box_->addSubview(label_);
}

ProgressHUD* ProgressHUD::showHUDAddedTo(View* view, bool animated) {
    if (!view) {
        return nullptr;
    }
    auto* hud = new ProgressHUD(view->bounds());
    view->addSubview(hud);
    hud->spinner_->startAnimating();
    hud->layoutSubviews();
    if (animated) {
        hud->setAlpha(0);
        View::animate(kFadeSeconds, [hud] { hud->setAlpha(1); });
    }
    return hud;
}

ProgressHUD* ProgressHUD::HUDForView(View* view) {
    if (!view) {
        return nullptr;
    }
    const QList<View*> subviews = view->subviews();
    // Goes backwards because the subview added last stands in front, so the topmost HUD is found
    // first.
    for (auto it = subviews.crbegin(); it != subviews.crend(); ++it) {
        if (auto* hud = qobject_cast<ProgressHUD*>(*it)) {
            return hud;
        }
    }
    return nullptr;
}

bool ProgressHUD::hideHUDForView(View* view, bool animated) {
    ProgressHUD* hud = HUDForView(view);
    if (!hud) {
        return false;
    }
    // A HUD is kept after hiding by default; one hidden through its view is removed and deleted
    // instead.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

void ProgressHUD::setMode(Mode mode) {
    mode_ = mode;
    layoutSubviews();
}

QString ProgressHUD::labelText() const {
    return label_->text();
}

void ProgressHUD::setLabelText(const QString& text) {
    label_->setText(text);
    layoutSubviews();
}

void ProgressHUD::setCustomView(View* view) {
    // Setting the same view again must not delete it. A replaced view is deleted here because the
    // HUD owns it, and null just empties the slot.
    if (custom_ && custom_ != view) {
        custom_->deleteLater();
        custom_->setParent(nullptr);
    }
    custom_ = view;
    if (view) {
        box_->addSubview(view);
    }
    layoutSubviews();
}

void ProgressHUD::setDimBackground(bool dim) {
    setBackgroundColor(dim ? QColor(0, 0, 0, 64) : QColor());
}

void ProgressHUD::layoutSubviews() {
    View* top = mode_ == Mode::Indeterminate ? static_cast<View*>(spinner_)
                : mode_ == Mode::CustomView  ? custom_
                                             : nullptr;
    spinner_->setHidden(mode_ != Mode::Indeterminate);
    if (custom_) {
        custom_->setHidden(mode_ != Mode::CustomView);
    }
    const QSizeF topSize = top ? top->frame().size() : QSizeF();
    // Long text is capped so that the box keeps clear of the view's edges: in a view 375 wide the
    // text gets at most 295 and the box 335, which leaves 20 on each side.
    const qreal textWidth = label_->text().isEmpty()
                                ? 0
                                : qMin(bounds().width() - 4 * kHudMargin,
                                       TextLayout::singleLineWidth(label_->text(), label_->font()));
    const qreal textHeight = label_->text().isEmpty() ? 0 : 20;
    const qreal gap = top && textHeight > 0 ? 8 : 0;
    // With a 37 x 37 icon and text 100 wide the box is 140 wide and 105 high (37 + 8 + 20 + 40),
    // and the label starts at 65.
    const QSizeF box(qMax<qreal>(qMax(topSize.width(), textWidth) + 2 * kHudMargin, 0),
                     topSize.height() + gap + textHeight + 2 * kHudMargin);
    box_->setFrame(QRectF(
        QPointF((bounds().width() - box.width()) / 2, (bounds().height() - box.height()) / 2),
        box));
    if (top) {
        top->setFrame(QRectF(QPointF((box.width() - topSize.width()) / 2, kHudMargin), topSize));
    }
    label_->setFrame(QRectF(kHudMargin, kHudMargin + topSize.height() + gap,
                            box.width() - 2 * kHudMargin, textHeight));
}

void ProgressHUD::hide(bool animated) {
    if (!animated) {
        done();
        return;
    }
    // The HUD can be deleted while it fades, so the completion goes through a guarded pointer.
    QPointer<ProgressHUD> self(this);
    View::animate(
        kFadeSeconds, [this] { setAlpha(0); },
        [self](bool) {
            if (self) {
                self->done();
            }
        });
}

void ProgressHUD::hide(bool animated, double delaySeconds) {
    clk::after(int(delaySeconds * 1000), this, [this, animated] { hide(animated); });
}

void ProgressHUD::done() {
    spinner_->stopAnimating();
    // With removeOnHide_ set, callers must drop their pointer: deleteLater() frees the HUD once
    // control is back in the event loop.
    if (removeOnHide_) {
        removeFromSuperview();
        deleteLater();
    } else {
        setHidden(true);
    }
}

}  // namespace ui
