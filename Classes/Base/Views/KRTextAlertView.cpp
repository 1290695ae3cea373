/*
 * Shows a card with a title, a text input and two buttons over a dimmed screen, and reports the
 * text to a delegate. The constructor builds all the views, but they reach the window only in
 * show(), which fades them in and starts watching the keyboard. dismissAlert() fades out, while
 * takeDown() removes the dialog at once. These three share appearing_, isShowing_ and the counter
 * fade_, by which a finished fade learns whether a later call has overtaken it. The input's
 * delegate methods limit the text and resize the card, and the keyboard notifications move it.
 */
#include "Base/Views/KRTextAlertView.h"

#include "Base/Extensions/ImageExtensions.h"
#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextCut.h"
#include "UI/Text/TextInputFilter.h"
#include "UI/Views/Window.h"

#include <algorithm>
#include <cmath>

namespace {

const QColor kGreen(32, 198, 122);
const QColor kRule(233, 233, 233);

ui::Button* barButton(const QRectF& frame, const QString& title, const QColor& pressedBackground,
                      const QColor& titleColor, const QColor& pressedTitle) {
    auto* button = new ui::Button(frame);
    button->setBackgroundImage(
        ImageExtensions::imageWithDrawColor(Qt::white, QRectF(QPointF(0, 0), frame.size())));
    button->setBackgroundImage(
        ImageExtensions::imageWithDrawColor(pressedBackground, QRectF(QPointF(0, 0), frame.size())),
        ui::StateHighlighted);
    button->setTitleFont(fonts::systemFont(18));
    button->setTitleColor(titleColor);
    button->setTitleColor(pressedTitle, ui::StateHighlighted);
    button->setTitle(title);
    return button;
}

// Only a null text takes the default; an empty one that is not null stays, and gives an empty
// title.
QString orDefault(const QString& text, const char* fallback) {
    return text.isNull() ? QString::fromUtf8(fallback) : text;
}

}  // namespace

KRTextAlertView::KRTextAlertView(const QString& title, KRTextAlertViewDelegate* delegate,
                                 const QString& cancelTitle, const QString& nextTitle)
    : delegate_(delegate) {
    window_ = ui::Window::keyWindow();
    setFrame(window_ ? window_->bounds() : ui::Screen::bounds());
    build(orDefault(title, "提示"), orDefault(cancelTitle, "取消"), orDefault(nextTitle, "确定"));
}

KRTextAlertView::~KRTextAlertView() {
    // Going away while being edited takes the keyboard down, which notifies and asks the
    // input's delegate: neither may reach this half-destroyed dialog.
    notes::NotificationCenter::defaultCenter().remove(this);
    textQuestion_->setDelegate(nullptr);
    textQuestion_->resignFirstResponder();
}

// Lays the card out from the top down, each part placed from the frame of the one above it, so the
// order of creation matters.
void KRTextAlertView::build(const QString& title, const QString& cancelTitle,
                            const QString& nextTitle) {
    const QRectF whole = bounds();
    const qreal cardWidth = whole.width() - 30;

    buttonBlack_ = new ui::Button(whole);
    buttonBlack_->setBackgroundColor(QColor(0, 0, 0, qRound(255 * 0.3)));
    addSubview(buttonBlack_);

    viewCurrent_ = new ui::View(QRectF(0, 0, cardWidth, 200));
    viewCurrent_->setCenter(QPointF(whole.width() / 2, whole.height() / 2 - 100));
    viewCurrent_->setBackgroundColor(Qt::white);
    viewCurrent_->setCornerRadius(4);
    viewCurrent_->setClipsToBounds(true);
    addSubview(viewCurrent_);

    lblTitle_ = new ui::Label(QRectF(20, 20, cardWidth - 40, 20));
    lblTitle_->setBackgroundColor(Qt::transparent);
    lblTitle_->setTextAlignment(Qt::AlignHCenter);
    lblTitle_->setTextColor(QColor(51, 51, 51));
    lblTitle_->setFont(fonts::systemFont(18));
    lblTitle_->setText(title);
    viewCurrent_->addSubview(lblTitle_);

    textQuestion_ =
        new ui::TextView(QRectF(15, lblTitle_->frame().bottom() + 40, cardWidth - 30, 42));
    textQuestion_->setBackgroundColor(Qt::transparent);
    textQuestion_->setLineLimits(1, 5);
    textQuestion_->setContentInset(QMarginsF(5, 0, 5, 0));
    textQuestion_->setFont(fonts::systemFont(16));
    textQuestion_->setTextColor(QColor(51, 51, 51));
    textQuestion_->setPlaceholder(QStringLiteral("备注"), QColor(188, 188, 188));
    textQuestion_->setKeyboardType(ui::KeyboardType::Default);
    textQuestion_->setEnablesReturnKeyAutomatically(true);
    textQuestion_->setDelegate(this);

    const QRectF input = textQuestion_->frame();
    lineText_ = new ui::View(
        QRectF(lblTitle_->frame().left(), input.bottom() - 2, lblTitle_->frame().width(), 1));
    lineText_->setBackgroundColor(kGreen);
    viewCurrent_->addSubview(lineText_);
    viewCurrent_->addSubview(textQuestion_);

    viewBottom_ = new ui::View(QRectF(0, input.bottom() + 40, cardWidth, 44));
    viewBottom_->setBackgroundColor(Qt::white);
    viewCurrent_->addSubview(viewBottom_);

    // Rounding down keeps the seam on a whole point, and the second button takes the rest: a card
    // 345 wide gives 172 and 173.
    const qreal half = std::floor(cardWidth / 2);
    btnBack_ = barButton(QRectF(0, 0, half, 44), cancelTitle, QColor(215, 215, 215),
                         QColor(153, 153, 153), QColor(102, 102, 102));
    btnBack_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithClear(); });
    viewBottom_->addSubview(btnBack_);
    btnNext_ =
        barButton(QRectF(half, 0, cardWidth - half, 44), nextTitle, kGreen, kGreen, Qt::white);
    btnNext_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithNext(); });
    viewBottom_->addSubview(btnNext_);
    // The rules are added after the buttons, whose background images would otherwise cover them.
    auto* topRule = new ui::View(QRectF(0, 0, cardWidth, 0.5));
    topRule->setBackgroundColor(kRule);
    viewBottom_->addSubview(topRule);
    auto* middleRule = new ui::View(QRectF(half, 0, 0.5, 44));
    middleRule->setBackgroundColor(kRule);
    viewBottom_->addSubview(middleRule);

    // The height of 200 was provisional. The input ends at 80 + 42 = 122 and the buttons at 122 +
    // 40 + 44 = 206, which becomes the card's height while its top stays put.
    QRectF card = viewCurrent_->frame();
    card.setHeight(viewBottom_->frame().bottom());
    viewCurrent_->setFrame(card);
}

void KRTextAlertView::setPlaceholder(const QString& placeholder) {
    textQuestion_->setPlaceholder(placeholder.isNull() ? QString() : placeholder,
                                  QColor(188, 188, 188));
}

void KRTextAlertView::setKeyboardTypeNumber(qint64 type) {
    Q_UNUSED(type);
    textQuestion_->setKeyboardType(ui::KeyboardType::NumberPad);
}

qint64 KRTextAlertView::contentCount() {
    // A limit of zero or less stands for the maximum, which is stored on first use; this is why
    // the getter is not const.
    if (contentCount_ <= 0) {
        contentCount_ = kMaxContentCount;
    }
    return contentCount_;
}

void KRTextAlertView::show() {
    // isShowing_ stays set until a fade-out ends, so a call during one does nothing, unless the
    // dialog was closed while still fading in.
    if (isShowing_ || appearing_) {
        return;
    }
    // Its screen keeps it; one that has left already has it shown no more.
    if (!screenTie_.tie(delegate_.object(), this, ui::ScreenTie::Until::Covered,
                        [this] { takeDown(); })) {
        return;
    }
    appearing_ = true;
    open_ = true;
    auto& center = notes::NotificationCenter::defaultCenter();
    // A dialog closed during its fade-in and opened again may still be observing; removing it
    // first keeps each notification from being handled twice.
    center.remove(this);
    center.observe(ui::Keyboard::WillShowNotification, this,
                   [this](const notes::Notification& n) { keyBoardWillShow(n); });
    center.observe(ui::Keyboard::WillHideNotification, this,
                   [this](const notes::Notification& n) { keyBoardWillHide(n); });
    if (window_) {
        window_->addSubview(this);
    }
    setAlpha(0);
    QPointer<KRTextAlertView> self(this);
    // Each fade takes a number. If show() took 1 and dismissAlert() then took 2, the first
    // completion finds 2 and leaves the state alone.
    const quint64 fade = ++fade_;
    animate(
        kFadeSeconds, [this] { setAlpha(1); },
        [self, fade](bool) {
            // Closed while it faded in: it stays closed.
            if (self && self->fade_ == fade) {
                self->appearing_ = false;
                self->isShowing_ = true;
                self->textQuestion_->becomeFirstResponder();
            }
        });
}

// Also from the middle of the fade-in: a choice made then is told, and a dialog left up after
// it would stay over whatever its delegate does next.
void KRTextAlertView::dismissAlert() {
    if (!isShowing_ && !appearing_) {
        return;
    }
    appearing_ = false;
    open_ = false;
    // The keyboard observers stay until the fade-out ends, so the card can still move as the
    // keyboard goes down.
    textQuestion_->resignFirstResponder();
    QPointer<KRTextAlertView> self(this);
    const quint64 fade = ++fade_;
    animate(
        kFadeSeconds, [this] { setAlpha(0); },
        [self, fade](bool) {
            // Opened again while it faded out: the newer fade decides, and it stays up.
            if (self && self->fade_ == fade) {
                self->isShowing_ = false;
                notes::NotificationCenter::defaultCenter().remove(self);
                self->removeFromSuperview();
            }
        });
}

// Run by the screen tie set up in show(). It closes without an animation and reports nothing to
// the delegate, and show() may be called again straight after.
void KRTextAlertView::takeDown() {
    ++fade_;  // a fade under way ends in nothing
    appearing_ = false;
    open_ = false;
    isShowing_ = false;
    textQuestion_->resignFirstResponder();
    notes::NotificationCenter::defaultCenter().remove(this);
    removeFromSuperview();
}

void KRTextAlertView::onClickWithClear() {
    // Closing starts before the delegate is told, so whatever the delegate shows in answer meets a
    // dialog already on its way out. Flag 0 means cancel, and the text typed is kept.
    dismissAlert();
    report(0);
}

void KRTextAlertView::onClickWithNext() {
    dismissAlert();
    if (delegate_) {
        report(1);
        // Cleared only after the report, which reads the text from the input. The next showing
        // then starts empty.
        textQuestion_->setText(QString());
    }
}

void KRTextAlertView::report(qint64 flag) {
    if (KRTextAlertViewDelegate* delegate = delegate_.get()) {
        delegate->textAlertView(this, textQuestion_->text(), flag);
    }
}

bool KRTextAlertView::textViewShouldChangeText(ui::TextView* view, int location, int length,
                                               const QString& replacement) {
    // The limit applies to the text as it would be after the edit, not to the piece typed.
    const QString would =
        ui::TextInputFilter::applied(view->text(), {location, length, replacement});
    const qint64 limit = std::min(contentCount(), kMaxContentCount);
    if (would.size() > limit) {
        // A paste or a commit too long for the limit keeps its first part, not nothing.
        view->setText(ui::TextCut::left(would, limit));
        // The cut text has been set already; returning true would let the edit be applied on top
        // of it. The cut takes the end of the whole text, so a paste in the middle can push out
        // what stood after it.
        return false;
    }
    return true;
}

void KRTextAlertView::textViewWillChangeHeight(ui::TextView* view, qreal height) {
    // Relies on being called before the input takes its new height, as the difference comes from
    // its present frame.
    const float d = static_cast<float>(height) - static_cast<float>(view->frame().height());
    lineText_->setFrame(lineText_->frame().translated(0, d));
    viewBottom_->setFrame(viewBottom_->frame().translated(0, d));
    QRectF card = viewCurrent_->frame();
    // Moves only the top edge, so the card grows upwards and its buttons stay where they are on
    // screen. From 42 to 62 the bar moves down 20 inside the card, the card's top rises 20, and
    // its height goes from 206 to 226.
    card.setTop(card.top() - d);
    viewCurrent_->setFrame(card);
}

void KRTextAlertView::keyBoardWillShow(const notes::Notification& note) {
    const QRectF end = note.userInfo.value(ui::Keyboard::FrameEndKey).toRectF();
    const double duration = note.userInfo.value(ui::Keyboard::DurationKey).toDouble();
    // The middle of the space above the keyboard: 667 high with a keyboard of 258 gives 409 / 2 =
    // 204.5.
    const qreal y = std::floor(bounds().height() - end.height()) / 2;
    animate(duration,
            [this, y] { viewCurrent_->setCenter(QPointF(viewCurrent_->center().x(), y)); });
}

void KRTextAlertView::keyBoardWillHide(const notes::Notification& note) {
    const double duration = note.userInfo.value(ui::Keyboard::DurationKey).toDouble();
    const QRectF whole = bounds();
    animate(duration, [this, whole] {
        // Puts the card's bottom edge at the middle of the screen: 667 high with a card of 206
        // gives a centre of 333.5 - 103 = 230.5. The height is read when the animation block runs,
        // so an input that has grown is counted.
        viewCurrent_->setCenter(
            QPointF(whole.width() / 2, whole.height() / 2 - viewCurrent_->frame().height() / 2));
    });
}
