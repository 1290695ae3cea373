/*
 * Builds the parts that read-only order details have in common: the page frame, the order card,
 * its rows and their texts. The functions are static and keep no state, so whatever a caller wants
 * to fill later comes back as a pointer, in the Page or through an out parameter. setUpPage runs
 * first and joins the loading indicator, the cards' scroll view and the sender card. Once a
 * KROrderDetail is at hand, the text functions turn its fields into row strings, and greyPrefix
 * recolours a label that already holds its text.
 */
#include "KROrderDetailRows.h"

#include "Base/BaseViewController.h"
#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Fonts/Fonts.h"
#include "Model/KROrderDetail.h"
#include "Order/Detail/KRSenderCardView.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"

const QColor KROrderDetailRows::kDark(51, 51, 51);
const QColor KROrderDetailRows::kGrey(153, 153, 153);
const QColor KROrderDetailRows::kPage(238, 238, 238);

// The indicator goes onto the screen's view here, but the scroll view is only returned, so the
// caller has to add it. The sender card shows its placeholder and no texts until its
// setOrderDetail is called.
KROrderDetailRows::Page KROrderDetailRows::setUpPage(BaseViewController* screen,
                                                     std::function<void()> dial) {
    screen->adaptNavBarWithBgTag(2, QStringLiteral("订单详情"), {});
    const ui::Image back = ui::Image::named(QStringLiteral("home_back"));
    screen->adaptLeftItemWithNormalImage(back, back);
    ui::View* view = screen->view();
    view->setBackgroundColor(kPage);
    const QRectF bounds = view->bounds();

    Page page;
    page.indicator = addLoadingIndicator(view);
    page.scroll = cardsScrollView(bounds);
    page.sender = new KRSenderCardView(bounds.width());
    page.sender->phoneButton()->addAction(ui::ControlEvent::TouchUpInside, screen, std::move(dial));
    page.scroll->addSubview(page.sender);
    return page;
}

QJsonObject KROrderDetailRows::orderParam(const QString& orderId) {
    QJsonObject param;
    if (!CustomStringUtils::isBlankString(orderId)) {
        param.insert(QStringLiteral("orderId"), orderId);
    }
    return param;
}

ui::ActivityIndicator* KROrderDetailRows::addLoadingIndicator(ui::View* view) {
    auto* indicator = new ui::ActivityIndicator(ui::ActivityIndicator::Style::Gray);
    // Centred across the view and 20 below the 64 high bar: a width of 375 gives x = (375 - 30) /
    // 2 = 172.5.
    indicator->setFrame(QRectF((view->bounds().width() - 30) / 2, 84, 30, 30));
    indicator->setHidesWhenStopped(true);
    view->addSubview(indicator);
    indicator->startAnimating();
    return indicator;
}

ui::ScrollView* KROrderDetailRows::cardsScrollView(const QRectF& bounds) {
    constexpr qreal kBar = 64;
    auto* scroll = new ui::ScrollView(QRectF(0, kBar, bounds.width(), bounds.height() - kBar));
    scroll->setBackgroundColor(kPage);
    // The content height is fixed, not measured from the cards: a 667 high screen leaves 603 and
    // shows all 584, while a 568 high one leaves 504 and has to scroll.
    scroll->setContentSize(QSizeF(bounds.width(), 584));
    scroll->setBounces(true);
    scroll->setShowsVerticalScrollIndicator(true);
    scroll->setClipsToBounds(true);
    return scroll;
}

ui::Label* KROrderDetailRows::rowLabel(const QRectF& frame) {
    auto* label = new ui::Label(frame);
    label->setFont(fonts::systemFont(14));
    label->setTextColor(kDark);
    label->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// orderIdLabel is written without a check, so it must not be null. The label it receives is
// already a subview of the card.
ui::View* KROrderDetailRows::orderCard(const QRectF& frame, ui::Label** orderIdLabel) {
    const qreal w = frame.width();
    auto* card = new ui::View(frame);
    card->setBackgroundColor(Qt::white);
    auto* title = new ui::Label(QRectF(15, 0, w - 30, 40));
    title->setFont(fonts::systemFont(16));
    title->setTextColor(kDark);
    title->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setText(QStringLiteral("订单信息"));
    card->addSubview(title);
    auto* line = new ui::View(QRectF(15, 40, w - 30, 0.5));
    line->setBackgroundColor(QColor(233, 233, 233));
    card->addSubview(line);
    // Shares the title's line: it starts at 100, right of the short title, and ends at 100 + w -
    // 115 = w - 15, the same right margin as the title's.
    auto* orderId = new ui::Label(QRectF(100, 0, w - 115, 40));
    orderId->setFont(fonts::systemFont(14));
    orderId->setTextColor(kGrey);
    orderId->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    card->addSubview(orderId);
    *orderIdLabel = orderId;
    return card;
}

QString KROrderDetailRows::receiverText(const KROrderDetail& detail) {
    // One arg call with both values fills the places together, so a "%1" or "%2" inside an address
    // stays plain text.
    return QStringLiteral("收货地址：%1%2").arg(detail.rAddr, detail.rDetail);
}

QString KROrderDetailRows::weightText(const KROrderDetail& detail) {
    return QStringLiteral("物品重量：%1公斤内").arg(KRValue::integerOfDouble(detail.weight));
}

QString KROrderDetailRows::noteText(const KROrderDetail& detail) {
    return CustomStringUtils::isBlankString(detail.mark)
               ? QStringLiteral("捎句话：暂无捎句话")
               : QStringLiteral("捎句话：%1").arg(detail.mark);
}

QString KROrderDetailRows::tipText(const KROrderDetail& detail) {
    // Two decimals at all times: a tip of 3.5 reads "3.50".
    return QString::asprintf("小费收入：%.2f", double(detail.tip));
}

void KROrderDetailRows::greyPrefix(ui::Label* label, const QString& prefix) {
    ui::AttributedText text = label->attributedText();
    // Earlier ranges go first, so repeated calls on one label don't pile up.
    text.ranges.clear();
    const qsizetype at = text.text.indexOf(prefix);
    // indexOf finds an empty prefix at 0, hence the second test. For "小费收入：3.50" and "小费收入：" the
    // range starts at 0 and is 5 long.
    if (at >= 0 && !prefix.isEmpty()) {
        text.ranges.append(ui::TextRange{int(at), int(prefix.length()), kGrey});
    }
    label->setAttributedText(text);
}
