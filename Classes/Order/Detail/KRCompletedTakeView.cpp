/*
 * Builds a modal alert and runs it through one life: Made, Appearing, Showing, Closing, Removed.
 * Both public constructors lay out backdrop and card at once, and nothing reaches the window until
 * show() or showDelay() ties the alert to its delegate's screen and calls appear(). A button tap
 * or the countdown then leads to fadeOut(), which removes the view and schedules its deletion,
 * while takeDown() does the same without a fade. The shared state_ decides what late animation
 * callbacks, timer ticks and repeated taps may still do, so each path sets it before acting.
 */
#include "KRCompletedTakeView.h"

#include "Base/Views/KRLineView.h"
#include "Clock/Timer.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"

#include <QPointer>
#include <cmath>
#include <limits>

namespace krcompletedtake {

const QColor kDarkText(51, 51, 51);
const QColor kMessageText(102, 102, 102);
const QColor kCancelText(153, 153, 153);
const QColor kGreen(32, 198, 122);
const QColor kLine(233, 233, 233);
constexpr qreal kCardX = 30;
constexpr qreal kInset = 20;
constexpr qreal kShortMessageHeight = 16;
constexpr qreal kOneLineLimit = 30;

ui::Button* cardButton(const QRectF& frame, const QString& title, const QColor& titleColor,
                       const QColor& background) {
    auto* button = new ui::Button(frame);
    button->setBackgroundColor(background);
    button->setTitle(title);
    button->setTitleColor(titleColor);
    button->setTitleFont(fonts::systemFont(14));
    button->setAdjustsImageWhenHighlighted(false);
    return button;
}

}  // namespace krcompletedtake

// Both public constructors delegate here. Without a key window the view takes the screen's bounds
// and window_ stays null, in which case appear() adds it to no window.
KRCompletedTakeView::KRCompletedTakeView(int type, KRCompletedTakeViewDelegate* delegate)
    : ui::View(ui::Window::keyWindow() ? ui::Window::keyWindow()->bounds() : ui::Screen::bounds()),
      window_(ui::Window::keyWindow()),
      takeViewType_(type) {
    delegate_.reset(delegate);
}

KRCompletedTakeView::KRCompletedTakeView(const QString& title, const QString& message,
                                         KRCompletedTakeViewDelegate* delegate,
                                         const QString& cancelTitle, const QString& nextTitle)
    : KRCompletedTakeView(0, delegate) {
    titleText_ = title;
    messageText_ = message;
    cancelTitle_ = cancelTitle;
    nextTitle_ = nextTitle;
    // Comes last because setup() reads the texts and the type while it lays out the card.
    setup();
}

KRCompletedTakeView::KRCompletedTakeView(const QString& iconName, const QString& title,
                                         const QString& message,
                                         KRCompletedTakeViewDelegate* delegate)
    : KRCompletedTakeView(1, delegate) {
    iconName_ = iconName;
    titleText_ = title;
    messageText_ = message;
    setup_delay();
}

KRCompletedTakeView::~KRCompletedTakeView() = default;

// Backdrop, card and title, the same in both styles.
void KRCompletedTakeView::setup() {
    const qreal width = bounds().width();
    backdrop_ = new ui::Button(bounds());
    // The backdrop covers the full bounds and gets no action here, so a tap beside the card is
    // taken by it and closes nothing.
    backdrop_->setBackgroundColor(QColor(0, 0, 0, 77));
    backdrop_->setAdjustsImageWhenHighlighted(false);
    addSubview(backdrop_);

    // The height stays 0 until centreCard() sets it, once the content's bottom is known. On a
    // window 375 wide the card is 315 wide, and the title 275.
    card_ =
        new ui::View(QRectF(krcompletedtake::kCardX, 0, width - 2 * krcompletedtake::kCardX, 0));
    card_->setBackgroundColor(Qt::white);
    card_->setCornerRadius(6);
    card_->setClipsToBounds(true);
    addSubview(card_);
    const qreal cardWidth = card_->frame().width();

    // The icon style places its title later, under the icon, so setup_delay() continues from here.
    // No buttons are made for it, and btnCompleted_ and btnCancel_ stay null.
    if (takeViewType_ == 1) {
        return;
    }
    title_ = new ui::Label(QRectF(krcompletedtake::kInset, 20, cardWidth - 40, 20));
    title_->setFont(fonts::systemFont(18));
    title_->setTextColor(krcompletedtake::kDarkText);
    title_->setTextAlignment(Qt::AlignCenter);
    title_->setText(titleText_);
    card_->addSubview(title_);
    // With a one-line message the title ends at 40 and the message runs from 60 to 76. Two buttons
    // then span 96 to 140, making the card 140 high; the single button spans 101 to 131.
    const qreal messageBottom = placeMessage(title_->frame().bottom() + 20, 10);

    if (!nextTitle_.isEmpty()) {
        const qreal top = messageBottom + 20;
        const qreal half = cardWidth / 2;
        btnCancel_ = krcompletedtake::cardButton(QRectF(0, top, half, 44), cancelTitle_,
                                                 krcompletedtake::kCancelText, Qt::white);
        btnCancel_->addAction(ui::ControlEvent::TouchUpInside, this,
                              [this] { onClickWithClear(); });
        card_->addSubview(btnCancel_);
        btnCompleted_ = krcompletedtake::cardButton(QRectF(half, top, half, 44), nextTitle_,
                                                    krcompletedtake::kGreen, Qt::white);
        card_->addSubview(btnCompleted_);
        // The hairlines overlap the buttons' frames, so they are added after them to lie on top.
        card_->addSubview(
            KRLineView::lineWithFrame(QRectF(0, top, cardWidth, 0.5), krcompletedtake::kLine));
        card_->addSubview(
            KRLineView::lineWithFrame(QRectF(half, top, 0.5, 44), krcompletedtake::kLine));
    } else {
        // In the one-button layout the button carries the cancel title but is stored as
        // btnCompleted_, so tapping it reports index 1, not 0.
        btnCompleted_ =
            krcompletedtake::cardButton(QRectF((cardWidth - 146) / 2, messageBottom + 25, 146, 30),
                                        cancelTitle_, Qt::white, krcompletedtake::kGreen);
        card_->addSubview(btnCompleted_);
    }
    btnCompleted_->addAction(ui::ControlEvent::TouchUpInside, this,
                             [this] { onClickWithCompleted(); });
    centreCard(btnCompleted_->frame().bottom());
}

// Needs setup() first for the card. With an icon the title starts at 25 + 37 + 15 = 77 and a
// one-line message ends at 123, giving a card 148 high; without one the title starts at 25 and the
// card is 96 high.
void KRCompletedTakeView::setup_delay() {
    setup();
    const qreal cardWidth = card_->frame().width();
    qreal titleTop = 25;
    if (!iconName_.isEmpty()) {
        icon_ = new ui::ImageView(ui::Image::named(iconName_));
        icon_->setFrame(QRectF((cardWidth - 37) / 2, 25, 37, 37));
        card_->addSubview(icon_);
        titleTop = icon_->frame().bottom() + 15;
    }
    title_ = new ui::Label(QRectF(krcompletedtake::kInset, titleTop, cardWidth - 40, 20));
    title_->setFont(fonts::systemFont(18));
    title_->setTextColor(krcompletedtake::kDarkText);
    title_->setTextAlignment(Qt::AlignCenter);
    title_->setText(titleText_);
    card_->addSubview(title_);
    centreCard(placeMessage(title_->frame().bottom() + 10, 5) + 25);
}

// The message under the title: one short line keeps 16 points, a longer text the height it
// measures, rounded down after one more point. Answers its bottom.
qreal KRCompletedTakeView::placeMessage(qreal top, qreal lineSpacing) {
    // Takes its width from title_, so the title has to exist before this is called.
    const qreal width = title_->frame().width();
    ui::AttributedText text{
        messageText_, fonts::systemFont(14), krcompletedtake::kMessageText,
        ui::ParagraphStyle{lineSpacing, Qt::AlignCenter, ui::LineBreak::WordWrap}};
    const qreal measured = ui::TextLayout::boundingSize(text, width).height();
    qreal height = krcompletedtake::kShortMessageHeight;
    // A measured height of 30 or less gives 16; 41.2 gives floor(42.2) = 42.
    if (measured > krcompletedtake::kOneLineLimit) {
        height = std::floor(static_cast<float>(measured + 1));
    }
    message_ = new ui::Label(QRectF(krcompletedtake::kInset, top, width, height));
    message_->setNumberOfLines(0);
    message_->setAttributedText(text);
    card_->addSubview(message_);
    return message_->frame().bottom();
}

void KRCompletedTakeView::centreCard(qreal height) {
    QRectF frame = card_->frame();
    frame.setHeight(height);
    // Rounded down to a whole point: a card 140 high in a view 667 high gets top 263, not 263.5.
    frame.moveTop(std::floor((bounds().height() - height) / 2));
    card_->setFrame(frame);
}

void KRCompletedTakeView::appear() {
    if (window_) {
        window_->addSubview(this);
    }
    setAlpha(0);
    // The fade may outlive the alert, so its end goes through a guarded pointer. The state check
    // keeps a dismissal made during the fade-in: by then the state is Closing and must not return
    // to Showing. For showDelay() the state is Showing already and the callback changes nothing.
    QPointer<KRCompletedTakeView> self(this);
    animate(
        kFadeSeconds, [this] { setAlpha(1); },
        [self](bool) {
            if (self && self->state_ == State::Appearing) {
                self->state_ = State::Showing;
            }
        });
}

// On false the alert is already Removed and due for deletion, so the caller must return without
// showing it.
bool KRCompletedTakeView::tieToScreen(ui::ScreenTie::Until until) {
    if (screenTie_.tie(delegate_.object(), this, until, [this] { takeDown(); })) {
        return true;
    }
    // Asked for by a screen that has left already: never shown, and done with.
    takeDown();
    return false;
}

void KRCompletedTakeView::show() {
    // Any state but Made is refused, so a second call, or one after showDelay(), does nothing. The
    // state is tested first, so such a call does not tie the alert again.
    if (state_ != State::Made || !tieToScreen(ui::ScreenTie::Until::Covered)) {
        return;
    }
    state_ = State::Appearing;
    appear();
}

void KRCompletedTakeView::showDelay(double seconds) {
    // What follows the outcome knows its form may be covered by then (KRIdentifyPayController).
    if (state_ != State::Made || !tieToScreen(ui::ScreenTie::Until::Left)) {
        return;
    }
    // A delay of 0.2 becomes 0.5 and one of 10 becomes 3. The lower bound also keeps the countdown
    // longer than the 0.35 s fade-in.
    objDelay_ = std::min(std::max(seconds, kShortestDelay), kLongestDelay);
    // Set before the timer starts, because onAlertTimer() ignores ticks in other states. The
    // countdown therefore includes the fade-in.
    state_ = State::Showing;
    timerDelay_ = new clk::Timer(this);
    connect(timerDelay_, &clk::Timer::timeout, this, [this] { onAlertTimer(); });
    timerDelay_->start(kTickMs);
    appear();
}

void KRCompletedTakeView::onAlertTimer() {
    // After a dismissal the timer may still tick until the view is deleted; this stops it from
    // starting a second closing fade.
    if (state_ != State::Showing) {
        return;
    }
    // Counted down in the single-precision tenth the delay was always counted in: 1.5 s
    // ends on the 15th tick, not a 16th.
    objDelay_ -= static_cast<double>(0.1f);
    if (objDelay_ > 0) {
        return;
    }
    timerDelay_->stop();
    // This runs inside the timer's own signal, so the timer is deleted later rather than here. The
    // pointer is cleared so that takeDown() does not touch it afterwards.
    timerDelay_->deleteLater();
    timerDelay_ = nullptr;
    fadeOut(kSelfCloseSeconds, true);
}

// Closing: fades out, leaves the window and, when it closed by itself, tells index 0.
void KRCompletedTakeView::fadeOut(double seconds, bool tellClosed) {
    // Set before the animation so that further taps and dismissals are refused while the fade
    // runs.
    state_ = State::Closing;
    QPointer<KRCompletedTakeView> self(this);
    animate(
        seconds, [this] { setAlpha(0); },
        [self, tellClosed](bool) {
            // Taken down meanwhile, with the screen it spoke for: nobody is told.
            if (!self || self->state_ != State::Closing) {
                return;
            }
            self->state_ = State::Removed;
            self->removeFromSuperview();
            // Deletion is deferred, so the view is still valid when tell() passes it to the
            // delegate. A delegate must not keep the pointer after that call.
            self->deleteLater();
            if (tellClosed) {
                self->tell(0);
            }
        });
}

// The way out with no fade and no answer to the delegate. Setting Removed also makes a fade still
// under way end without effect.
void KRCompletedTakeView::takeDown() {
    state_ = State::Removed;
    if (timerDelay_) {
        timerDelay_->stop();
    }
    removeFromSuperview();
    deleteLater();
}

void KRCompletedTakeView::tell(int buttonIndex) {
    // The delegate is held weakly, so it is fetched at each use and may be gone.
    if (KRCompletedTakeViewDelegate* delegate = delegate_.get()) {
        delegate->completedTakeView(this, buttonIndex);
    }
}

// A button of an alert already closing takes no tap: a second "确认取件" in the fade would
// confirm the pick-up twice.
void KRCompletedTakeView::onClickWithClear() {
    if (state_ == State::Closing || state_ == State::Removed) {
        return;
    }
    // The fade has begun by the time the delegate hears 0, so it sees the state Closing.
    dismissAlert();
    tell(0);
}

void KRCompletedTakeView::onClickWithCompleted() {
    if (state_ == State::Closing || state_ == State::Removed) {
        return;
    }
    // Here the delegate hears first, with the alert still up. If it dismisses the alert itself, or
    // its screen goes and takes the alert down, the dismissAlert() below finds another state and
    // does nothing.
    tell(1);
    dismissAlert();
}

// Also while it fades in: a choice made then is told, and an alert left up after it would
// stay over whatever its delegate does next.
void KRCompletedTakeView::removeSuperview() {
    if (state_ != State::Showing && state_ != State::Appearing) {
        return;
    }
    // Passes false because a tap is reported by its own handler; an icon alert dismissed this way
    // before its time is up tells nobody.
    fadeOut(kFadeSeconds, false);
}
