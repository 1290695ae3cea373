/*
 * Builds a table row from fixed frames once, in the constructor, and refills it through
 * setCellWithNumber each time the table hands it out for a record. A tap on the button goes
 * through onClickWithDelete to the delegate with the row's path; the cell itself removes nothing
 * from a list.
 */
#include "KRScanResultCell.h"

#include "Base/CustomStringUtils.h"
#include "Defaults/Defaults.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

KRScanResultCell::KRScanResultCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenWidth_(float(ui::Screen::width())),
      lblNumber_(new ui::Label),
      lblNickname_(new ui::Label),
      lineView_(new ui::View),
      btnDelete_(new ui::Button) {
    setBackgroundColor(Qt::white);
    setSelectionStyle(ui::CellSelectionStyle::None);

    // The frames stack down the 66 high row: number from 14 to 30, name from 30 + 8 = 38 to 54,
    // separator from 65.5 to the lower edge.
    lblNumber_->setFrame(QRectF(15, 14, screenWidth_ - 30, 16));
    lblNumber_->setFont(fonts::systemFont(14));
    lblNumber_->setTextColor(QColor(51, 51, 51));
    contentView()->addSubview(lblNumber_);

    lblNickname_->setFrame(QRectF(15, lblNumber_->frame().bottom() + 8, screenWidth_ - 30, 16));
    lblNickname_->setFont(fonts::systemFont(14));
    lblNickname_->setTextColor(QColor(153, 153, 153));
    contentView()->addSubview(lblNickname_);

    lineView_->setFrame(QRectF(0, 65.5, screenWidth_, 0.5));
    lineView_->setBackgroundColor(QColor(221, 221, 221));
    contentView()->addSubview(lineView_);

    btnDelete_->setFrame(QRectF(screenWidth_ - kHeight, 0, kHeight, kHeight));
    btnDelete_->setImage(ui::Image::named(QStringLiteral("delivery_pelklist_delete")));
    btnDelete_->setContentHorizontalAlignment(Qt::AlignRight);
    btnDelete_->setImageEdgeInsets(QMarginsF(0, 0, 15, 0));
    btnDelete_->setAdjustsImageWhenHighlighted(false);
    btnDelete_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { onClickWithDelete(); });
    contentView()->addSubview(btnDelete_);
}

void KRScanResultCell::setCellWithNumber(const QJsonObject& record, const ui::IndexPath& path) {
    indexPath_ = path;
    const QJsonValue odd = record.value(QStringLiteral("odd"));
    lblNumber_->setText(QStringLiteral("单号：") +
                        (CustomStringUtils::isBlankString(odd) ? QString() : odd.toString()));
    // The name comes from the stored user info, not from the record, so it does not differ from
    // row to row. Without a stored user the label stays empty.
    const QJsonValue name =
        defaults::value(QStringLiteral("localUserInfo")).toObject().value(QStringLiteral("name"));
    lblNickname_->setText(CustomStringUtils::isBlankString(name) ? QString() : name.toString());
}

void KRScanResultCell::onClickWithDelete() {
    // The row shown now: after a row above was deleted, this cell moved up without being set
    // again.
    if (const ui::IndexPath shown = ui::TableView::indexPathShownBy(this); shown.row >= 0) {
        // A cell set for row 3 sits at row 2 once row 1 is gone, and the delegate must get 2. A
        // negative row leaves the path from setCellWithNumber in place.
        indexPath_ = shown;
    }
    if (KRScanResultCellDelegate* delegate = delegate_.get()) {
        delegate->scanResultCell(this, indexPath_);
    }
}
