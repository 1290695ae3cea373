/*
 * Draws one item of the company grid, with the separating lines made from the grey ground left
 * bare around a white panel. The owner sets the count, then the company, then calls
 * setupCellStyleWithIndex, which places the panel from the position and count.
 */
#include "KRCourierCompanyCell.h"

#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"
#include "WebImage/WebImage.h"

KRCourierCompanyCell::KRCourierCompanyCell(const QRectF& frame) : ui::View(frame) {
    setBackgroundColor(QColor(233, 233, 233));
    containerView_ = new ui::View;
    containerView_->setBackgroundColor(Qt::white);
    addSubview(containerView_);
    companyIconView_ = new ui::ImageView(QRectF(24, 15, 40, 40));
    containerView_->addSubview(companyIconView_);
    companyNameLabel_ = new ui::Label(QRectF(24 + 40 + 10, 0, 100, kHeight));
    companyNameLabel_->setFont(fonts::systemFont(14));
    companyNameLabel_->setTextColor(QColor(51, 51, 51));
    containerView_->addSubview(companyNameLabel_);
}

void KRCourierCompanyCell::setCompany(const std::optional<KRCompanyModel>& company) {
    company_ = company;
    companyNameLabel_->setText(company ? company->companyName : QString());
    if (company) {
        webimage::setImageWithURL(companyIconView_, QUrl(company->companyLogo()), ui::Image());
    } else {
        // A reused cell must not keep the logo of the company it showed before.
        webimage::setImageWithURL(companyIconView_, QUrl(), ui::Image());
    }
    companyIconView_->setHidden(!company);
    companyNameLabel_->setHidden(!company);
    // The filler takes no touches, so its tap recognizer stays quiet.
    setUserInteractionEnabled(company.has_value());
}

void KRCourierCompanyCell::setupCellStyleWithIndex(qint64 index) {
    index_ = index;
    const qreal half = ui::Screen::width() / 2;
    // With 5 companies, index 5 is the filler: its panel covers the full height, leaving only the
    // vertical line at its left.
    if (index == modelcounts_ && modelcounts_ % 2 == 1) {
        containerView_->setFrame(QRectF(0.5, 0, half - 0.5, kHeight));
        return;
    }
    const qint64 line = rowsWithIndex(index);
    const qint64 lastLine = rowsWithIndex(modelcounts_ - 1 + modelcounts_ % 2);
    const qreal x = index % 2 == 0 ? 0 : 0.5;
    const qreal y = line == 0 ? 1.0 : 0.5;
    const qreal height = line == 0 || line == lastLine ? 68.5 : 69.0;
    containerView_->setFrame(QRectF(x, y, half - 0.5, height));
}
