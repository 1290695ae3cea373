/*
 * Builds the login form, checks the phone and password, sends them and acts on the reply. The
 * views are created lazily and placed relative to each other, so asking for one may create those
 * it depends on. A tap on the button or Return in the password field leads through
 * checkOutBeforeLogin() to sendLogin(), and the answer arrives in interface(), which restores the
 * button before it resends, stops or dismisses. Delegate callbacks move the focus and colour the
 * underlines, while a keyboard observer, active only while the screen is showing, lifts the whole
 * scroll view.
 */
#include "KRLoginController.h"

#include "Account/Entry/KRForgetPassController.h"
#include "Account/Entry/KRLoginReply.h"
#include "Account/Entry/KRRegisterController.h"
#include "Account/KRAccountRules.h"
#include "Account/KRAccountViews.h"
#include "Base/Views/MessageHUD.h"
#include "Network/KRInterface.h"

#include "Application/Application.h"
#include "Fonts/Fonts.h"
#include "Notifications/NotificationCenter.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextCut.h"
#include "UI/Text/TextInputFilter.h"
#include "UI/Views/Image.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Screen.h"

namespace krlogin {

// Placeholders and the "忘记密码?" link.
QColor mutedText() {
    return QColor(82, 98, 110);
}

QColor restingUnderline() {
    QColor color(Qt::white);
    color.setAlphaF(0.3f);
    return color;
}

QColor stripHairline() {
    QColor color(188, 188, 188);
    color.setAlphaF(0.3f);
    return color;
}

// Shared by both fields and both underlines: the second row starts one height below phoneRowTop(),
// and its line lies two heights below.
constexpr qreal kRowHeight = 44;
constexpr qreal kStripHeight = 70;
// How far above the keyboard the top of the login button may come.
constexpr qreal kKeyboardGap = 50;

}  // namespace krlogin

KRLoginController::KRLoginController() = default;

// Drops whatever this object still observes, since the keyboard handler captures this and must not
// outlive it.
KRLoginController::~KRLoginController() {
    notes::NotificationCenter::defaultCenter().remove(this);
}

void KRLoginController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    reconnectNum = 0;
    // Making the scroll view also adds the background and logo, so they lie beneath the controls
    // added after them.
    view()->addSubview(backScrollView());
    backScrollView()->addSubview(phoneNumberField());
    backScrollView()->addSubview(passWordField());
    backScrollView()->addSubview(loginBtn());
    backScrollView()->addSubview(horizontalLine());
    backScrollView()->addSubview(forgetBtn());
    backScrollView()->addSubview(verticalLine());
    backScrollView()->addSubview(registerBtn());
}

void KRLoginController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // The login backdrop is a full-screen picture; the bar draws over it in white.
    app::Application::shared().setStatusBarStyle(app::StatusBarStyle::LightContent);
    if (ui::NavigationController* nav = navigationController()) {
        // Repeated on each appearance, so the bar is hidden again on coming back from a pushed
        // screen.
        nav->setNavigationBarHidden(true, false);
    }
    notes::NotificationCenter& center = notes::NotificationCenter::defaultCenter();
    // The screen can appear more than once. Removing the old observer first keeps one keyboard
    // change from being handled twice.
    center.remove(this, ui::Keyboard::WillChangeFrameNotification);
    center.observe(
        ui::Keyboard::WillChangeFrameNotification, this, [this](const notes::Notification& note) {
            keyboardWillChangeFrame(note.userInfo.value(ui::Keyboard::FrameEndKey).toRectF(),
                                    note.userInfo.value(ui::Keyboard::DurationKey).toDouble());
        });
}

void KRLoginController::viewDidDisappear(bool animated) {
    BaseViewController::viewDidDisappear(animated);
    // While another screen is in front, its keyboard must not move this form.
    notes::NotificationCenter::defaultCenter().remove(this,
                                                      ui::Keyboard::WillChangeFrameNotification);
}

// Views, each made once on first use.

ui::ScrollView* KRLoginController::backScrollView() {
    if (!backScrollView_) {
        const QRectF whole = view()->bounds();
        backScrollView_ = new ui::ScrollView(whole);
        backScrollView_->setBounces(false);
        // The content is exactly as large as the frame, so there is nothing to scroll; the view
        // serves as one container that can be lifted above the keyboard.
        backScrollView_->setContentSize(whole.size());
        backScrollView_->setShowsVerticalScrollIndicator(false);
        backScrollView_->setShowsHorizontalScrollIndicator(false);
        auto* background = new ui::ImageView(ui::Image::named("personal_login_background"));
        background->setFrame(whole);
        backScrollView_->addSubview(background);
        backScrollView_->addSubview(logoView());
        KRAccountViews::addBackgroundTap(backScrollView_, [this] { clickBackView(); });
    }
    return backScrollView_;
}

ui::Button* KRLoginController::logoView() {
    if (!logoView_) {
        const qreal w = ui::Screen::width();
        const qreal h = ui::Screen::height();
        // Scales a 375 by 667 layout to the screen. At that size the logo is 112 wide and starts
        // at (375 - 112) / 2 = 131.5; it spans 108 to 220 vertically.
        const qreal width = w * 112 / 375;
        logoView_ = new ui::Button(QRectF((w - width) / 2, h * 108 / 667, width, h * 112 / 667));
        logoView_->setImage(ui::Image::named("personal_logo"));
        logoView_->setAdjustsImageWhenHighlighted(false);
        // A button is used just to show the picture, so touches are turned off.
        logoView_->setUserInteractionEnabled(false);
    }
    return logoView_;
}

qreal KRLoginController::phoneRowTop() {
    // Both rows, their underlines and the login button hang from this value. On a 667-high screen
    // it is 220 + 56 = 276.
    return logoView()->frame().bottom() + 56;
}

ui::TextField* KRLoginController::phoneNumberField() {
    if (!phoneNumberField_) {
        const qreal w = view()->bounds().width();
        const qreal top = phoneRowTop();
        backScrollView()->addSubview(
            KRAccountViews::prefixLabel(QRectF(41, top, 30, krlogin::kRowHeight), Qt::white));
        backScrollView()->addSubview(
            KRAccountViews::rule(QRectF(76, top + 15, 0.5, 14), Qt::white));
        // Starting at 83 with width w - 128 puts the right edge at w - 45, level with the end of
        // the underline. The space on the left holds the prefix label and the short divider.
        phoneNumberField_ = KRAccountViews::field(QRectF(83, top, w - 128, krlogin::kRowHeight),
                                                  QStringLiteral("输入您的手机号"), 14, Qt::white,
                                                  krlogin::mutedText());
        phoneNumberField_->setKeyboardType(ui::KeyboardType::PhonePad);
        phoneNumberField_->setTextContentType(ui::TextContentType::TelephoneNumber);
        phoneNumberField_->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
        phoneNumberField_->setDelegate(this);
        backScrollView()->addSubview(firstLine());
    }
    return phoneNumberField_;
}

ui::TextField* KRLoginController::passWordField() {
    if (!passWordField_) {
        const qreal w = view()->bounds().width();
        passWordField_ = KRAccountViews::field(
            QRectF(45, phoneRowTop() + krlogin::kRowHeight, w - 90, krlogin::kRowHeight),
            QStringLiteral("输入您的密码"), 14, Qt::white, krlogin::mutedText());
        passWordField_->setSecureTextEntry(true);
        passWordField_->setClearButtonMode(ui::TextField::ClearButtonMode::WhileEditing);
        passWordField_->setDelegate(this);
        backScrollView()->addSubview(secondLine());
    }
    return passWordField_;
}

ui::View* KRLoginController::firstLine() {
    if (!firstLine_) {
        // On a 667-high screen this line lies at 276 + 44 = 320, where the password row begins.
        firstLine_ = KRAccountViews::rule(
            QRectF(45, phoneRowTop() + krlogin::kRowHeight, view()->bounds().width() - 90, 0.5),
            krlogin::restingUnderline());
    }
    return firstLine_;
}

ui::View* KRLoginController::secondLine() {
    if (!secondLine_) {
        secondLine_ = KRAccountViews::rule(
            QRectF(45, phoneRowTop() + 2 * krlogin::kRowHeight, view()->bounds().width() - 90, 0.5),
            krlogin::restingUnderline());
    }
    return secondLine_;
}

ui::Button* KRLoginController::loginBtn() {
    if (!loginBtn_) {
        const qreal w = view()->bounds().width();
        // Placed from the second underline, so this call creates that line if need be. With a row
        // top of 276 the line starts at 364, ends at 364.5, and the button begins at 394.5.
        loginBtn_ = KRAccountViews::filledButton(
            QRectF(45, secondLine()->frame().bottom() + 30, w - 90, 43), QStringLiteral("登录"), 18,
            KRAccountRules::accentGreen(), 21);
        loginBtn_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { loginBtnClick(); });
        loginBtn_->addSubview(indicatorView());
    }
    return loginBtn_;
}

ui::ActivityIndicator* KRLoginController::indicatorView() {
    if (!indicatorView_) {
        indicatorView_ = new ui::ActivityIndicator(ui::ActivityIndicator::Style::White);
        indicatorView_->setHidesWhenStopped(true);
        // Centres a 30-point spinner in the button, in the button's own coordinates. For a
        // 375-wide view the button is 285 wide, giving x = 127.5; vertically (43 - 30) / 2 = 6.5.
        indicatorView_->setFrame(QRectF((view()->bounds().width() - 90 - 30) / 2, 6.5, 30, 30));
    }
    return indicatorView_;
}

ui::View* KRLoginController::horizontalLine() {
    if (!horizontalLine_) {
        const QRectF whole = view()->bounds();
        // Sits directly on top of the bottom strip: in a 667-high view it runs from 596.5 to 597,
        // where the two strip buttons start.
        horizontalLine_ = KRAccountViews::rule(
            QRectF(0, whole.height() - krlogin::kStripHeight - 0.5, whole.width(), 0.5),
            krlogin::stripHairline());
    }
    return horizontalLine_;
}

ui::View* KRLoginController::verticalLine() {
    if (!verticalLine_) {
        const QRectF whole = view()->bounds();
        verticalLine_ =
            KRAccountViews::rule(QRectF(whole.width() / 2, whole.height() - krlogin::kStripHeight,
                                        0.5, krlogin::kStripHeight),
                                 krlogin::stripHairline());
    }
    return verticalLine_;
}

ui::Button* KRLoginController::forgetBtn() {
    if (!forgetBtn_) {
        const QRectF whole = view()->bounds();
        forgetBtn_ = new ui::Button(QRectF(0, whole.height() - krlogin::kStripHeight,
                                           whole.width() / 2, krlogin::kStripHeight));
        QFont font = fonts::systemFont(18);
        font.setUnderline(true);
        forgetBtn_->setTitleFont(font);
        forgetBtn_->setTitleColor(krlogin::mutedText());
        forgetBtn_->setTitle(QStringLiteral("忘记密码?"));
        forgetBtn_->addAction(ui::ControlEvent::TouchUpInside, this, [this] { forgetBtnClick(); });
    }
    return forgetBtn_;
}

ui::Button* KRLoginController::registerBtn() {
    if (!registerBtn_) {
        const QRectF whole = view()->bounds();
        // Leaves room for the half-point divider. In a 375-wide view the left button ends at
        // 187.5, the divider takes up to 188, and this button fills the remaining 187.
        const qreal left = whole.width() / 2 + 0.5;
        registerBtn_ = new ui::Button(QRectF(left, whole.height() - krlogin::kStripHeight,
                                             whole.width() - left, krlogin::kStripHeight));
        registerBtn_->setTitleFont(fonts::systemFont(16));
        registerBtn_->setTitleColor(Qt::white);
        registerBtn_->setTitle(QStringLiteral("马上注册"));
        registerBtn_->addAction(ui::ControlEvent::TouchUpInside, this,
                                [this] { registerBtnClick(); });
    }
    return registerBtn_;
}

// Login.

bool KRLoginController::checkOutBeforeLogin() {
    // The checks stop at the first failure, so one message is shown at a time. The number's
    // pattern is tested last, after both lengths. Only the minimum password length is tested here;
    // the maximum is applied as the text is edited.
    const QString phone = phoneNumberField()->text();
    if (phone.size() != KRAccountRules::kPhoneLength) {
        MessageHUD::showError(QStringLiteral("您输入的手机号长度有误"));
        return false;
    }
    if (passWordField()->text().size() < KRAccountRules::kPasswordMinLength) {
        MessageHUD::showError(QStringLiteral("密码长度为6-16位"));
        return false;
    }
    if (!KRAccountRules::isMobileNumber(phone)) {
        MessageHUD::showError(QStringLiteral("手机格式错误：手机格式错误，请重新输入。"));
        return false;
    }
    return true;
}

void KRLoginController::loginBtnClick() {
    if (!checkOutBeforeLogin()) {
        return;
    }
    // The button is blanked and locked before the request starts. A failure may be answered inside
    // the call, and interface() then restores the button; doing this afterwards would leave it
    // locked with the spinner running.
    loginBtn()->setTitle(QString());
    loginBtn()->setUserInteractionEnabled(false);
    indicatorView()->startAnimating();
    view()->endEditing();
    startLoginRequest();
}

void KRLoginController::startLoginRequest() {
    // The password goes as typed: the login entity sends only its digest.
    sendLogin({{"phone", phoneNumberField()->text()}, {"pwd", passWordField()->text()}});
}

void KRLoginController::sendLogin(const QJsonObject& param) {
    // One facade serves the first login and its resends, so interface() can match each answer
    // against the same pointer.
    if (!loginInterface) {
        loginInterface = KRInterface::interfaceWithDelegate(this);
    }
    // Kept before sending, because an answer given inside the call may already need it for a
    // resend. On a resend param is this very object, and the assignment changes nothing.
    loginSent_ = param;
    loginInterface->interfaceWithType(0x01, param);
}

void KRLoginController::interface(KRInterface* interface, const KRResult& result,
                                  const KRError& error) {
    if (!loginInterface || interface != loginInterface.get()) {
        return;
    }
    // The form is made usable before the outcome is looked at, so an error or a record that cannot
    // be stored leaves it ready for another try.
    loginBtn()->setTitle(QStringLiteral("登录"));
    loginBtn()->setUserInteractionEnabled(true);
    indicatorView()->stopAnimating();
    if (error) {
        // This call also shows the error text and raises the count. A 204 that brings the count to
        // 1 through 29 sends again; at 30 the count returns to 0 and the sending stops.
        if (KRLoginReply::shouldResend(error, reconnectNum)) {
            sendLogin(loginSent_);
        }
        return;
    }
    // A success without a body goes on as an empty object instead of being dereferenced. The
    // screen closes only through the callback, which loggedIn() runs after the record is stored; a
    // refusal there leaves the form open.
    KRLoginReply::loggedIn(result.value_or(QJsonObject()), reconnectNum,
                           [this] { goHomeController(); });
}

void KRLoginController::goHomeController() {
    dismissViewController(true);
}

void KRLoginController::registerBtnClick() {
    navigationController()->pushViewController(new KRRegisterController, true);
}

void KRLoginController::forgetBtnClick() {
    navigationController()->pushViewController(new KRForgetPassController, true);
}

// Fields and keyboard.

void KRLoginController::resetUnderlines() {
    firstLine()->setBackgroundColor(krlogin::restingUnderline());
    secondLine()->setBackgroundColor(krlogin::restingUnderline());
}

void KRLoginController::clickBackView() {
    resetUnderlines();
    phoneNumberField()->resignFirstResponder();
    passWordField()->resignFirstResponder();
}

void KRLoginController::isHighLightLineWithTextField(ui::TextField* field) {
    // A field without the focus changes nothing, so the lines keep the colours they had.
    if (!field->isFirstResponder()) {
        return;
    }
    const bool phone = field == phoneNumberField();
    (phone ? firstLine() : secondLine())->setBackgroundColor(KRAccountRules::accentGreen());
    (phone ? secondLine() : firstLine())->setBackgroundColor(krlogin::restingUnderline());
}

void KRLoginController::textFieldDidBeginEditing(ui::TextField* field) {
    // The password is typed afresh each time: editing it starts from an empty field.
    if (field == passWordField()) {
        field->setText(QString());
    }
    isHighLightLineWithTextField(field);
}

bool KRLoginController::textFieldShouldReturn(ui::TextField* field) {
    // Both lines go to rest first. If the focus then moves to the password,
    // textFieldDidBeginEditing() lights its line again.
    resetUnderlines();
    if (field == phoneNumberField()) {
        passWordField()->becomeFirstResponder();
    } else if (field == passWordField()) {
        field->resignFirstResponder();
        // Return takes the same path as the button, including the checks.
        loginBtnClick();
    }
    return true;
}

bool KRLoginController::textFieldShouldChangeCharacters(ui::TextField* field, int location,
                                                        int length, const QString& replacement) {
    // The text as it would be after the edit, so typing, deleting and pasting are measured alike.
    const QString result =
        ui::TextInputFilter::applied(field->text(), {location, length, replacement});
    if (field == phoneNumberField()) {
        if (result.size() < KRAccountRules::kPhoneLength) {
            return true;
        }
        // A number that reaches full length sends the focus on to the password, which also empties
        // that field through textFieldDidBeginEditing().
        passWordField()->becomeFirstResponder();
        // The text is set by hand, with any surplus from a paste cut off. Returning false then
        // keeps the field from applying the same edit a second time.
        field->setText(ui::TextCut::left(result, KRAccountRules::kPhoneLength));
        return false;
    }
    if (field == passWordField()) {
        if (result.size() <= KRAccountRules::kPasswordMaxLength) {
            return true;
        }
        // An edit that would make the password too long is refused whole, and the keyboard closes.
        field->resignFirstResponder();
        return false;
    }
    return true;
}

qreal KRLoginController::screenViewYValue(ui::View* view) {
    return KRAccountViews::screenViewYValue(view);
}

void KRLoginController::keyboardWillChangeFrame(const QRectF& keyboardEnd, double duration) {
    ui::ScrollView* back = backScrollView();
    // A keyboard whose end position starts at the bottom edge of the screen is leaving, so the
    // form returns to its full frame.
    if (keyboardEnd.top() == ui::Screen::height()) {
        const QRectF whole = view()->bounds();
        ui::View::animate(duration, [back, whole] { back->setFrame(whole); });
        return;
    }
    const qreal buttonTop = screenViewYValue(loginBtn());
    // Negative when the keyboard would come within the gap below the button's top. With the button
    // at 394.5 and the keyboard at 400 it is 400 - 444.5 = -44.5, so the form rises by 44.5.
    const qreal overlap = keyboardEnd.top() - (buttonTop + krlogin::kKeyboardGap);
    if (overlap >= 0) {
        return;
    }
    // Shifted from the current frame, not the resting one, because the button's position already
    // includes any earlier lift. After the move above the button is at 350, and the same keyboard
    // gives 0 and no further shift.
    const QRectF lifted = back->frame().translated(0, overlap);
    ui::View::animate(duration, [back, lifted] { back->setFrame(lifted); });
}
