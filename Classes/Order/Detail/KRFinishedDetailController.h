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

// The read-only detail of an order the courier has taken: finished, closed, or awaiting the
// sender's payment. The sender, the status (with the close reason of a closed order), fee and
// reward, the order's rows and its times; the courier may call the sender and remind an
// unpaid sender of an open order to pay. Asks for the order on every appearance, each time
// through a new facade, and shows the latest answer alone.
class KRFinishedDetailController : public BaseViewController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    KRFinishedDetailController();
    ~KRFinishedDetailController() override;

    void setOrderNumber(const QString& orderNumber) { orderNumber_ = orderNumber; }
    QString orderNumber() const { return orderNumber_; }
    const KROrderDetail& orderDetail() const { return orderDetail_; }
    // Fills and lays out every row from the record.
    void setOrderDetail(const KROrderDetail& orderDetail);

    void orderDetailRequest();
    void remindRequest();
    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;
    // The sender's number, then the reminder to pay.
    void onclickPhoneButton();
    void onClickRemindButton();
    // Hands the number to the phone's dialler.
    void callCustomerService(const QString& phone);
    // "MM-dd HH:mm" of a milliseconds text, as the time rows show it.
    static QString setUpTime(const QString& milliseconds);
    // The texts of the status line, the reward's review and the waybill's prefix.
    static QString statusText(qint64 status);
    static QString reviewText(qint64 cAward);
    static QString waybillPrefix(const QString& company);

    KRInterface* detailInterface() const { return detailInterface_.get(); }
    KRInterface* remindInterface() const { return remindInterface_.get(); }
    ui::ActivityIndicator* indicatorView() const { return indicatorView_; }
    ui::ScrollView* backScrollView() const { return backScrollView_; }
    KRSenderCardView* upUserDetailView() const { return upUserDetailView_; }
    // The sender card's parts, once the view is loaded.
    ui::ImageView* logoImageView() const;
    ui::Label* nameLabel() const;
    ui::Label* addressLabel() const;
    ui::Button* phoneButton() const;
    ui::View* moneyDetailView() const { return moneyDetailView_; }
    ui::View* goodsDetailView() const { return goodsDetailView_; }
    ui::View* downTimeView() const { return downTimeView_; }
    ui::Label* secondTitleLabel() const { return secondTitleLabel_; }
    ui::Label* preLabel() const { return preLabel_; }
    ui::Label* closeReasonLabel() const { return closeReasonLabel_; }
    ui::Label* expressMoneyLabel() const { return expressMoneyLabel_; }
    ui::Label* rewardsLabel() const { return rewardsLabel_; }
    ui::Label* orderIdLabel() const { return orderIdLabel_; }
    ui::Label* waybillNumberLabel() const { return waybillNumberLabel_; }
    ui::Label* recieptAddressLabel() const { return recieptAddressLabel_; }
    ui::Label* goodsWeightLabel() const { return goodsWeightLabel_; }
    ui::Label* haveTalkLabel() const { return haveTalkLabel_; }
    ui::Label* tipIncomesLabel() const { return tipIncomesLabel_; }
    ui::Label* sendTimeLabel() const { return sendTimeLabel_; }
    ui::Label* robTimeLabel() const { return robTimeLabel_; }
    ui::Label* getTimeLabel() const { return getTimeLabel_; }
    ui::Label* closeTimeLabel() const { return closeTimeLabel_; }
    ui::Button* remindButton() const { return remindButton_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void createMoneyView();
    void createGoodsView();
    void createTimeView();
    void createRemindButton();
    void layoutStatus();
    void layoutCards();
    void setAttributeStringWithOrderDetail(const KROrderDetail& detail, const QString& review);

    QString orderNumber_;
    KROrderDetail orderDetail_;
    std::unique_ptr<KRInterface> detailInterface_;
    std::unique_ptr<KRInterface> remindInterface_;

    ui::ActivityIndicator* indicatorView_ = nullptr;
    ui::ScrollView* backScrollView_ = nullptr;
    KRSenderCardView* upUserDetailView_ = nullptr;
    ui::View* moneyDetailView_ = nullptr;
    ui::View* goodsDetailView_ = nullptr;
    ui::View* downTimeView_ = nullptr;
    ui::Label* secondTitleLabel_ = nullptr;
    ui::Label* preLabel_ = nullptr;
    ui::Label* closeReasonLabel_ = nullptr;
    ui::Label* expressMoneyLabel_ = nullptr;
    ui::Label* rewardsLabel_ = nullptr;
    ui::Label* orderIdLabel_ = nullptr;
    ui::Label* waybillNumberLabel_ = nullptr;
    ui::Label* recieptAddressLabel_ = nullptr;
    ui::Label* goodsWeightLabel_ = nullptr;
    ui::Label* haveTalkLabel_ = nullptr;
    ui::Label* tipIncomesLabel_ = nullptr;
    ui::Label* sendTimeLabel_ = nullptr;
    ui::Label* robTimeLabel_ = nullptr;
    ui::Label* getTimeLabel_ = nullptr;
    ui::Label* closeTimeLabel_ = nullptr;
    ui::Button* remindButton_ = nullptr;
};
