/*
 * Shows three counts as rows and opens the list behind a count. One table of rows drives it: the
 * key of an entry picks the count in the service's reply and in dictionaryNumber_, and its kind
 * decides whether a tap can do anything. The counts start at "0", are drawn once the rows exist
 * and are asked for last, so the page stands complete before the reply; the reply then updates the
 * dictionary and the labels are redrawn from it.
 */
#include "KRHaveSentNoSignController.h"

#include "KRProblemViewController.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

#include "Fonts/Fonts.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"

namespace krsentnosign {

// The rows top to bottom: title, the count each shows, the colour of its number and the list
// kind it opens (0: none).
struct Row {
    const char16_t* title;
    const char* key;
    QColor number;
    qint32 kind;
};
// The place in this table is also the index in rows_ and the offset of the tags. A new entry needs
// its own label field and a place in the labels array of clickWithViewLoad, which has three while
// its loop runs over the whole table.
const Row kRows[] = {
    {u"今日应派件", "tSend", QColor(51, 51, 51), 0},
    {u"未收件", "nRecv", QColor(255, 91, 17), 1},
    {u"问题件", "prob", QColor(255, 91, 17), 2},
};

}  // namespace krsentnosign

KRHaveSentNoSignController::KRHaveSentNoSignController() {
    for (const krsentnosign::Row& row : krsentnosign::kRows) {
        dictionaryNumber_.insert(QLatin1String(row.key), QStringLiteral("0"));
    }
}

// Defined here, where KRInterface is a complete type: the header only declares it, and the
// unique_ptr member needs the full class to delete it.
KRHaveSentNoSignController::~KRHaveSentNoSignController() = default;

void KRHaveSentNoSignController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("有派无签"), {});
    adaptLeftItemWithNormalImage(ui::Image::named(QStringLiteral("home_back")),
                                 ui::Image::named(QStringLiteral("home_back")));
    createForViewControl();
    clickWithViewLoad();
    queryByHaveSentNotSign();
}

void KRHaveSentNoSignController::onClickLeftItem() {
    if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

ui::Button* KRHaveSentNoSignController::row(int index) const {
    // An index outside the list gives null.
    return rows_.value(index);
}

void KRHaveSentNoSignController::createForViewControl() {
    const qreal w = view()->bounds().width();
    const int count = int(std::size(krsentnosign::kRows));
    for (int i = 0; i < count; ++i) {
        const krsentnosign::Row& entry = krsentnosign::kRows[i];
        auto* button = new ui::Button(QRectF(0, kNavBarHeight + kRowHeight * i, w, kRowHeight));
        button->setBackgroundColor(Qt::white);
        button->setTitle(QString::fromUtf16(entry.title));
        button->setTitleFont(fonts::systemFont(14));
        button->setTitleColor(QColor(51, 51, 51));
        button->setContentHorizontalAlignment(Qt::AlignLeft);
        button->setTitleEdgeInsets(QMarginsF(15, 0, 0, 0));
        button->setTag(kFirstRowTag + i);
        button->setAdjustsImageWhenHighlighted(false);

        // On a page 375 wide the number ends at 360. Rows that open a list shorten it below to end
        // at 345, 10 before the arrow at 355.
        auto* value = new ui::Label(QRectF(80, 0, w - 95, kRowHeight));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setFont(fonts::systemFont(14));
        value->setTag(kFirstValueTag + i);
        button->addSubview(value);

        auto* line = new ui::View(QRectF(15, kRowHeight - 0.5, w - 15, 0.5));
        line->setBackgroundColor(QColor(233, 233, 233));
        line->setHidden(i == count - 1);
        button->addSubview(line);

        if (entry.kind != 0) {
            button->addAction(ui::ControlEvent::TouchUpInside, this,
                              [this, button] { onClickWithItem(button); });
            value->setFrame(QRectF(80, 0, w - 110, kRowHeight));
            auto* arrow = new ui::ImageView(QRectF(w - 15 - 5, (kRowHeight - 12) / 2, 10, 12));
            arrow->setImage(ui::Image::named(QStringLiteral("personal_rightarrow")));
            button->addSubview(arrow);
        }
        view()->addSubview(button);
        rows_.append(button);
    }
    // Found by tag, so the loop above must have built all three rows first.
    lblCount_ = qobject_cast<ui::Label*>(rows_[0]->viewWithTag(kFirstValueTag));
    lblReceipt_ = qobject_cast<ui::Label*>(rows_[1]->viewWithTag(kFirstValueTag + 1));
    lblProblem_ = qobject_cast<ui::Label*>(rows_[2]->viewWithTag(kFirstValueTag + 2));
}

void KRHaveSentNoSignController::clickWithViewLoad() {
    ui::Label* labels[] = {lblCount_, lblReceipt_, lblProblem_};
    for (int i = 0; i < int(std::size(krsentnosign::kRows)); ++i) {
        const krsentnosign::Row& entry = krsentnosign::kRows[i];
        const QString number = QString::number(
            KRValue::integerValue(dictionaryNumber_.value(QLatin1String(entry.key))));
        ui::AttributedText text;
        text.text = number + QStringLiteral(" 件");
        text.font = fonts::systemFont(14);
        text.color = QColor(153, 153, 153);
        text.paragraph.alignment = Qt::AlignRight;
        // The row's own colour covers the digits only: for 12 the text is "12 件" and the range
        // starts at 0 with length 2, leaving the unit grey.
        text.ranges.append(ui::TextRange{0, int(number.size()), entry.number});
        labels[i]->setAttributedText(text);
    }
}

void KRHaveSentNoSignController::queryByHaveSentNotSign() {
    if (!interfaceQueryNumber_) {
        interfaceQueryNumber_ = KRInterface::interfaceWithDelegate(this);
    }
    interfaceQueryNumber_->interfaceWithType(kCounts, QJsonObject());
}

void KRHaveSentNoSignController::onClickWithItem(ui::Button* button) {
    // Gives -1 for null or for a button that is not one of this page's rows.
    const int index = int(rows_.indexOf(button));
    if (index < 0) {
        return;
    }
    const krsentnosign::Row& entry = krsentnosign::kRows[index];
    // Only two rows get the tap action, but this method is public and row() hands out all of them,
    // so kind 0 is refused here as well.
    if (entry.kind == 0 ||
        KRValue::integerValue(dictionaryNumber_.value(QLatin1String(entry.key))) == 0) {
        return;
    }
    if (ui::NavigationController* nav = navigationController()) {
        nav->pushViewController(new KRProblemViewController(entry.kind), true);
    }
}

void KRHaveSentNoSignController::interface(KRInterface* interface, const KRResult& result,
                                           const KRError& error) {
    if (!interfaceQueryNumber_ || interface != interfaceQueryNumber_.get()) {
        return;
    }
    // On failure the last counts stay in the dictionary and on the labels.
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    // Each count is taken on its own: a reply with only nRecv as "3" changes the middle row and
    // leaves the other two.
    for (const krsentnosign::Row& entry : krsentnosign::kRows) {
        const QString key = QLatin1String(entry.key);
        const QJsonValue value = result->value(key);
        // The service sends the counts as texts; anything else leaves the count as it was.
        if (!CustomStringUtils::isBlankString(value)) {
            dictionaryNumber_.insert(key, value.toString());
        }
    }
    clickWithViewLoad();
}
