/*
 * Shows one customer at fixed places and reports taps on its two buttons. The constructor wires
 * both buttons to tapped(), which passes the delegate the path last stored by setCellForCustomers.
 * The cell must therefore be filled again whenever it comes to stand for another row, or a tap
 * names the old one.
 */
#include "KRCustomersTableViewCell.h"

#include "KRCallViews.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

// On a screen 375 wide the message button spans 271 to 303 and the call button 318 to 350, which
// leaves 15 between them and 25 at the right edge.
KRCustomersTableViewCell::KRCustomersTableViewCell(const QString& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      screenWidth_(ui::Screen::width()),
      imageIcon_(new ui::ImageView(QRectF(15, 15, 40, 40))),
      lblNickname_(new ui::Label(QRectF(65, 19, screenWidth_ - 155, 16))),
      lblPhone_(new ui::Label(QRectF(65, 40, screenWidth_ - 155, 16))),
      btnCallCustomer_(new ui::Button(QRectF(screenWidth_ - 57, 19, 32, 32))),
      btnSendMsg_(new ui::Button(QRectF(screenWidth_ - 104, 19, 32, 32))),
      lblLines_(new ui::View(QRectF(0, 69.5, screenWidth_, 0.5))) {
    imageIcon_->setBackgroundColor(KRCallViews::gray(188));
    // Half the side of 40, so that with clipping the picture is a circle; the buttons use 16 of 32
    // likewise.
    imageIcon_->setCornerRadius(20);
    imageIcon_->setClipsToBounds(true);
    imageIcon_->setImage(ui::Image::named(QStringLiteral("personal_trueImageIcon")));
    contentView()->addSubview(imageIcon_);

    for (ui::Label* label : {lblNickname_, lblPhone_}) {
        label->setFont(fonts::systemFont(14));
        contentView()->addSubview(label);
    }
    lblNickname_->setTextColor(KRCallViews::gray(51));
    lblPhone_->setTextColor(KRCallViews::gray(153));

    const std::pair<ui::Button*, const char*> buttons[] = {
        {btnCallCustomer_, "delivery_customerphone"}, {btnSendMsg_, "delivery_custommsg"}};
    for (const auto& [button, image] : buttons) {
        button->setBackgroundImage(ui::Image::named(QLatin1String(image)));
        button->setCornerRadius(16);
        button->setClipsToBounds(true);
        button->setAdjustsImageWhenHighlighted(false);
        contentView()->addSubview(button);
    }
    btnCallCustomer_->addAction(ui::ControlEvent::TouchUpInside, this,
                                [this] { tapped(kCallButton); });
    btnSendMsg_->addAction(ui::ControlEvent::TouchUpInside, this,
                           [this] { tapped(kMessageButton); });

    // The line starts at 69.5 and is half a point high, so it ends at kRowHeight, 70.
    lblLines_->setBackgroundColor(KRCallViews::gray(233));
    contentView()->addSubview(lblLines_);
}

void KRCustomersTableViewCell::setCellForCustomers(const KRCustomerInfo& customer,
                                                   const ui::IndexPath& path) {
    customer_ = customer;
    cellIndex_ = path;
    imageIcon_->setImage(ui::Image::named(QStringLiteral("personal_trueImageIcon")));
    lblNickname_->setText(customer.customerName);
    lblPhone_->setText(customer.phone);
}

// setCellForCustomers does not touch this state, so a reused cell keeps it until it is set again.
void KRCustomersTableViewCell::setCellButtonHidden(bool hidden) {
    btnCallCustomer_->setHidden(hidden);
    btnSendMsg_->setHidden(hidden);
}

void KRCustomersTableViewCell::tapped(int button) {
    if (delegate_) {
        delegate_->krCustomersTableViewCell(cellIndex_, button);
    }
}
