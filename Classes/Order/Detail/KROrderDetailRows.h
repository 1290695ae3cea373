#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <functional>

class BaseViewController;
class KROrderDetail;
class KRSenderCardView;
namespace ui {
class ActivityIndicator;
class Label;
class ScrollView;
class View;
}  // namespace ui

// What the read-only order details share: the order card and its rows, their texts, and
// the grey of each row's prefix.
class KROrderDetailRows {
public:
    static const QColor kDark;
    static const QColor kGrey;
    static const QColor kPage;

    // What a detail opens with, under the bar: the indicator on the screen's view, and the
    // cards' scroll view with the sender's card at its top.
    struct Page {
        ui::ActivityIndicator* indicator = nullptr;
        ui::ScrollView* scroll = nullptr;
        KRSenderCardView* sender = nullptr;
    };
    // The bar "订单详情" with the back arrow, the page's grey and the Page; the sender card's
    // phone button runs dial. The scroll view is left off screen for the first answer.
    static Page setUpPage(BaseViewController* screen, std::function<void()> dial);
    // What the details send for their order: "orderId", left out while the id is blank.
    static QJsonObject orderParam(const QString& orderId);

    // The spinning indicator under the bar, on the screen's view, until the first answer.
    static ui::ActivityIndicator* addLoadingIndicator(ui::View* view);
    // The scroll view of the cards, under the bar; on screen from the first answer on.
    static ui::ScrollView* cardsScrollView(const QRectF& bounds);
    // A row of a card: 14 pt dark text, 15 high.
    static ui::Label* rowLabel(const QRectF& frame);
    // The white order card titled "订单信息" with its line under the title, and the order id
    // on the title's line.
    static ui::View* orderCard(const QRectF& frame, ui::Label** orderIdLabel);

    static QString receiverText(const KROrderDetail& detail);
    static QString weightText(const KROrderDetail& detail);
    static QString noteText(const KROrderDetail& detail);
    static QString tipText(const KROrderDetail& detail);

    // The label's text with the first occurrence of prefix in grey, the rest in the label's
    // own colour; a text without it is set back as it is.
    static void greyPrefix(ui::Label* label, const QString& prefix);
};
