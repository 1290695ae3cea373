/*
 * Makes a fixed set of tag labels once and lays them out again for each list of words. addLabels()
 * comes first, since layout() measures with the font set there and centres in the strip the labels
 * were added to. Labels left without a word are emptied and hidden, and words beyond the last
 * label are not shown.
 */
#include "KROrderTags.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/CustomSizeUtils.h"
#include "Fonts/Fonts.h"
#include "UI/Text/Label.h"
#include "UI/Views/Screen.h"

namespace krordertags {

constexpr qreal kHeightBound = 15;
constexpr qreal kPadding = 14;
constexpr qreal kGap = 6;
constexpr qreal kLeft = 15;
const QColor kGrey(153, 153, 153);

}  // namespace krordertags

QList<ui::Label*> KROrderTags::addLabels(ui::View* strip) {
    QList<ui::Label*> labels;
    for (int i = 0; i < kCount; ++i) {
        auto* tag = new ui::Label(QRectF());
        tag->setFont(fonts::systemFont(11));
        tag->setTextColor(krordertags::kGrey);
        tag->setTextAlignment(Qt::AlignCenter);
        tag->setBackgroundColor(Qt::transparent);
        tag->setBorder(0.5, krordertags::kGrey);
        tag->setCornerRadius(2);
        tag->setHidden(true);
        strip->addSubview(tag);
        labels.append(tag);
    }
    return labels;
}

void KROrderTags::layout(const QList<ui::Label*>& labels, const QStringList& tags,
                         qreal rightLimit) {
    qreal x = krordertags::kLeft;
    for (int i = 0; i < labels.size(); ++i) {
        ui::Label* tag = labels[i];
        if (i >= tags.size()) {
            tag->setText(QString());
            tag->setHidden(true);
            continue;
        }
        // The run follows the frames just set: a first word 22 wide makes a box of 22 + 14 = 36
        // from 15 to 51, so the second starts at 57.
        if (i > 0) {
            // A hidden tag before this one still takes its room.
            x = labels[i - 1]->frame().right() + krordertags::kGap;
        }
        tag->setText(tags[i]);
        const QSizeF size = CustomSizeUtils::customSizeWithStr(
            tags[i], tag->font(), QSizeF(ui::Screen::width(), krordertags::kHeightBound));
        const qreal width = size.width() + krordertags::kPadding;
        // Read at layout time, so the strip needs its final height by then: 30 high with a text of
        // 14 puts the tag at y = 8.
        const qreal stripHeight = tag->superview() ? tag->superview()->frame().height() : 0;
        tag->setFrame(QRectF(x, (stripHeight - size.height()) / 2, width, size.height()));
        // The frame is set even for a hidden tag, because the next one starts from it. Once a box
        // passes the limit, those after it start further right and are hidden too.
        tag->setHidden(x + width > rightLimit || CustomStringUtils::isBlankString(tags[i]));
    }
}
