/*
 * Lays out a row by giving the name the width its text needs and the numbers the rest.
 */
#include "CoreAddressBookCell.h"

#include "UI/Lists/SectionIndexView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"

namespace addressbookcell {

constexpr qreal kMargin = 15;
constexpr qreal kGap = 8;

}  // namespace addressbookcell

CoreAddressBookCell::CoreAddressBookCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Value1, reuseIdentifier) {
    detailTextLabel()->setLineBreakMode(ui::LineBreak::TruncatingTail);
    textLabel()->setLineBreakMode(ui::LineBreak::TruncatingTail);
}

void CoreAddressBookCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const QRectF b = contentView()->bounds();
    const qreal right = b.width() - ui::SectionIndexView::kWidth;
    ui::Label* text = textLabel();
    ui::Label* detail = detailTextLabel();
    // The name is capped so that it ends at the index at the latest. With right at 300 a long name
    // gets 285 and ends at 300; the numbers would start at 308 with a width of -8, which qMax
    // turns into 0.
    const qreal textWidth = qMin(ui::TextLayout::singleLineWidth(text->text(), text->font()) + 1,
                                 right - addressbookcell::kMargin);
    text->setFrame(QRectF(addressbookcell::kMargin, 0, textWidth, b.height()));
    const qreal detailLeft = text->frame().right() + addressbookcell::kGap;
    detail->setFrame(QRectF(detailLeft, 0, qMax<qreal>(0, right - detailLeft), b.height()));
}
