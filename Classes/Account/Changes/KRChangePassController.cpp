/*
 * Shows three masked password fields, checks them on the device and sends the change as one
 * request of type 0x31. A tap on the confirm button runs the blank checks, then the match check,
 * then the rules for the new and the old password; the first failure shows its message and stops
 * the run. The answer arrives in the delegate method, which shows the error or leaves the screen.
 * The held request object and the confirmOut_ flag link sending and answer, so further taps send
 * nothing while a request is out.
 */
#include "KRChangePassController.h"

#include "Account/KRAccountRules.h"
#include "Account/KRAccountViews.h"
#include "Base/CustomStringUtils.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KREncryption.h"
#include "Network/KRInterface.h"

#include "Fonts/Fonts.h"
#include "UI/Controls/Button.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextCut.h"
#include "UI/Text/TextInputFilter.h"
#include "UI/Views/Image.h"

KRChangePassController::KRChangePassController() = default;

KRChangePassController::~KRChangePassController() = default;

void KRChangePassController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(Qt::white);
    setTitle(QStringLiteral("修改密码"));
    krCreateForTextField();
    krCreateForButton();
    setNavigationBar();
    KRAccountViews::addBackgroundTap(view(), [this] { view()->endEditing(); });
}

void KRChangePassController::setNavigationBar() {
    adaptNavBarWithBgTag(2, QStringLiteral("修改密码"), {});
    adaptLeftItemWithNormalImage(ui::Image::named("home_back"), ui::Image::named("home_back"));
}

void KRChangePassController::krCreateForTextField() {
    const qreal w = view()->bounds().width();
    const QString placeholders[] = {QStringLiteral("原密码"), QStringLiteral("新密码"),
                                    QStringLiteral("确认新密码")};
    // These pointers stand in the same order as the placeholders: the checks later read the
    // members by role, so a swap here would send the new password as the old one.
    ui::TextField** fields[] = {&textOldPwd, &textNewPwd, &textNewTwo};
    for (int i = 0; i < 3; ++i) {
        // Rows of 44 points from y = 87 put the fields at 87, 131 and 175. The last rule lies at
        // 219, just above the hint at 224.
        const qreal top = 87 + 44 * i;
        ui::TextField* field =
            KRAccountViews::field(QRectF(45, top, w - 90, 44), placeholders[i], 14,
                                  KRAccountRules::enteredText(), KRAccountRules::hintGrey());
        field->setTextAlignment(Qt::AlignLeft);
        field->setSecureTextEntry(true);
        // Edits of all three fields go through textFieldShouldChangeCharacters, which limits their
        // length.
        field->setDelegate(this);
        view()->addSubview(field);
        view()->addSubview(
            KRAccountViews::rule(QRectF(45, top + 44, w - 90, 0.5), KRAccountRules::hairline()));
        *fields[i] = field;
    }
    hint_ = new ui::Label(QRectF(45, 224, w - 90, 26));
    hint_->setFont(fonts::systemFont(12));
    hint_->setTextColor(KRAccountRules::hintGrey());
    hint_->setText(QStringLiteral("密码只支持数字和英文，长度为6至16位"));
    view()->addSubview(hint_);
}

void KRChangePassController::krCreateForButton() {
    btnNext =
        KRAccountViews::filledButton(QRectF(45, 273, view()->bounds().width() - 90, 40),
                                     QStringLiteral("确认"), 18, KRAccountRules::accentGreen(), 20);
    btnNext->addAction(ui::ControlEvent::TouchUpInside, this, [this] { confirmButtonClick(); });
    view()->addSubview(btnNext);
}

// Works out the text the edit would give before the field changes. True lets the field apply the
// edit itself; false means the edit is dropped because the text has been set here.
bool KRChangePassController::textFieldShouldChangeCharacters(ui::TextField* field, int location,
                                                             int length,
                                                             const QString& replacement) {
    const QString result =
        ui::TextInputFilter::applied(field->text(), {location, length, replacement});
    if (result.size() < KRAccountRules::kPasswordMaxLength) {
        return true;
    }
    // A result that reaches the limit is written here, cut if it is longer. With a limit of 16,
    // pasting 3 characters after 15 gives 18 and the field keeps the first 16, where a plain
    // refusal would lose the whole paste.
    field->setText(ui::TextCut::left(result, KRAccountRules::kPasswordMaxLength));
    return false;
}

// The repeated password has no blank check of its own: the new one is known to be filled by then,
// so an empty repeat fails the match check.
void KRChangePassController::confirmButtonClick() {
    if (CustomStringUtils::isBlankString(textOldPwd->text())) {
        MessageHUD::showError(QStringLiteral("不能为空，请输入旧密码"));
        return;
    }
    if (CustomStringUtils::isBlankString(textNewPwd->text())) {
        MessageHUD::showError(QStringLiteral("不能为空，请输入新密码"));
        return;
    }
    if (checkPassWord()) {
        confirmRequest();
    }
}

bool KRChangePassController::checkPassWord() {
    // The short circuit keeps it to one message per tap, in the order match, new password, old
    // password.
    return isNewPassWordSame() && checkPassWordWithTextField(textNewPwd) &&
           checkPassWordWithTextField(textOldPwd);
}

bool KRChangePassController::isNewPassWordSame() {
    if (textNewTwo->text() != textNewPwd->text()) {
        MessageHUD::showError(QStringLiteral("两次输入的密码不一致，请重新输入"));
        return false;
    }
    return true;
}

bool KRChangePassController::checkPassWordWithTextField(ui::TextField* field) {
    const QString text = field->text();
    // The field's identity picks the rules and the wording. The new password has its length tested
    // first, so a short one is reported as a length error and not as a wrong character; any other
    // field is treated as the old password.
    if (field == textNewPwd) {
        if (text.size() < KRAccountRules::kPasswordMinLength ||
            text.size() > KRAccountRules::kPasswordMaxLength) {
            MessageHUD::showError(QStringLiteral("新密码长度有误，请重新输入"));
            return false;
        }
        if (!KRAccountRules::isPassword(text)) {
            MessageHUD::showError(QStringLiteral("新密码有误，请重新输入"));
            return false;
        }
        return true;
    }
    if (!KRAccountRules::isPassword(text)) {
        MessageHUD::showError(QStringLiteral("旧密码有误，请重新输入"));
        return false;
    }
    return true;
}

void KRChangePassController::confirmRequest() {
    // One change at a time: a second one would find the old password already changed, and its
    // refusal would be the answer that counts.
    if (confirmOut_) {
        return;
    }
    // Set before the request starts, so an answer delivered during the call would still find the
    // flag to clear.
    confirmOut_ = true;
    // A new facade per request: only the latest request's reply counts.
    confirmInterface = KRInterface::interfaceWithDelegate(this);
    confirmInterface->interfaceWithType(
        0x31, {{"oPwd", KREncryption::stringWithMD5EncryptionString(textOldPwd->text())},
               {"pwd", KREncryption::stringWithMD5EncryptionString(textNewPwd->text())}});
}

void KRChangePassController::interface(KRInterface* interface, const KRResult& result,
                                       const KRError& error) {
    Q_UNUSED(result);
    // An answer from a replaced request is dropped before it can clear the flag of the current
    // one.
    if (!confirmInterface || interface != confirmInterface.get()) {
        return;
    }
    // Cleared on failure as well as success, otherwise one refused change would block every later
    // try on this screen.
    confirmOut_ = false;
    if (error) {
        MessageHUD::showError(error.domain());
        return;
    }
    ViewControllerUtils::leave(this);
}
