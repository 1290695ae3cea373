/*
 * Plays one courier session through the app's real screens, from registration to certification,
 * then searches the captured log for the sensitive values used on the way. The flow methods tap
 * and type as a user would, and put those values into a shared list through keep and keepPassword.
 * The single test runs the flows in a fixed order, because each starts from the login, password or
 * screen stack the one before has left. The search comes after the last flow, so a value from an
 * early flow is also looked for in the lines of later ones.
 */
#include "../../Account/Entry/AccountTest.h"

#include "Account/Certification/KRCompanyInfoController.h"
#include "Account/Certification/KRCompleteInfoController.h"
#include "Account/Certification/KRNetworkSelectedController.h"
#include "Account/Changes/KRChangePassController.h"
#include "Account/Changes/KRChangePhoneNewController.h"
#include "Account/Changes/KRChangePhoneOldController.h"
#include "Account/Entry/KRForgetPassController.h"
#include "Account/Entry/KRLoginController.h"
#include "Account/Entry/KRNewPassController.h"
#include "Account/Entry/KRRegisterController.h"
#include "Account/KRCompanySelectController.h"
#include "Account/KRCourierCompanyCell.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Views/KRSelectPickerView.h"
#include "ImagePicker/ImagePickerController.h"
#include "Location/Source.h"
#include "Model/KRSelfInfomation.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"
#include "MyCenter/Centre/KRSettingController.h"
#include "MyCenter/Wallet/KRAddBankCardViewController.h"
#include "MyCenter/Wallet/KRMyWallet.h"
#include "MyCenter/Wallet/KRWithdrawViewController.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/PickerView.h"
#include "UI/Lists/TableView.h"
#include "UI/Overlays/ActionSheet.h"
#include "UI/Text/TextField.h"
#include "UI/Views/ImageView.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>

namespace secretlogtest {

using krtest::waitUntil;

// The phone numbers are typed in and sent but never handed to keep, so a log line that shows one
// does not fail the test.
const QString kCourier = QStringLiteral("13800000000");
const QString kNewCourier = QStringLiteral("13712345678");
const QString kChangedPhone = QStringLiteral("13711112222");
// The closing capital X is where case matters: a lower-cased signing text would carry it as x, and
// shows finds it only because it folds both sides.
const QString kIdentity = QStringLiteral("11010519491231002X");
const QString kCardNumber = QStringLiteral("6222020200112233");

// Gives 32 lower-case hex digits of the text's UTF-8 bytes.
QString md5(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Whether a log line shows the secret as a value of its own: not inside a longer run of
// letters, digits and points (a six-digit code may stand inside a time or a coordinate).
// Signing texts are lower-cased, so case does not count.
bool shows(const QString& line, const QString& secret) {
    // The secret must not be empty: an empty value is found at position 0 of a line and would
    // count as shown wherever that line starts with, say, a bracket. keep refuses such values.
    const QString text = line.toLower();
    const QString value = secret.toLower();
    const auto inRun = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('.'); };
    // A hit inside a run does not end the search, which resumes one character further on. With the
    // secret 123456 and the line "t=0.123456&code=123456", the hit at 4 follows a point and is
    // passed over; the hit at 16 follows "=" and ends the line, so the result is true.
    for (qsizetype at = text.indexOf(value); at >= 0; at = text.indexOf(value, at + 1)) {
        const qsizetype end = at + value.size();
        if ((at == 0 || !inRun(text.at(at - 1))) && (end == text.size() || !inRun(text.at(end)))) {
            return true;
        }
    }
    return false;
}

// The flows in which a courier sends what only the courier, or the service for the courier,
// may know, one after another with the log caught throughout: every secret value sent is
// gathered as it goes, whatever key carries it, and no log line may show one. A key that
// carries a secret and has no mask shows it.
class SecretLogTest : public krtest::AccountTest {
protected:
    void SetUp() override {
        AccountTest::SetUp();
        // A fatal assertion only returns from the function it stands in, so the base's failure has
        // to be asked for here.
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        // The shared record outlives a single test. certify waits for its photo fields to become
        // non-empty, and values left by an earlier test would end those waits at once.
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        QImage photo(60, 40, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so it is filled before it serves as the photo
        // picked in certify.
        photo.fill(QColor(40, 120, 200));
        imagepicker::ImagePickerController::setScriptedPhoto(photo);
        loc::Source::shared().setServicesEnabled(true);
        loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::AuthorizedAlways);
    }
    // Puts process-wide state back before the base tears down, so that later tests do not inherit
    // the scripted photo, the location permission or the courier's details.
    void TearDown() override {
        imagepicker::ImagePickerController::resetScript();
        loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::NotDetermined);
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        AccountTest::TearDown();
    }

    // The assertion returns from keep alone and the calling flow runs on; the failure is still
    // fatal, so the test stops once that flow returns. Duplicates do no harm, they are just
    // searched for twice.
    void keep(const QString& secret) {
        ASSERT_FALSE(secret.isEmpty());
        secrets << secret;
    }
    // The digest is kept beside the plain text because a search for one would not find the other
    // in a line.
    void keepPassword(const QString& password) {
        keep(password);
        keep(md5(password));
    }
    // For flows that end on a pushed screen, so that the next one pushes onto the root.
    void backToRoot() {
        homeStack()->popToRootViewController(false);
        settle();
    }
    int sent(int code) { return int(receivedBodies(withCode(code)).size()); }

    void registerCourier();
    void resetForgottenPassword();
    void changePassword();
    void changePhone();
    void bindCard();
    void cashOut();
    void certify();

    // Grows through the whole run and is read only after the last flow; a value that is not put
    // here is not checked.
    QStringList secrets;
};

// A new courier: the registration's captcha ("authCode") and password, then the login with it.
void SecretLogTest::registerCourier() {
    presentLogin();
    tapOn(top<KRLoginController>()->registerButton());
    settle();
    auto* screen = top<KRRegisterController>();
    ASSERT_NE(screen, nullptr);
    typeInto(screen->phoneField(), kNewCourier);
    tapOn(screen->sendButton());
    // The caption moving away from its starting text is the sign that the request went through;
    // only then is the captcha looked up.
    ASSERT_TRUE(waitUntil([&] { return screen->sendButton()->title() != "发送验证码"; }));
    const QString code = captchaSentTo(kNewCourier);
    keep(code);
    typeInto(screen->captchaField(), code);
    // typeKeys names no field, so the password goes to whichever has the focus once the captcha is
    // in.
    typeKeys(QStringLiteral("abc123"));
    keepPassword(QStringLiteral("abc123"));
    tapOn(screen->doneButton());
    ASSERT_TRUE(waitForLogin());
    // Can be read only after the login is complete. The key's digest is kept as a secret in its
    // own right.
    keep(KRLocalUserInfoUtils::getLocalUserKey());
    keep(md5(KRLocalUserInfoUtils::getLocalUserKey()));
}

// The seeded courier's forgotten password: the captcha, its proof and the new password.
void SecretLogTest::resetForgottenPassword() {
    // Ends the session left by registerCourier on both sides, the service's signing key and the
    // locally stored user, before the login screen is presented again.
    service->setSigningUserKey(QString());
    KRLocalUserInfoUtils::removeLocalUserInfo();
    presentLogin();
    tapOn(top<KRLoginController>()->forgetButton());
    settle();
    auto* check = top<KRForgetPassController>();
    ASSERT_NE(check, nullptr);
    typeKeys(kCourier);
    const QString code = sendFor(check);
    keep(code);
    typeKeys(code);
    tapBarRight();
    ASSERT_TRUE(waitUntil([&] { return top<KRNewPassController>() != nullptr; }));
    settle();
    // The proof is read from the screen just left, so check must still be alive after
    // KRNewPassController has come up.
    keep(check->checkCaptchaSign());
    auto* reset = top<KRNewPassController>();
    typeKeys(QStringLiteral("newpw1"));
    typeInto(reset->secondPassField(), QStringLiteral("newpw1"));
    keepPassword(QStringLiteral("newpw1"));
    tapOn(reset->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return top<KRLoginController>() != nullptr; }));
    homeStack()->dismissViewController(false);
    settle();
    // Drops what the reset left behind, so that the login below starts with no earlier messages or
    // posted entries.
    clearMessages();
    posted.clear();
    // From here on the session belongs to kCourier, not to the courier registered first; the
    // remaining flows run under this login.
    logInThroughScreen(kCourier, QStringLiteral("newpw1"));
    keep(KRLocalUserInfoUtils::getLocalUserKey());
    keep(md5(KRLocalUserInfoUtils::getLocalUserKey()));
}

// The old password and the new one.
void SecretLogTest::changePassword() {
    homeStack()->pushViewController(new KRSettingController, false);
    settle();
    tapOn(top<KRSettingController>()->changePassButton());
    settle();
    auto* screen = top<KRChangePassController>();
    ASSERT_NE(screen, nullptr);
    // This is the password set by resetForgottenPassword and already kept there, so only the new
    // one is added below. If either literal changes, both flows must change together.
    typeInto(screen->oldPasswordField(), QStringLiteral("newpw1"));
    typeInto(screen->newPasswordField(), QStringLiteral("abc456"));
    typeInto(screen->confirmPasswordField(), QStringLiteral("abc456"));
    keepPassword(QStringLiteral("abc456"));
    tapOn(screen->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return top<KRSettingController>() != nullptr; }))
        << messages().join(QStringLiteral(" | ")).toStdString();
    // An exact count, so a form submitted twice fails as well as one never sent.
    EXPECT_EQ(sent(3031), 1);
    backToRoot();
}

// The current phone's captcha and proof ("oCaptcha", "oCapSign"), the new phone's captcha.
void SecretLogTest::changePhone() {
    auto* details = push(new KRPersonalDetailController);
    ASSERT_NE(details, nullptr);
    ui::TableView* table = details->tableView();
    // The row is tapped by position: its rectangle is converted out of the table's own coordinates
    // first. If the table's sections are rearranged, {2, 0} must follow; the check for
    // KRChangePhoneOldController below catches a wrong row.
    tapAt(table->convertRect(table->rectForRowAtIndexPath({2, 0}), nullptr).center());
    settle();
    auto* old = top<KRChangePhoneOldController>();
    ASSERT_NE(old, nullptr);
    const QString oldCode = sendFor(old);
    keep(oldCode);
    typeKeys(oldCode);
    tapBarRight();
    ASSERT_TRUE(waitUntil([&] { return top<KRChangePhoneNewController>() != nullptr; }));
    settle();
    keep(old->oldCaptchaSignature());
    auto* fresh = top<KRChangePhoneNewController>();
    typeInto(fresh->phoneTextField(), kChangedPhone);
    const QString newCode = sendFor(fresh);
    keep(newCode);
    typeKeys(newCode);
    tapBarRight();
    // A stack of one means the app has returned to the root by itself, which is why this flow does
    // not call backToRoot.
    ASSERT_TRUE(waitUntil([&] { return homeStack()->viewControllers().size() == 1; }));
    settle();
    EXPECT_EQ(sent(3025), 1);
}

// The card's number.
void SecretLogTest::bindCard() {
    auto* screen = push(new KRAddBankCardViewController);
    ASSERT_NE(screen, nullptr);
    // Requests made as the screen opens must be answered before its pickers are used.
    ASSERT_TRUE(allAnswered());
    typeInto(screen->textBankNumber(), kCardNumber);
    keep(kCardNumber);
    tapOn(screen->bankButton());
    settle();
    ASSERT_NE(screen->bankPickerView(), nullptr);
    // Nothing is scrolled, so saving takes the row the picker already stands on; the city picker
    // below is handled the same way.
    tapOn(screen->pickerSaveButton());
    settle();
    tapOn(screen->cityButton());
    settle();
    tapOn(screen->selectPickerView()->saveButton());
    settle();
    tapOn(screen->btnSubmit());
    ASSERT_TRUE(waitForReceived(withCode(3018), 1));
    ASSERT_TRUE(allAnswered());
    // Time is moved on by hand rather than waited for.
    clock->advance(2500);  // the success overlay goes
    settle();
    backToRoot();
}

// To the card just bound, by its id.
void SecretLogTest::cashOut() {
    // The wallet is built here instead of being fetched: 250 can be withdrawn and a card counts as
    // bound, so the 100 asked for below is within the balance. This flow adds no secret, but its
    // log lines are searched for all the earlier ones.
    auto wallet = std::make_shared<KRMyWallet>();
    wallet->cashAbleMoney = 250;
    wallet->binding = 1;
    auto* screen = new KRWithdrawViewController;
    screen->setMyWallet(wallet);
    ASSERT_EQ(push(screen), screen);
    ASSERT_TRUE(allAnswered());
    typeInto(screen->textMoney(), QStringLiteral("100"));
    tapOn(screen->btnSubmit());
    ASSERT_TRUE(waitForReceived(withCode(3019), 1));
    ASSERT_TRUE(allAnswered());
    clock->advance(2500);  // the success overlay goes
    settle();
    backToRoot();
}

// The identity number, through the four screens of the certification.
void SecretLogTest::certify() {
    KRCenterCoordinate::setCenterCoordinateWithCoor({39.9219, 116.4431});  // Beijing, Chaoyang
    auto* info = push(new KRCompleteInfoController);
    ASSERT_NE(info, nullptr);
    // Pairs each view to tap with the member of the shared record that its photo fills, so one
    // loop can serve all three.
    const std::pair<ui::View*, QString KRSelfInfomation::*> photos[] = {
        {info->iconView(), &KRSelfInfomation::headIcon},
        {info->IDPhotoFrontView(), &KRSelfInfomation::cardIdImage},
        {info->IDPhotoBackView(), &KRSelfInfomation::reCardImg},
    };
    for (const auto& [view, field] : photos) {
        tapOn(view);
        settle();
        auto* sheet = info->findChild<ui::ActionSheet*>();
        ASSERT_NE(sheet, nullptr);
        tapOn(sheet->buttonAtIndex(1));  // the album
        settle();
        settle();
        // Waits for this photo's field before the next view is tapped. The member pointer is
        // copied into the lambda by name, since C++17 does not let a lambda capture a structured
        // binding.
        ASSERT_TRUE(waitUntil(
            [f = field] { return !(KRSelfInfomation::shareSelfInfomation().*f).isEmpty(); }));
    }
    info->nameField()->setText(QStringLiteral("张三丰"));
    // Emptied first, so that the typed number is the field's whole content even if the screen had
    // filled something in.
    info->IDField()->setText(QString());
    typeInto(info->IDField(), kIdentity);
    keep(kIdentity);
    tapOn(info->nextButton());
    settle();
    auto* companies = top<KRCompanySelectController>();
    ASSERT_NE(companies, nullptr);
    // The list arrives after the screen does, and item 0 cannot be tapped until it is there; the
    // sites below are awaited for the same reason.
    ASSERT_TRUE(waitUntil([&] { return !companies->companys().isEmpty(); }));
    tapOn(companies->itemAtIndex(0));
    settle();
    auto* sites = top<KRNetworkSelectedController>();
    ASSERT_NE(sites, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !sites->arraySiteModel().isEmpty(); }));
    ui::TableView* table = sites->tableView();
    tapAt(table->convertRect(table->rectForRowAtIndexPath({1, 0}), nullptr).center());
    settle();
    auto* form = top<KRCompanyInfoController>();
    ASSERT_NE(form, nullptr);
    form->workNumField()->setText(QString());
    form->expressNumField()->setText(QString());
    typeInto(form->workNumField(), QStringLiteral("SD2024"));
    typeInto(form->expressNumField(), QStringLiteral("SF1234567890"));
    tapOn(form->submitButton());
    ASSERT_TRUE(waitForReceived(withCode(3001), 1));
    ASSERT_TRUE(allAnswered());
    settle();
}

TEST_F(SecretLogTest, NoSecretSentInAWholeRunReachesTheLog) {
    // Without this wrapper a failed ASSERT would only leave its own flow, and the next would start
    // from the wrong screen or login.
    ASSERT_NO_FATAL_FAILURE(registerCourier());
    ASSERT_NO_FATAL_FAILURE(resetForgottenPassword());
    ASSERT_NO_FATAL_FAILURE(changePassword());
    ASSERT_NO_FATAL_FAILURE(changePhone());
    ASSERT_NO_FATAL_FAILURE(bindCard());
    ASSERT_NO_FATAL_FAILURE(cashOut());
    ASSERT_NO_FATAL_FAILURE(certify());

    const QStringList lines = quiet.lines();
    // The log did see every flow: each signing text is there, its secrets masked.
    for (const char* code : {"30003", "30004", "3031", "3025", "3018", "3019", "3001"}) {
        // The closing "&" pins the whole code: "code=3001" alone would also match inside
        // "code=30012". Without this check an empty log would pass the search below.
        const QString signing = QStringLiteral("code=%1&").arg(QLatin1String(code));
        EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(),
                                [&](const QString& line) { return line.contains(signing); }))
            << "no signing line of " << code;
    }
    for (const QString& secret : secrets) {
        for (const QString& line : lines) {
            // EXPECT rather than ASSERT, so one run reports every line that shows a secret instead
            // of stopping at the first.
            EXPECT_FALSE(shows(line, secret))
                << "a log line shows " << secret.toStdString() << ": " << line.toStdString();
        }
    }
}

}  // namespace secretlogtest
