#pragma once

#include "Order/KRunfinishedList.h"
#include "Order/MyOrders/KRFinishedList.h"
#include "UI/Lists/TableViewCell.h"

#include <QList>
#include <QStringList>

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

// One of the courier's own orders on the my-orders list: the pick-up time, "加急" for an
// order with a tip, where from and where to, the state on the right ("待揽件", "待付款",
// "已完成", "已关闭") and either the order's tags or its waybill line. A white card 127 high
// with a grey gap under it.
class KRFinishedListCell : public ui::TableViewCell {
    Q_OBJECT
public:
    static constexpr qreal kRowHeight = 137;
    static constexpr qreal kCardHeight = 127;

    KRFinishedListCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
    ~KRFinishedListCell() override;

    // Each fill sets every text and visibility the row shows; what it hides may still hold
    // an earlier order's texts.
    void loadOrderListCellWithOrder(const KRunfinishedList& order);
    void loadOrderListCellWithOrder(const KRFinishedList& order);
    void setupUnfinishedOrderCellWithModel(const KRunfinishedList& order);
    void setupFinishedOrderCellWithModel(const KRFinishedList& order);
    // The boxed tags in a run from the left; those passing the row's right edge are hidden.
    void addMessageTagWithArray(const QStringList& tags);

    // "yyyy-MM-dd HH:mm" of a milliseconds text in the device's time zone; no number reads
    // as 0.
    static QString setUpTime(const QString& milliseconds);
    // The sender's address as the row shows it: the last "/"-separated part.
    static QString senderText(const QString& send);
    // A finished order's type as a tag text: 1 "[审核中]", 0 none, any other "[有效订单]". The
    // row itself marks its orders from its own table (type 0 "[无效订单]").
    static QString typeWithInt(qint64 type);

    ui::View* containerView() const { return containerView_; }
    ui::ImageView* clockImageView() const { return clockImageView_; }
    ui::Label* timeLabel() const { return timeLabel_; }
    ui::View* quickView() const { return quickView_; }
    ui::ImageView* quickImageView() const { return quickImageView_; }
    ui::Label* quickLabel() const { return quickLabel_; }
    ui::Label* distanceLabel() const { return distanceLabel_; }
    ui::View* lineLabel() const { return lineLabel_; }
    ui::ImageView* startImageView() const { return startImageView_; }
    ui::Label* startLabel() const { return startLabel_; }
    ui::ImageView* distinationImageView() const { return distinationImageView_; }
    ui::Label* distinationLabel() const { return distinationLabel_; }
    ui::View* messageView() const { return messageView_; }
    const QList<ui::Label*>& tagLabels() const { return tagLabels_; }
    ui::Label* orderIDLabel() const { return orderIDLabel_; }
    ui::ImageView* arrowImageView() const { return arrowImageView_; }

private:
    void initView();
    void initTimeView();
    void initQuickView();
    void initAddressView();
    void initAdditionInfoView();
    void initArrowView();
    // Places the parts in the card, once, when the row is made.
    void layoutSubViewFrame();
    void setAddresses(const QString& send, const QString& receive);
    void setStateText(const QString& text, const QColor& color);

    ui::View* containerView_ = nullptr;
    ui::ImageView* clockImageView_ = nullptr;
    ui::Label* timeLabel_ = nullptr;
    ui::View* quickView_ = nullptr;
    ui::ImageView* quickImageView_ = nullptr;
    ui::Label* quickLabel_ = nullptr;
    ui::Label* distanceLabel_ = nullptr;
    ui::View* lineLabel_ = nullptr;
    ui::ImageView* startImageView_ = nullptr;
    ui::Label* startLabel_ = nullptr;
    ui::ImageView* distinationImageView_ = nullptr;
    ui::Label* distinationLabel_ = nullptr;
    ui::View* messageView_ = nullptr;
    QList<ui::Label*> tagLabels_;
    ui::Label* orderIDLabel_ = nullptr;
    ui::ImageView* arrowImageView_ = nullptr;
};
