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
    const QRectF area = bounds();
    box_ = new ui::View(QRectF(area.center().x() - 60, area.center().y() - 40, 120, 80));
    box_->setBackgroundColor(QColor(0, 0, 0, 179));
    box_->setCornerRadius(8);
    addSubview(box_);
    auto* icon = new ui::ImageView(ui::Image::named(QStringLiteral("order_rushsuccess")));
    icon->setFrame(QRectF(60 - 13.5, 28.5 - 13.5, 27, 27));
    box_->addSubview(icon);
    title_ = new ui::Label(QRectF(15, 48, 90, 18));
    title_->setText(isTitle_);
    title_->setTextColor(Qt::white);
    title_->setFont(fonts::systemFont(16));
    title_->setTextAlignment(Qt::AlignCenter);
    box_->addSubview(title_);
}

QString KRRushSuccessView::titleText() const {
    return title_->text();
}
