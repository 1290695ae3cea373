#pragma once

#include "UI/Views/View.h"

class KROrderDetail;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The sender at the top of a read-only order detail: avatar, name, address and the call
// button; white, the screen's width and 80 high.
class KRSenderCardView : public ui::View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 80;

    explicit KRSenderCardView(qreal width);

    // Avatar (the placeholder until the picture loads, or for none), name and address.
    void setOrderDetail(const KROrderDetail& detail);
    // The address shown: "sAddr" after its first "/" (nothing without one), then "sDetail".
    static QString addressText(const QString& sAddr, const QString& sDetail);

    ui::ImageView* logoImageView() const { return logoImageView_; }
    ui::Label* nameLabel() const { return nameLabel_; }
    ui::Label* addressLabel() const { return addressLabel_; }
    ui::Button* phoneButton() const { return phoneButton_; }

private:
    ui::ImageView* logoImageView_ = nullptr;
    ui::Label* nameLabel_ = nullptr;
    ui::Label* addressLabel_ = nullptr;
    ui::Button* phoneButton_ = nullptr;
};
