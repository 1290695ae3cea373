/*
 * Takes the new password twice and sends the reset with the phone, captcha and signature that the
 * previous screen set before pushing this one. Each edit passes a length limit and then
 * re-evaluates the confirm button. A tap runs the base class's full check before the request goes
 * out. The forgetOut_ flag ties these together: it blocks a second request and keeps the button
 * grey until interface() has the answer.
 */
#include "KRNewPassController.h"

#include "Account/KRAccountRules.h"
#include "Account/KRAccountViews.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/Button.h"
#include "UI/Text/TextInputFilter.h"
#include "UI/Views/Image.h"
#include "UI/Views/Screen.h"

KRNewPassController::KRNewPassController() = default;

KRNewPassController::~KRNewPassController() = default;

void KRNewPassController::loadView() {
    auto* plain = new ui::View(ui::Screen::bounds());
    plain->setBackgroundColor(Qt::white);
    setView(plain);
}

void KRNewPassController::viewDidLoad() {
    KRChangePassBaseController::viewDidLoad();
    adaptNavBarWithBgTag(2, QStringLiteral("新密码"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
    view()->addSubview(confirmButton());
    // Makes this object the judge of each edit, which is how the length limit in
    // textFieldShouldChangeCharacters() takes effect.
    firstPassField()->setDelegate(this);
    secondPassField()->setDelegate(this);
}

void KRNewPassController::viewDidAppear(bool animated) {
    KRChangePassBaseController::viewDidAppear(animated);
    firstPassField()->becomeFirstResponder();
    for (ui::TextField* field : {firstPassField(), secondPassField()}) {
        // Appearing again would otherwise add a second handler to each field. This drops every
        // action registered for this object on the field, so others added elsewhere would go too.
        field->removeActions(this);
        field->addAction(ui::ControlEvent::EditingChanged, this,
                         [this] { updateChangePassBtnEnable(); });
    }
}

ui::Button* KRNewPassController::confirmButton() {
    if (!confirmButton_) {
        confirmButton_ = KRAccountViews::filledButton(
            QRectF(45, 226, view()->bounds().width() - 90, 43), QStringLiteral("确认"), 18,
            KRAccountRules::hintGrey(), 22.5);
        // Starts locked and grey to match the empty fields; updateChangePassBtnEnable() unlocks it
        // on a later edit.
        confirmButton_->setUserInteractionEnabled(false);
        confirmButton_->setAdjustsImageWhenHighlighted(false);
        confirmButton_->addAction(ui::ControlEvent::TouchUpInside, this,
                                  [this] { confirmButtonClick(); });
    }
    return confirmButton_;
}

// Compares lengths only. Two different texts of the same permitted length still light the button,
// and checkBeforeSubmit() decides about their content when it is tapped.
void KRNewPassController::updateChangePassBtnEnable() {
    const qsizetype first = firstPassField()->text().size();
    const qsizetype second = secondPassField()->text().size();
    const auto plausible = [](qsizetype length) {
        return length >= KRAccountRules::kPasswordMinLength &&
               length <= KRAccountRules::kPasswordMaxLength;
    };
    // While a reset is out the button stays grey, whatever the fields become.
    const bool enabled = !forgetOut_ && plausible(first) && plausible(second) && first == second;
    ui::Button* button = confirmButton();
    button->setUserInteractionEnabled(enabled);
    button->setBackgroundColor(enabled ? KRAccountRules::accentGreen()
                                       : KRAccountRules::hintGrey());
    button->setAdjustsImageWhenHighlighted(enabled);
}

bool KRNewPassController::textFieldShouldChangeCharacters(ui::TextField* field, int location,
                                                          int length, const QString& replacement) {
    // Measures the text as it would become. A paste that goes over the limit is refused whole
    // rather than cut, while replacing a selection counts only the final length.
    return ui::TextInputFilter::applied(field->text(), {location, length, replacement}).size() <=
           KRAccountRules::kPasswordMaxLength;
}

void KRNewPassController::confirmButtonClick() {
    if (checkBeforeSubmit()) {
        startRequestFogetPassword();
    }
}

void KRNewPassController::startRequestFogetPassword() {
    // One reset at a time: a second one would carry the captcha the first one used, and its
    // refusal would be the answer shown while the password has changed.
    if (forgetOut_) {
        return;
    }
    // Must precede the update below, which reads the flag to turn the button grey.
    forgetOut_ = true;
    updateChangePassBtnEnable();
    // A new facade per request, kept before it sends: a failure without a network is told
    // inside the call.
    forgetInterface = KRInterface::interfaceWithDelegate(this);
    // The password goes as typed: the reset entity sends only its digest.
    forgetInterface->interfaceWithType(
        0x05, {{"phone", phoneNumber.isNull() ? QString() : phoneNumber},
               {"pwd", firstPassField()->text()},
               {"captcha", captcha.isNull() ? QString() : captcha},
               {"capSign", captchaSign.isNull() ? QString() : captchaSign}});
}

void KRNewPassController::interface(KRInterface* interface, const KRResult& result,
                                    const KRError& error) {
    Q_UNUSED(result);
    // Before the first request the member is null and nothing matches; later, only the facade of
    // the latest request is heard.
    if (!forgetInterface || interface != forgetInterface.get()) {
        return;
    }
    // Lowered before the update so the button can turn green again when both fields still qualify,
    // which allows another try after a refusal.
    forgetOut_ = false;
    updateChangePassBtnEnable();
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    MessageHUD::showSuccess(QStringLiteral("修改成功"));
    // Leaves this screen and the captcha screen in one step, back to the first screen of the
    // stack.
    navigationController()->popToRootViewController(true);
}
