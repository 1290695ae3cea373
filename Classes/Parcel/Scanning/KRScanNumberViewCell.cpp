/*
 * Builds a fixed-height row once in the constructor, then refills it from a record each time the
 * table sets it. A tap on the button changes no list here: the cell works out its current row and
 * hands it to the delegate, which decides what to remove.
 */
#include "KRScanNumberViewCell.h"

#include "Base/CustomStringUtils.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

KRScanNumberViewCell::KRScanNumberViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      numberLabel_(new ui::Label),
      lineView_(new ui::View),
      deleteButton_(new ui::Button) {
    const qreal s = ui::Screen::width();
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    setSelectionStyle(ui::CellSelectionStyle::None);

    numberLabel_->setFrame(QRectF(15, 0, s - 30, kHeight));
    numberLabel_->setTextColor(Qt::white);
    numberLabel_->setFont(fonts::systemFont(14));
    contentView()->addSubview(numberLabel_);

    // 41.5 + 0.5 = 42, so the line ends exactly at kHeight.
    lineView_->setFrame(QRectF(15, 41.5, s - 30, 0.5));
    lineView_->setBackgroundColor(Qt::white);
    contentView()->addSubview(lineView_);

    // A square flush with the label's right end: at width 375 the label spans 15 to 360, so the
    // button starts at 318. Added after the label, it lies over the end of a long number.
    deleteButton_->setFrame(QRectF(numberLabel_->frame().right() - kHeight, 0, kHeight, kHeight));
    deleteButton_->setImage(ui::Image::named(QStringLiteral("delivery_pelkdelete")));
    deleteButton_->setContentHorizontalAlignment(Qt::AlignRight);
    deleteButton_->setAdjustsImageWhenHighlighted(false);
    deleteButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                             [this] { onClickWithDelete(); });
    contentView()->addSubview(deleteButton_);
}

void KRScanNumberViewCell::setCellWithNumber(const QJsonObject& record, const ui::IndexPath& path) {
    indexPath_ = path;
    const QJsonValue odd = record.value(QStringLiteral("odd"));
    // A blank number sets empty text, so a reused cell doesn't keep its previous one.
    numberLabel_->setText(CustomStringUtils::isBlankString(odd) ? QString() : odd.toString());
}

void KRScanNumberViewCell::onClickWithDelete() {
    // The row shown now: after a row above was deleted, this cell moved up without being set
    // again.
    if (const ui::IndexPath shown = ui::TableView::indexPathShownBy(this); shown.row >= 0) {
        // With no row found, the path from setCellWithNumber stands.
        indexPath_ = shown;
    }
    if (KRScanNumberViewCellDelegate* delegate = delegate_.get()) {
        delegate->scanNumberViewCell(this, indexPath_);
    }
}
