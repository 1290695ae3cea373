/*
 * Puts a 120 by 80 box with an icon above one line of text in the middle of the overlay, and adds
 * no timing of its own to the base class.
 */
#include "KRRushSuccessView.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

KRRushSuccessView::KRRushSuccessView(const QString& title) : KRTimedOverlay(title) {
    setUserInteractionEnabled(false);
    setup();
}

KRRushSuccessView::~KRRushSuccessView() = default;

void KRRushSuccessView::setup() {
    // Read once, so the view must already have its size when the base constructor returns.
    const QRectF area = bounds();
    box_ = new ui::View(QRectF(area.center().x() - 60, area.center().y() - 40, 120, 80));
    box_->setBackgroundColor(QColor(0, 0, 0, 179));
    box_->setCornerRadius(8);
    addSubview(box_);
    imageIcon_ = new ui::ImageView(ui::Image::named(QStringLiteral("order_rushsuccess")));
    // Centred on (60, 28.5): it ends at 42, which leaves 6 above the text.
    imageIcon_->setFrame(QRectF(60 - 13.5, 28.5 - 13.5, 27, 27));
    box_->addSubview(imageIcon_);
    lblTitle_ = new ui::Label(QRectF(15, 48, 90, 18));
    lblTitle_->setText(isTitle_);
    lblTitle_->setTextColor(Qt::white);
    lblTitle_->setFont(fonts::systemFont(16));
    lblTitle_->setTextAlignment(Qt::AlignCenter);
    box_->addSubview(lblTitle_);
}

QString KRRushSuccessView::titleText() const {
    return lblTitle_->text();
}
