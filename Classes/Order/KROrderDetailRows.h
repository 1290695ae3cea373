#pragma once

#include <QColor>
#include <QString>

class KROrderDetail;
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
