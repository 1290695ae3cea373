#pragma once

#include "Core/WeakDelegate.h"
#include "Home/OrderViews/KROrdersCellDelegate.h"
#include "Model/KROrderDetail.h"
#include "Order/KROrderTags.h"
#include "UI/Lists/TableViewCell.h"

#include <QList>

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui

// One offered order on the grab list: the pick-up deadline, "加急" for an order with a tip,
// the distance from the courier, where from and where to, up to nine tags, and the grab
// button "接单" with the reward under its title. A white card 127 high with a grey gap under it.
class KROrdersTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    KROrdersTableViewCell(ui::TableViewCellStyle style, const QString& reuseIdentifier);
    ~KROrdersTableViewCell() override;

    KROrdersCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KROrdersCellDelegate* delegate) { delegate_.reset(delegate); }
    // Fills every part of the row from the order; nothing of an earlier order stays.
    void setOrderDetail(const KROrderDetail& orderDetail);
    const KROrderDetail& orderDetail() const { return orderDetail_; }

    // "今天 HH:mm前", "明天 HH:mm前", "后天 HH:mm前" or "yyyy-MM-dd" for a deadline in
    // milliseconds since 1970 (whole seconds toward zero; no number reads as 0), in the
    // device's zone, against the clock's today.
    static QString getExpressDateByTimeInterval(const QString& milliseconds);
    // The distance from the courier to the sender; none while either place is unknown.
    static QString distanceToModel(const KROrderDetail& orderDetail);
    // "距离%.2f公里" from 1000 m on, "距离%.2f米" above 0, else none.
    static QString distanceText(double metres);

    ui::View* containerView() const { return containerView_; }
    ui::ImageView* clockImageView() const { return clockImageView_; }
    ui::Label* timeLabel() const { return timeLabel_; }
    ui::View* quickView() const { return quickView_; }
    ui::ImageView* quickImageView() const { return quickImageView_; }
    ui::Label* quickLabel() const { return quickLabel_; }
    ui::View* lineLabel() const { return lineLabel_; }
    ui::ImageView* startImageView() const { return startImageView_; }
    ui::ImageView* distinationImageView() const { return distinationImageView_; }
    ui::Label* distanceLabel() const { return distanceLabel_; }
    ui::Label* startLabel() const { return startLabel_; }
    ui::Label* distinationLabel() const { return distinationLabel_; }
    ui::View* messageView() const { return messageView_; }
    const QList<ui::Label*>& tagLabels() const { return tagLabels_; }
    ui::Button* orderButton() const { return orderButton_; }
    ui::Label* rewardLabel() const { return rewardLabel_; }

    static constexpr qreal kRowHeight = 137;
    static constexpr qreal kCardHeight = 127;
    static constexpr int kTagCount = KROrderTags::kCount;

private:
    void initView();
    void initTimeView();
    void initQuickView();
    void initAddressView();
    void initAdditionInfoView();
    void initButtonView();
    // Places the parts in the card, once, when the row is made.
    void layoutSubviewFrame();
    void addMessageTagWithArray(const QStringList& tags);
    void orderButtonDidClick();

    core::WeakDelegate<KROrdersCellDelegate> delegate_;
    KROrderDetail orderDetail_;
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
    ui::Button* orderButton_ = nullptr;
    ui::Label* rewardLabel_ = nullptr;
};
