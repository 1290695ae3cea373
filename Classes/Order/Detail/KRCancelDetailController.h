#pragma once

#include "Base/BaseViewController.h"
#include "Model/KROrderDetail.h"
#include "Network/KRInterfaceDelegate.h"

#include <memory>

class KRInterface;
class KRSenderCardView;
namespace ui {
class ActivityIndicator;
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui

// The read-only detail of an order its sender cancelled after the grab: the sender, the
// banner "用户已取消订单", the order's rows and the grab time; the courier may call the
// sender. Asks for the order on every appearance and refills the rows from each answer.
class KRCancelDetailController : public BaseViewController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    KRCancelDetailController();
    ~KRCancelDetailController() override;

    void setOrderId(const QString& orderId) { orderId_ = orderId; }
    QString orderId() const { return orderId_; }
    const KROrderDetail& orderDetail() const { return orderDetail_; }
    void setOrderDetail(const KROrderDetail& orderDetail);

    void orderDetailRequest();
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    void onclickPhoneButton();
    // Hands the number to the phone's dialler.
    void callCustomerService(const QString& phone);
    // "MM-dd HH:mm" of a milliseconds text, as the grab time's row shows it.
    static QString setUpTime(const QString& milliseconds);

    KRInterface* orderDetailInterface() const { return orderDetailInterface_.get(); }
    ui::ActivityIndicator* indicatorView() const { return indicatorView_; }
    ui::ScrollView* scrollView() const { return scrollView_; }
    KRSenderCardView* upUserDetailView() const { return upUserDetailView_; }
    // The sender card's parts, once the view is loaded.
    ui::ImageView* logoImageView() const;
    ui::Label* nameLabel() const;
    ui::Label* addressLabel() const;
    ui::Button* phoneButton() const;
    ui::View* alertView() const { return alertView_; }
    ui::ImageView* alertImgView() const { return alertImgView_; }
    ui::Label* alertLabel() const { return alertLabel_; }
    ui::View* goodsDetailView() const { return goodsDetailView_; }
    ui::Label* orderIdLabel() const { return orderIdLabel_; }
    ui::Label* recieptAddressLabel() const { return recieptAddressLabel_; }
    ui::Label* goodsWeightLabel() const { return goodsWeightLabel_; }
    ui::Label* haveTalkLabel() const { return haveTalkLabel_; }
    ui::Label* tipIncomesLabel() const { return tipIncomesLabel_; }
    ui::View* downTimeView() const { return downTimeView_; }
    ui::Label* getTimeLabel() const { return getTimeLabel_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void createAlertView();
    void createGoodsView();
    void setAttributeStringWithOrderDetail();

    QString orderId_;
    KROrderDetail orderDetail_;
    std::unique_ptr<KRInterface> orderDetailInterface_;

    ui::ActivityIndicator* indicatorView_ = nullptr;
    ui::ScrollView* scrollView_ = nullptr;
    KRSenderCardView* upUserDetailView_ = nullptr;
    ui::View* alertView_ = nullptr;
    ui::ImageView* alertImgView_ = nullptr;
    ui::Label* alertLabel_ = nullptr;
    ui::View* goodsDetailView_ = nullptr;
    ui::Label* orderIdLabel_ = nullptr;
    ui::Label* recieptAddressLabel_ = nullptr;
    ui::Label* goodsWeightLabel_ = nullptr;
    ui::Label* haveTalkLabel_ = nullptr;
    ui::Label* tipIncomesLabel_ = nullptr;
    ui::View* downTimeView_ = nullptr;
    ui::Label* getTimeLabel_ = nullptr;
};
