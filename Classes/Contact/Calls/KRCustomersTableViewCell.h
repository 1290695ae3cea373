/*
 * Declares a customer row that keeps its own copy of the customer and path it was last given, so
 * that it can answer for them and name its row when a button is tapped.
 */
#pragma once

#include "KRCustomerInfo.h"
#include "KRCustomersCellDelegate.h"

#include "UI/Lists/IndexPath.h"
#include "UI/Lists/TableViewCell.h"

#include "Core/WeakDelegate.h"

namespace ui {
class Button;
class ImageView;
class Label;
class View;
}  // namespace ui

// A customer row: picture, name and number, with a call button and a message button.
class KRCustomersTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    // These two values reach the delegate as its button argument and must match the numbers it
    // documents.
    static constexpr int kCallButton = 1;
    static constexpr int kMessageButton = 2;
    // The frames set in the constructor are laid out for this height; a change here needs a change
    // there.
    static constexpr qreal kRowHeight = 70;

    explicit KRCustomersTableViewCell(const QString& reuseIdentifier = QString());

    void setCellForCustomers(const KRCustomerInfo& customer, const ui::IndexPath& path);
    void setCellButtonHidden(bool hidden);

    const KRCustomerInfo& cellForCustomers() const { return customer_; }
    ui::IndexPath cellIndex() const { return cellIndex_; }
    KRCustomersCellDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRCustomersCellDelegate* delegate) { delegate_.reset(delegate); }

    ui::ImageView* imageIcon() const { return imageIcon_; }
    ui::Label* lblNickname() const { return lblNickname_; }
    ui::Label* lblPhone() const { return lblPhone_; }
    ui::Button* btnCallCustomer() const { return btnCallCustomer_; }
    ui::Button* btnSendMsg() const { return btnSendMsg_; }

private:
    void tapped(int button);

    KRCustomerInfo customer_;
    // Sent with each tap; it does not follow the row if the list shifts.
    ui::IndexPath cellIndex_;
    core::WeakDelegate<KRCustomersCellDelegate> delegate_;
    // Must stay declared above the views: members are initialised in this order, and the frames
    // are worked out from it.
    const qreal screenWidth_;
    ui::ImageView* imageIcon_;
    ui::Label* lblNickname_;
    ui::Label* lblPhone_;
    ui::Button* btnCallCustomer_;
    ui::Button* btnSendMsg_;
    ui::View* lblLines_;
};
