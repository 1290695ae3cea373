#pragma once

#include "KRWaitingCallControllerDelegate.h"

#include "Base/BaseViewController.h"
#include "Base/KRLastingCall.h"

#include "Core/WeakDelegate.h"

#include <QPointer>
#include <memory>
#include <optional>

namespace clk {
class Timer;
}
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// Shown, full screen, between the courier's choice of a number and the service's call-back:
// it asks the service for the call (0x78), shows a growing "calling" sign while the courier
// waits, and ends when the courier hangs up (0x79 with the call's id, sent again once the id
// comes when the courier was quicker than the service), when the request fails, or when the
// application stops being active, which is what the call-back ringing the phone does. It then
// closes itself 1.1 s later.
class KRWaitingCallController : public BaseViewController {
    Q_OBJECT
public:
    KRWaitingCallController();
    ~KRWaitingCallController() override;

    // Set by the opener before presenting the screen.
    QString phoneNumber() const { return phoneNumber_; }
    void setPhoneNumber(const QString& number) { phoneNumber_ = number; }
    QString name() const { return name_; }
    void setName(const QString& name) { name_ = name; }
    KRWaitingCallControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRWaitingCallControllerDelegate* delegate) { delegate_.reset(delegate); }

    // The call's id once the service has answered the request.
    std::optional<QString> callRecordID() const { return callRecordID_; }
    // The call and the hang-up out from this screen, until their answers.
    KRLastingCall* callInterface() const { return callInterface_; }
    KRLastingCall* stopInterface() const { return stopInterface_; }
    bool hasEnded() const { return ended_; }

    // An 11-character number in groups of 3, 4 and 4; any other text as it is.
    static QString setUpPhoneNumber(const QString& number);

    ui::ImageView* backImageView() const { return backImageView_; }
    ui::Label* phoneLabel() const { return phoneLabel_; }
    ui::Label* waitLabel() const { return waitLabel_; }
    ui::Label* promptLabel() const { return promptLabel_; }
    ui::ImageView* centerOne() const { return centerOne_; }
    ui::ImageView* centerTwo() const { return centerTwo_; }
    ui::ImageView* centerThree() const { return centerThree_; }
    ui::Button* stopButton() const { return stopButton_; }

protected:
    // Asks the service to ring the courier's phone and connect the number.
    virtual void callRequestWithPhone(const QString& phone);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void createViews();
    // Asks the service to stop the call of that id (empty before the service has answered);
    // a failure shows on the screen while it is there.
    static void stopRequest(KRWaitingCallController* screen, const QString& id);
    void stopButtonClick();
    void closeMobileCalling();
    void startToWaitingStopStatus();
    void beginWaitingAnimation();
    void stopWaitingAnimation();
    void tick();
    void changeCenterImageViewWithType(int type);

    QString phoneNumber_;
    QString name_;
    core::WeakDelegate<KRWaitingCallControllerDelegate> delegate_;
    std::optional<QString> callRecordID_;
    // The courier hung up before the service had answered with the call's id; shared with the
    // call, which may answer after the screen has gone.
    std::shared_ptr<bool> hungUp_ = std::make_shared<bool>(false);
    int countDownNum_ = 0;
    QPointer<clk::Timer> timer_;
    bool ended_ = false;
    // The call ended before it went, and never goes.
    bool withdrawn_ = false;
    bool closeWhenShown_ = false;
    QPointer<KRLastingCall> callInterface_;
    QPointer<KRLastingCall> stopInterface_;

    ui::ImageView* backImageView_ = nullptr;
    ui::Label* phoneLabel_ = nullptr;
    ui::Label* waitLabel_ = nullptr;
    ui::ImageView* centerOne_ = nullptr;
    ui::ImageView* centerTwo_ = nullptr;
    ui::ImageView* centerThree_ = nullptr;
    ui::Label* promptLabel_ = nullptr;
    ui::Button* stopButton_ = nullptr;
};
