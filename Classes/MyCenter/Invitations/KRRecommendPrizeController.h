#pragma once

#include "Base/BaseViewController.h"

namespace ui {
class Button;
}

// The invite menu "邀请赚钱": one picture button per campaign, inviting senders or
// recruiting couriers.
class KRRecommendPrizeController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr qint64 kInviteClientTag = 1111;
    static constexpr qint64 kInviteCourierTag = 1112;

    KRRecommendPrizeController();
    ~KRRecommendPrizeController() override;

    ui::View* backScrollView() const { return backScrollView_; }
    int buttonNumber() const { return buttonNumber_; }
    ui::Button* buttonWithTag(qint64 tag) const;

    void btnClick(ui::Button* button);
    // The recruitment page's signature.
    static QString getSignatureForMd5();
    // Height of a button: the pictures' 329 by 184 shape at the area's width less margins.
    qreal getAutoScaleHeight() const;

protected:
    void viewDidLoad() override;

private:
    ui::View* backScrollView_ = nullptr;
    int buttonNumber_ = 0;
};
