/*
 * Builds the contents of a timed success overlay: a white box centred in the overlay's bounds,
 * holding an icon and the title passed to the constructor.
 */
#include "KRBankSucceeView.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

// The base is constructed before setup runs, because setup reads its bounds and isTitle_.
KRBankSucceeView::KRBankSucceeView(const QString& title) : KRTimedOverlay(title) {
    setBackgroundColor(QColor(0, 0, 0, 153));
    setup();
}

KRBankSucceeView::~KRBankSucceeView() = default;

void KRBankSucceeView::setup() {
    const QRectF area = bounds();
    constexpr qreal kBoxWidth = 212;
    constexpr qreal kBoxHeight = 114;
    viewCurrent_ = new ui::View(QRectF(area.center().x() - kBoxWidth / 2,
                                       area.center().y() - kBoxHeight / 2, kBoxWidth, kBoxHeight));
    viewCurrent_->setBackgroundColor(Qt::white);
    viewCurrent_->setCornerRadius(10);
    viewCurrent_->setClipsToBounds(true);
    addSubview(viewCurrent_);
    imageIcon_ = new ui::ImageView(ui::Image::named(QStringLiteral("personal_addbank_success")));
    // Centred at (106, 43.5), the icon spans 87.5 to 124.5 across and 25 to 62 down, which leaves
    // 10 points before the title at 72.
    imageIcon_->setFrame(QRectF(kBoxWidth / 2 - 18.5, 43.5 - 18.5, 37, 37));
    viewCurrent_->addSubview(imageIcon_);
    lblTitle_ = new ui::Label(QRectF(15, kBoxHeight - 42, kBoxWidth - 30, 18));
    lblTitle_->setText(isTitle_);
    lblTitle_->setTextColor(QColor(32, 198, 122));
    lblTitle_->setFont(fonts::systemFont(16));
    lblTitle_->setTextAlignment(Qt::AlignCenter);
    viewCurrent_->addSubview(lblTitle_);
}

QString KRBankSucceeView::titleText() const {
    return lblTitle_->text();
}
