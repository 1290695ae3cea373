/*
 * Runs a modal dialog from show() to its own deletion. The constructor stores the texts and sizes
 * the view to the key window; show() ties the dialog to its delegate's screen, builds the subviews
 * and fades them in. A tap on a button or the backdrop goes through an onClick method, which
 * starts the fade-out and then passes an index to the delegate. buildContent() reads texts, colour
 * and font when show() runs, so the setters have to be called before it.
 */
#include "Base/Views/KRAlertView.h"

#include "Base/Extensions/ImageExtensions.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Window.h"

#include <cmath>

namespace {

// Shared by the separators and the pressed background of the buttons.
const QColor kLineColor(233, 233, 233);
const QColor kButtonTitle(102, 102, 102);
const QColor kSinglePressedTitle(252, 91, 83);

// Normal and pressed looks are two plain images drawn at the button's size, so frame has to be
// final here. The button comes back without a parent; the caller has to add it to one.
ui::Button* alertButton(const QRectF& frame, const QString& title) {
    auto* button = new ui::Button(frame);
    button->setBackgroundColor(Qt::transparent);
    button->setBackgroundImage(
        ImageExtensions::imageWithDrawColor(Qt::white, QRectF(QPointF(0, 0), frame.size())));
    button->setBackgroundImage(
        ImageExtensions::imageWithDrawColor(kLineColor, QRectF(QPointF(0, 0), frame.size())),
        ui::StateHighlighted);
    button->setTitleFont(fonts::systemFont(16));
    button->setTitleColor(kButtonTitle);
    button->setTitle(title);
    return button;
}

ui::View* rule(const QRectF& frame) {
    auto* line = new ui::View(frame);
    line->setBackgroundColor(kLineColor);
    return line;
}

}  // namespace

KRAlertView::KRAlertView(const QString& title, KRAlertViewDelegate* delegate,
                         const QString& cancelTitle, const QString& nextTitle)
    : title_(title), cancelTitle_(cancelTitle), nextTitle_(nextTitle), delegate_(delegate) {
    // Held in a QPointer: if the window is deleted before show(), this reads null and the adding
    // is skipped.
    window_ = ui::Window::keyWindow();
    setFrame(window_ ? window_->bounds() : ui::Screen::bounds());
}

void KRAlertView::show() {
    if (isShowing_) {
        return;
    }
    const bool tied =
        screenTie_.tie(delegate_.object(), this, ui::ScreenTie::Until::Covered, [this] {
            // With the flag cleared first, a removeSuperview() that still arrives returns early
            // and starts no fade. deleteLater() keeps the object alive until this callback has
            // returned.
            isShowing_ = false;
            removeFromSuperview();
            deleteLater();
        });
    // Asked for by a screen that has left already: never shown, and done with.
    if (!tied) {
        deleteLater();
        return;
    }
    isShowing_ = true;
    buildContent();
    if (window_) {
        window_->addSubview(this);
    }
    // The start value has to be set before animate(), or there would be nothing to fade from.
    viewContent_->setAlpha(0);
    animate(kFadeSeconds, [this] { viewContent_->setAlpha(1); });
}

void KRAlertView::removeSuperview() {
    if (!isShowing_) {
        return;
    }
    // Cleared before the fade rather than after it, so a second call during the fade starts no
    // second animation. isShowing() is therefore false while the dialog is still fading.
    isShowing_ = false;
    // The dialog may be deleted before the fade ends; the completion then finds null and does
    // nothing.
    QPointer<KRAlertView> self(this);
    animate(
        kFadeSeconds, [this] { setAlpha(0); },
        [self](bool) {
            if (self) {
                self->removeFromSuperview();
                self->deleteLater();
            }
        });
}

void KRAlertView::onClickWithClear() {
    // Dismissing first means the delegate already sees isShowing() as false. The dialog it
    // receives is still valid, since deletion is deferred.
    dismissAlert();
    report(0);
}

void KRAlertView::onClickWithNext() {
    dismissAlert();
    report(1);
}

void KRAlertView::report(qint64 index) {
    if (KRAlertViewDelegate* delegate = delegate_.get()) {
        delegate->alertView(this, index);
    }
}

void KRAlertView::buildContent() {
    // A second show() after a dismissal never gets here (the dialog is gone by then), so the
    // content is built exactly once.
    const QRectF whole = bounds();
    // Leaves 20 points on either side: a window 320 wide gives a card of 280 and a title of 240.
    const qreal cardWidth = whole.width() - 40;

    viewContent_ = new ui::View(whole);
    viewContent_->setBackgroundColor(Qt::transparent);
    addSubview(viewContent_);

    // Added before the card so that it lies beneath it; a tap beside the card counts as the first
    // button.
    buttonBlack_ = new ui::Button(whole);
    buttonBlack_->setBackgroundColor(QColor(0, 0, 0, qRound(255 * 0.3)));
    buttonBlack_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithClear(); });
    viewContent_->addSubview(buttonBlack_);

    // Top and height are provisional; the end of this method sets them once the buttons are
    // placed.
    viewCurrent_ = new ui::View(QRectF(20, 100, cardWidth, 100));
    viewCurrent_->setBackgroundColor(Qt::white);
    viewCurrent_->setCornerRadius(2);
    viewCurrent_->setClipsToBounds(true);
    viewContent_->addSubview(viewCurrent_);

    const QFont font = fontTitle_.value_or(fonts::systemFont(16));
    titleLabel_ = new ui::Label(QRectF(20, 30, cardWidth - 40, 20));
    titleLabel_->setBackgroundColor(Qt::transparent);
    titleLabel_->setTextAlignment(Qt::AlignHCenter);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setFont(font);
    titleLabel_->setTextColor(colorTitle_.isValid() ? colorTitle_ : QColor(102, 102, 102));
    viewCurrent_->addSubview(titleLabel_);

    ui::ParagraphStyle paragraph;
    paragraph.lineSpacing = 5;
    paragraph.lineBreak = ui::LineBreak::WordWrap;
    paragraph.alignment = Qt::AlignHCenter;
    // Measured with the font, width and paragraph style that the tall case below draws with, so
    // the lines break alike.
    const qreal measured =
        ui::TextLayout::boundingSize(title_, font, titleLabel_->frame().width(), paragraph)
            .height();
    if (measured > 40) {
        QRectF frame = titleLabel_->frame();
        // Rounds to a whole number above the measured height, so the last line is not cut: 62.4
        // becomes 63.
        frame.setHeight(std::floor(measured + 1));
        titleLabel_->setFrame(frame);
        titleLabel_->setAttributedText({title_, font, titleLabel_->textColor(), paragraph});
    } else {
        titleLabel_->setText(title_);
    }

    // Everything below hangs on the title's bottom edge. A title 20 high ends at 50, so the line
    // is at 80 and the buttons start at 81.
    imageBottomLine_ = rule(QRectF(0, titleLabel_->frame().bottom() + 30, cardWidth, 1));
    viewCurrent_->addSubview(imageBottomLine_);
    const qreal buttonsTop = imageBottomLine_->frame().bottom();

    if (!nextTitle_.isEmpty()) {
        btnBack_ = alertButton(QRectF(0, buttonsTop, cardWidth / 2, 44), cancelTitle_);
        viewCurrent_->addSubview(btnBack_);
        // On a card of 280 the first button ends at 140, the line takes 140 to 141 and the second
        // button starts at 141. The card clips whatever passes its right edge.
        imageCenterLine_ = rule(QRectF(std::floor(btnBack_->frame().right()), buttonsTop, 1, 44));
        viewCurrent_->addSubview(imageCenterLine_);
        btnNext_ = alertButton(
            QRectF(imageCenterLine_->frame().right(), buttonsTop, btnBack_->frame().width(), 44),
            nextTitle_);
        btnNext_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithNext(); });
        viewCurrent_->addSubview(btnNext_);
    } else {
        btnBack_ = alertButton(QRectF(0, buttonsTop, cardWidth, 44), cancelTitle_);
        btnBack_->setTitleColor(kSinglePressedTitle, ui::StateHighlighted);
        viewCurrent_->addSubview(btnBack_);
    }
    // Both branches set btnBack_, so one connection here serves either layout.
    btnBack_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithClear(); });

    QRectF card = viewCurrent_->frame();
    // The card ends where the buttons end. With a title 20 high that is 125, and in a window 568
    // high the top becomes floor(221.5), 221.
    card.setHeight(btnBack_->frame().bottom());
    card.moveTop(std::floor((whole.height() - card.height()) / 2));
    viewCurrent_->setFrame(card);
}
