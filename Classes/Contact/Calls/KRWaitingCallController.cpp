#include "KRWaitingCallController.h"

#include "KRCallViews.h"

#include "Base/KRLastingCall.h"
#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"

#include "Application/Application.h"
#include "Clock/Clock.h"
#include "Clock/Timer.h"
#include "Core/Presence.h"
#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

namespace waitingcall {

constexpr int kBeginCall = 0x78;
constexpr int kStopCall = 0x79;
constexpr int kTickMs = 500;
constexpr double kCloseDelaySeconds = 1.0;
constexpr double kFadeSeconds = 0.1;
constexpr qreal kEndedAlpha = 0.6;
constexpr qreal kSignSide = 99;
// The number shrinks down to this share of its size to fit its line.
constexpr qreal kShrinkTo = 0.7;

}  // namespace waitingcall

KRWaitingCallController::KRWaitingCallController() = default;

KRWaitingCallController::~KRWaitingCallController() = default;

QString KRWaitingCallController::setUpPhoneNumber(const QString& number) {
    if (number.size() != 11) {
        return number;
    }
    return number.left(3) + QLatin1Char(' ') + number.mid(3, 4) + QLatin1Char(' ') + number.mid(7);
}

void KRWaitingCallController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    createViews();
    if (phoneNumber_.size() == 11) {
        KRCallViews::setFittedText(phoneLabel_, setUpPhoneNumber(phoneNumber_), 39,
                                   waitingcall::kShrinkTo);
        callRequestWithPhone(phoneNumber_);
    } else {
        MessageHUD::showError(QStringLiteral("无法获取到手机号"));
        closeWhenShown_ = true;
    }
}

void KRWaitingCallController::createViews() {
    ui::View* root = view();
    const qreal w = root->bounds().width();
    const qreal h = ui::Screen::height();
    const qreal inset = 14720 / ui::Screen::width();
    const qreal textWidth = w - 2 * inset;

    backImageView_ = new ui::ImageView(root->bounds());
    backImageView_->setImage(ui::Image::named(QStringLiteral("call_background")));
    backImageView_->setContentMode(ui::ContentMode::ScaleToFill);
    root->addSubview(backImageView_);

    phoneLabel_ = new ui::Label(QRectF(inset, 74, textWidth, 30));
    phoneLabel_->setFont(KRCallViews::thinFont(39));
    phoneLabel_->setTextColor(Qt::white);
    phoneLabel_->setTextAlignment(Qt::AlignHCenter);
    root->addSubview(phoneLabel_);

    waitLabel_ = new ui::Label(QRectF(inset, phoneLabel_->frame().bottom() + 20, textWidth, 18));
    waitLabel_->setFont(KRCallViews::thinFont(18));
    waitLabel_->setTextColor(Qt::white);
    waitLabel_->setTextAlignment(Qt::AlignHCenter);
    waitLabel_->setText(QStringLiteral("正在呼叫..."));
    root->addSubview(waitLabel_);

    const QRectF sign((w - waitingcall::kSignSide) / 2,
                      waitLabel_->frame().bottom() + h * 120 / 667, waitingcall::kSignSide,
                      waitingcall::kSignSide);
    const QString frames[] = {QStringLiteral("call_callout_prefix"),
                              QStringLiteral("call_callout_middle"),
                              QStringLiteral("call_callout_last")};
    ui::ImageView** signs[] = {&centerOne_, &centerTwo_, &centerThree_};
    for (int i = 0; i < 3; ++i) {
        auto* frame = new ui::ImageView(sign);
        frame->setImage(ui::Image::named(frames[i]));
        frame->setContentMode(ui::ContentMode::Center);
        root->addSubview(frame);
        *signs[i] = frame;
    }

    promptLabel_ = new ui::Label(QRectF(inset, sign.bottom() + 20, textWidth, 17));
    promptLabel_->setFont(fonts::systemFont(16));
    promptLabel_->setTextColor(Qt::white);
    promptLabel_->setTextAlignment(Qt::AlignHCenter);
    promptLabel_->setText(QStringLiteral("请等待并接听系统来电"));
    root->addSubview(promptLabel_);

    stopButton_ = new ui::Button(QRectF((w - 118) / 2, root->bounds().height() - 135, 118, 60));
    stopButton_->setImage(ui::Image::named(QStringLiteral("call_hangup")));
    stopButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { stopButtonClick(); });
    root->addSubview(stopButton_);
}

void KRWaitingCallController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // With the socket down the call is refused before the screen first shows; an ended call
    // keeps its sign still.
    if (!ended_) {
        beginWaitingAnimation();
    }
}

void KRWaitingCallController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    connect(&app::Application::shared(), &app::Application::willResignActive, this,
            &KRWaitingCallController::closeMobileCalling, Qt::UniqueConnection);
    if (closeWhenShown_) {
        closeWhenShown_ = false;
        // Not from inside the presentation that is still finishing.
        clk::after(0, this, [this] { dismissViewController(false); });
    }
}

void KRWaitingCallController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    stopWaitingAnimation();
}

void KRWaitingCallController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    disconnect(&app::Application::shared(), &app::Application::willResignActive, this,
               &KRWaitingCallController::closeMobileCalling);
}

void KRWaitingCallController::callRequestWithPhone(const QString& phone) {
    QPointer<KRWaitingCallController> self(this);
    // The call lives past the screen: the service rings the courier whether or not the screen
    // is still up when it answers, so a call the courier has hung up meanwhile is stopped by
    // the id the answer brings, even after the screen has closed.
    callInterface_ = KRLastingCall::start(
        this,
        {.kind = QStringLiteral("call"),
         .type = waitingcall::kBeginCall,
         .param = {{"calledPhone", phone}, {"calledName", name_.isEmpty() ? QString() : name_}}},
        [self, hungUp = hungUp_](const KRResult& result, const KRError& error) {
            const bool gone = core::isGone(self.data());
            if (error) {
                if (!gone) {
                    MessageHUD::showError(error.domain());
                    self->closeMobileCalling();
                }
                return;
            }
            const QString id =
                KRValue::textValue(result ? result->value(QStringLiteral("id")) : QJsonValue());
            const std::optional<QString> callId =
                id.isNull() ? std::nullopt : std::optional<QString>(id);
            if (!gone) {
                self->callRecordID_ = callId;
            }
            if (*hungUp && callId) {
                stopRequest(gone ? nullptr : self.data(), *callId);
            }
        });
}

void KRWaitingCallController::stopRequest(KRWaitingCallController* screen, const QString& id) {
    QPointer<KRWaitingCallController> self(screen);
    KRLastingCall* call = KRLastingCall::start(
        screen,
        {.kind = QStringLiteral("call"), .type = waitingcall::kStopCall, .param = {{"id", id}}},
        [self](const KRResult& result, const KRError& error) {
            Q_UNUSED(result);
            if (error && !core::isGone(self.data())) {
                MessageHUD::showError(error.domain());
            }
        });
    if (self) {
        self->stopInterface_ = call;
    }
}

void KRWaitingCallController::stopButtonClick() {
    closeMobileCalling();
    // Taken back before it went: there is nothing to stop.
    if (withdrawn_) {
        return;
    }
    // Without the id the service cannot stop the call yet: it is stopped again once the id
    // comes.
    *hungUp_ = !callRecordID_;
    stopRequest(this, callRecordID_.value_or(QString()));
}

void KRWaitingCallController::closeMobileCalling() {
    // The first of hang-up, a refused call and the phone ringing ends the call; the others
    // come too late to change anything.
    if (ended_) {
        return;
    }
    ended_ = true;
    // However the call ends here (a hang-up, or the app no longer active: the notification
    // shade, a system call), one that has not gone yet (it waits for the service to know the
    // courier again) never goes: the service would ring the courier after 通话结束.
    withdrawn_ = callInterface_ && callInterface_->withdraw();
    startToWaitingStopStatus();
    if (delegate_) {
        delegate_->removePhoneNumberInNumberInputView();
    }
    QPointer<KRWaitingCallController> self(this);
    ui::View::animate(
        waitingcall::kFadeSeconds, [this] { backImageView_->setAlpha(0.9); },
        [self](bool) {
            if (self) {
                self->dismissViewController(true);
            }
        },
        ui::AnimationCurve::EaseIn, waitingcall::kCloseDelaySeconds);
}

void KRWaitingCallController::startToWaitingStopStatus() {
    phoneLabel_->setAlpha(waitingcall::kEndedAlpha);
    waitLabel_->setText(QStringLiteral("通话结束"));
    waitLabel_->setAlpha(waitingcall::kEndedAlpha);
    promptLabel_->setAlpha(waitingcall::kEndedAlpha);
    stopButton_->setUserInteractionEnabled(false);
    stopButton_->setAlpha(waitingcall::kEndedAlpha);
    stopWaitingAnimation();
}

void KRWaitingCallController::beginWaitingAnimation() {
    stopWaitingAnimation();
    countDownNum_ = 0;
    auto* timer = new clk::Timer(this);
    connect(timer, &clk::Timer::timeout, this, &KRWaitingCallController::tick);
    timer->start(waitingcall::kTickMs);
    timer_ = timer;
    // The first step shows at once, the others every half second.
    clk::after(0, timer, [this, timer] {
        if (timer_ == timer) {
            tick();
        }
    });
}

void KRWaitingCallController::stopWaitingAnimation() {
    countDownNum_ = 0;
    if (timer_) {
        timer_->stop();
        timer_->deleteLater();
        timer_ = nullptr;
    }
}

void KRWaitingCallController::tick() {
    if (!timer_) {
        return;
    }
    ++countDownNum_;
    changeCenterImageViewWithType(countDownNum_ % 3);
}

void KRWaitingCallController::changeCenterImageViewWithType(int type) {
    centerOne_->setHidden(false);
    centerTwo_->setHidden(type == 0);
    centerThree_->setHidden(type != 2);
}
