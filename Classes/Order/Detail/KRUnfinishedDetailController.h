#pragma once

#include "Base/BaseViewController.h"
#include "Model/KROrderDetail.h"
#include "Network/KRInterfaceDelegate.h"
#include "UI/Text/TextLayout.h"

#include <memory>

class KRInterface;
class KRProgressView;
namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class ShownTimer;
}  // namespace ui

// The detail of an order grabbed and not yet picked up: the sender, the countdown to the
// pick-up deadline, reward and weight, the note and the times; from here the courier calls
// the sender, walks there or confirms the pick-up. Asks for the order on every appearance;
// while the screen shows, the countdown tells the time left to the deadline it holds and
// ticks, whatever the answer does: an answer only brings a new deadline. At the deadline it
// reads 00:00:00 and rests; shown again, it reads the time left anew, which the phone's clock
// set right may have brought back. "确认取件" is not offered while a confirm of the order is
// out or once the service has taken its pick-up. When the sender cancels or closes the order,
// the detail leaves with the screens opened from it (KROrderChanges).
class KRUnfinishedDetailController : public BaseViewController, public KRInterfaceDelegate {
    Q_OBJECT
public:
    static constexpr int kTickMs = 1000;

    KRUnfinishedDetailController();
    ~KRUnfinishedDetailController() override;

    void setOrderId(const QString& orderId) { orderId_ = orderId; }
    QString orderId() const { return orderId_; }
    const KROrderDetail& orderDetail() const { return orderDetail_; }
    // Fills every label from the record and starts the countdown again.
    void setOrderDetail(const KROrderDetail& orderDetail);
    void requestOrderDetail();

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

    void toTimerValue();
    void invalidateTimer();
    void timerInProgressChange();
    // Ticking now: it runs only while the screen shows.
    bool countdownRunning() const;
    // Seconds left until the deadline, and the span from the order time to it.
    double timeLeft() const { return time_; }
    double sumTime() const { return sumTime_; }

    // "HH:MM:SS" of whole seconds, the hours taking three digits from 100 on.
    static QString clockText(double seconds);
    // The two-line figure: a grey caption over a dark value.
    static ui::AttributedText attriTextWithString(const QString& text, const QString& flagText);
    // "MM-dd HH:mm" of a milliseconds text, in the device's time zone.
    static QString setUpTime(const QString& milliseconds);
    // The address shown: "sAddr" after its first "/", then "sDetail".
    static QString addressText(const QString& sAddr, const QString& sDetail);

    void phoneButtonDidClicked();
    void navButtonDidClicked();
    void btnClickNext();

    // The facade of the order's requests, once the first has gone, and the countdown's timer.
    KRInterface* detailInterface() const { return detailInterface_.get(); }
    auto* timerRemaining() const { return timerRemaining_; }
    ui::ScrollView* backScrollView() const { return backScrollView_; }
    ui::View* useInfoView() const { return useInfoView_; }
    ui::ImageView* iconImageView() const { return iconImageView_; }
    ui::Label* nameLabel() const { return nameLabel_; }
    ui::Label* startAddressLabel() const { return startAddressLabel_; }
    ui::Button* phoneButton() const { return phoneButton_; }
    ui::Label* orderInfoLabel() const { return orderInfoLabel_; }
    ui::View* countDownView() const { return countDownView_; }
    KRProgressView* progressView() const { return progressView_; }
    ui::Label* leftTimeLabel() const { return leftTimeLabel_; }
    ui::Button* navigationButton() const { return navButton_; }
    ui::Label* alertLabel() const { return alertLabel_; }
    ui::View* detailView() const { return detailView_; }
    ui::Label* awardLabel() const { return awardLabel_; }
    ui::Label* weightLabel() const { return weightLabel_; }
    ui::View* otherDetailView() const { return otherDetailView_; }
    ui::Label* messageLabel() const { return messageLabel_; }
    ui::Label* sendOrderTimeLabel() const { return sendOrderTimeLabel_; }
    ui::Label* rushOrderTimeLabel() const { return rushOrderTimeLabel_; }
    ui::Button* getOrderButton() const { return getOrderButton_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void createUserInfoView();
    void createOrderInfoLabel();
    void createDetailView();
    void createOtherDetailView();
    void fillCountDownView();
    void layoutNote();
    void updateContentSize();
    void showRing();
    void showConfirmOffered();
    void pickUpAnswered();

    QString orderId_;
    KROrderDetail orderDetail_;
    std::unique_ptr<KRInterface> detailInterface_;
    ui::ShownTimer* timerRemaining_ = nullptr;
    double time_ = 0;
    // The pick-up deadline, in seconds on the clock.
    double deadline_ = 0;
    double sumTime_ = 0;
    qreal s_ = 1;
    // A confirm of the order was out when the courier last came back to the detail.
    bool confirmOut_ = false;

    ui::ScrollView* backScrollView_ = nullptr;
    ui::View* useInfoView_ = nullptr;
    ui::ImageView* iconImageView_ = nullptr;
    ui::Label* nameLabel_ = nullptr;
    ui::Label* startAddressLabel_ = nullptr;
    ui::Button* phoneButton_ = nullptr;
    ui::Label* orderInfoLabel_ = nullptr;
    ui::View* countDownView_ = nullptr;
    KRProgressView* progressView_ = nullptr;
    ui::Label* caption_ = nullptr;
    ui::Label* leftTimeLabel_ = nullptr;
    ui::Button* navButton_ = nullptr;
    ui::Label* alertLabel_ = nullptr;
    ui::View* detailView_ = nullptr;
    ui::Label* awardLabel_ = nullptr;
    ui::Label* weightLabel_ = nullptr;
    ui::View* otherDetailView_ = nullptr;
    ui::Label* messageLabel_ = nullptr;
    ui::Label* sendOrderTimeLabel_ = nullptr;
    ui::Label* rushOrderTimeLabel_ = nullptr;
    ui::Button* getOrderButton_ = nullptr;
};
