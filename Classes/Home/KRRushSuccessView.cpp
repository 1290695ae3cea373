/*
 * Builds a toast over the key window and runs it through one show, after which it deletes itself.
 * The constructor lays out the box, show() starts the fade-in and a repeating timer, and the
 * timer's ticks lead to the fade-out. isShowing_ links these steps: the end of the fade-in sets
 * it, and the end of the fade-out clears it.
 */
#include "KRRushSuccessView.h"

#include "Fonts/Fonts.h"
#include "UI/Image.h"
#include "UI/ImageView.h"
#include "UI/Label.h"
#include "UI/Window.h"

KRRushSuccessView::KRRushSuccessView(const QString& title)
    : isTitle_(title), window_(ui::Window::keyWindow()) {
    // Must come before setup(), which centres the box in bounds().
    if (window_) {
        setFrame(window_->bounds());
    }
    setUserInteractionEnabled(false);
    timer_.setSingleShot(false);
    connect(&timer_, &clk::Timer::timeout, this, &KRRushSuccessView::onAlertTimer);
    setup();
}

KRRushSuccessView::~KRRushSuccessView() = default;

void KRRushSuccessView::setup() {
    const QRectF area = bounds();
    box_ = new ui::View(QRectF(area.center().x() - 60, area.center().y() - 40, 120, 80));
    box_->setBackgroundColor(QColor(0, 0, 0, 179));
    box_->setCornerRadius(8);
    addSubview(box_);
    auto* icon = new ui::ImageView(ui::Image::named(QStringLiteral("order_rushsuccess")));
    // Centred on (60, 28.5), the picture spans y 15 to 42, 6 points above the title.
    icon->setFrame(QRectF(60 - 13.5, 28.5 - 13.5, 27, 27));
    box_->addSubview(icon);
    title_ = new ui::Label(QRectF(15, 48, 90, 18));
    title_->setText(isTitle_);
    title_->setTextColor(Qt::white);
    title_->setFont(fonts::systemFont(16));
    title_->setTextAlignment(Qt::AlignCenter);
    box_->addSubview(title_);
}

void KRRushSuccessView::show() {
    if (isShowing_) {
        return;
    }
    // With no window the view deletes itself, so a caller must not rely on its pointer after
    // show().
    if (!window_) {
        deleteLater();
        return;
    }
    window_->addSubview(this);
    ticks_ = 0;
    timer_.start(kTickMs);
    setAlpha(0);
    QPointer<KRRushSuccessView> self(this);
    ui::View::animate(
        kFadeSeconds, [this] { setAlpha(1); },
        [self](bool) {
            if (self) {
                self->isShowing_ = true;
            }
        });
}

void KRRushSuccessView::onAlertTimer() {
    // Ticks during the fade-in are not counted, as the short circuit skips the increment; the 15th
    // counted tick still returns, the 16th goes on.
    if (!isShowing_ || ++ticks_ < kShownTicks) {
        return;
    }
    // Counted whole rather than summed in tenths, which would drift off the sixteenth tick.
    timer_.stop();
    QPointer<KRRushSuccessView> self(this);
    ui::View::animate(
        kFadeSeconds,
        [this] {
            setTransform(QTransform());
            setAlpha(0);
        },
        [self](bool) {
            if (!self) {
                return;
            }
            self->isShowing_ = false;
            self->ticks_ = 0;
            // Spent: out of the window rather than kept there transparent.
            self->removeFromSuperview();
            self->deleteLater();
        });
}

QString KRRushSuccessView::titleText() const {
    return title_->text();
}
