#include "../../Account/Entry/AccountTest.h"

#include "Account/Certification/KRCompanyInfoController.h"
#include "Account/Certification/KRCompleteInfoController.h"
#include "Account/Certification/KRNetworkSelectedController.h"
#include "Account/Changes/KRChangeCompanyCheckController.h"
#include "Account/Changes/KRChangeCompanyDetailController.h"
#include "Account/Changes/KRChangeLocationCheckController.h"
#include "Account/Changes/KRChangePassController.h"
#include "Account/Changes/KRChangePhoneNewController.h"
#include "Account/Changes/KRChangePhoneOldController.h"
#include "Account/Changes/KRChangeSiteCheckController.h"
#include "Account/Changes/KRChangeSiteDetailController.h"
#include "Account/Entry/KRForgetPassController.h"
#include "Account/Entry/KRLoginController.h"
#include "Account/Entry/KRNewPassController.h"
#include "Account/Entry/KRRegisterController.h"
#include "Account/KRCompanyModel.h"
#include "Account/KRCompanySelectController.h"
#include "Base/BaseNavController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Views/KRSelectPickerView.h"
#include "Contact/Calls/KRAddCustomerViewController.h"
#include "Defaults/Defaults.h"
#include "Model/KRSelfInfomation.h"
#include "MyCenter/Centre/KRFeedbackController.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"
#include "MyCenter/Centre/KRSettingController.h"
#include "Network/KRNetInstance.h"
#include "Order/Detail/KRCompletedTakeView.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Parcel/Query/KRQueryExpressController.h"
#include "Parcel/Query/KRQueryResultController.h"
#include "Store/KRGlobalVariables.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/TextField.h"
#include "UI/Text/TextView.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QNetworkReply>
#include <QPointer>
#include <QTextEdit>
#include <functional>
#include <tuple>
#include <vector>

namespace leftscreenstest {

using krtest::waitUntil;

const QString kPhone = QStringLiteral("13800000000");
const QString kPassword = QStringLiteral("123456");
// A number nobody has registered.
const QString kNewPhone = QStringLiteral("13712345678");
// Where the map knows the district: Shanghai, Pudong, and Beijing, Chaoyang.
const KRCenterCoordinate::Coordinate kPudong{31.2050, 121.6020};
const KRCenterCoordinate::Coordinate kChaoyang{39.9219, 116.4431};

constexpr int kLogin = 3000;
constexpr int kCaptchaCheckHttp = 30002;
constexpr int kForgot = 30004;
constexpr int kCertification = 3001;
constexpr int kCaptchaCheck = 3003;
constexpr int kConfirmPickUp = 3013;
constexpr int kRangeChange = 3022;
constexpr int kCompanyChange = 3023;
constexpr int kSiteChange = 3024;
constexpr int kPhoneChange = 3025;
constexpr int kPasswordChange = 3031;
constexpr int kFeedback = 3032;
constexpr int kSites = 3035;
constexpr int kAddCustomer = 3046;
constexpr int kLogistics = 3048;

// How far into the slide the answer lands when it lands during it: well inside the shortest
// slide, the one that ends an edge swipe let go past the middle of the screen.
constexpr int kIntoSlideMs = 50;
// The clock an edge swipe takes before the finger lets go (the drag's ten steps of 16 ms).
constexpr int kSwipeMs = 160;

// How the screen leaves its stack, and whether what it waits for lands during the slide that
// takes it off or after it; or the courier stays, and it lands on the screen. The courier
// leaves by the back button or the edge swipe; a screen whose message covers it takes no
// touch, and leaves when the stack takes it off (as a session's end does).
enum class Leaving {
    Stays,
    BackButtonInSlide,
    BackButtonAfterSlide,
    EdgeSwipeInSlide,
    EdgeSwipeAfterSlide,
    TakenOffInSlide,
    TakenOffAfterSlide,
};

const char* nameOf(Leaving leaving) {
    switch (leaving) {
        case Leaving::Stays:
            return "Stays";
        case Leaving::BackButtonInSlide:
            return "BackButtonInSlide";
        case Leaving::BackButtonAfterSlide:
            return "BackButtonAfterSlide";
        case Leaving::EdgeSwipeInSlide:
            return "EdgeSwipeInSlide";
        case Leaving::EdgeSwipeAfterSlide:
            return "EdgeSwipeAfterSlide";
        case Leaving::TakenOffInSlide:
            return "TakenOffInSlide";
        case Leaving::TakenOffAfterSlide:
            return "TakenOffAfterSlide";
    }
    return "";
}

// Whoever opened the customer editor.
class CustomerOpener : public QObject, public KRAddCustomerViewDelegate {
public:
    void addCustomeWithModelInfo(const KRCustomerInfo& customer) override { saved << customer; }
    QList<KRCustomerInfo> saved;
};

class LeftScreensTest;

// A screen whose answer, or delayed call, pushes, pops or presents.
struct Row {
    const char* name;
    // Opens the screens as the courier does, fills the form and taps it, its answer held
    // (or its delayed call armed): the screen the courier is on.
    std::function<ui::ViewController*(LeftScreensTest&)> open;
    // Where the flow takes the courier when it lands on the screen still on top.
    std::function<bool(LeftScreensTest&)> landed;
    // Its message covers the screen while it waits: no touch of the courier's leaves it.
    bool covered = false;
    // For an answer that outlives its screen: what the courier is told of it once they have
    // left, over whatever they went back to (the stack stays as they left it all the same).
    // None: nothing is shown.
    std::function<bool(LeftScreensTest&)> told = {};
};

using Param = std::tuple<int, Leaving>;

// Screens the courier leaves while their answer is on its way or a delayed call is armed:
// whenever it lands, the stack holds what the courier left, what was presented stays so and
// nothing more is; a courier who stays is taken where the flow goes on.
class LeftScreensTest : public krtest::AccountTest, public ::testing::WithParamInterface<Param> {
public:
    static const std::vector<Row>& rows();

protected:
    void SetUp() override {
        AccountTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        KRGlobalVariables::sharedInstance().arrayCourierCompany.reset();
    }
    void TearDown() override {
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        KRGlobalVariables::sharedInstance().arrayCourierCompany.reset();
        AccountTest::TearDown();
    }

    int sent(int code) { return int(receivedBodies(withCode(code)).size()); }

    // The next request of code is held by devservice; landing releases it and waits until
    // the app has taken its answer.
    void holdNext(int code, bool http = false) {
        service->fault(code, "wait", {{"count", 1}});
        const int count = sent(code) + 1;
        heldCode_ = code;
        heldCount_ = count;
        land_ = [this, code, count, http] {
            EXPECT_EQ(releaseAwaited(), 1);
            if (http) {
                EXPECT_TRUE(waitUntil([] { return krtest::httpAnswersAwaited() == 0; }));
            } else {
                EXPECT_TRUE(replyHandled(code, count));
            }
        };
    }
    // The held request has reached devservice.
    bool heldRequestSent() { return waitForReceived(withCode(heldCode_), heldCount_); }
    // The screen's delayed call is armed now for ms; landing moves the clock past it.
    void delayFor(int ms) {
        dueAtMs_ = clock->nowMs() + ms;
        land_ = [this] {
            if (clock->nowMs() <= dueAtMs_) {
                clock->advanceTo(dueAtMs_ + 1);
            }
        };
    }

    // The courier types the captcha sent and goes to the next step, its answer held.
    template <class Check>
    Check* passWithAnswerHeld(Check* check, int code = kCaptchaCheck) {
        if (!check) {
            return nullptr;
        }
        check->authCodeTextField()->setText(sendFor(check));
        holdNext(code, code == kCaptchaCheckHttp);
        tapBarRight();
        return heldRequestSent() ? check : nullptr;
    }
    // The courier types a comment.
    void writeFeedback(KRFeedbackController* screen) {
        tapOn(screen->textQuestion());
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("好"));
        QApplication::sendEvent(screen->textQuestion()->editor(), &key);
    }
    // The feedback screen over settings, a comment written; null when it did not open.
    KRFeedbackController* openWrittenFeedback() {
        logInThroughScreen(kPhone, kPassword);
        auto* screen = push(new KRSettingController) ? push(new KRFeedbackController) : nullptr;
        if (screen) {
            writeFeedback(screen);
        }
        return screen;
    }
    KRPersonalDetailController* openPersonalDetails() {
        return push(new KRPersonalDetailController);
    }
    // The phone check the personal details open from their phone (row 0) or company (row 1).
    KRChangePhoneOldController* openPhoneCheck(int row) {
        logInThroughScreen(kPhone, kPassword);
        KRPersonalDetailController* details = openPersonalDetails();
        if (!details) {
            return nullptr;
        }
        ui::TableView* table = details->tableView();
        tapAt(table->convertRect(table->rectForRowAtIndexPath({2, row}), nullptr).center());
        settle();
        return top<KRChangePhoneOldController>();
    }
    KRForgetPassController* openForgottenPassword() {
        presentLogin();
        tapOn(top<KRLoginController>()->forgetButton());
        settle();
        auto* check = top<KRForgetPassController>();
        if (check) {
            check->phoneTextField()->setText(kPhone);
        }
        return check;
    }
    // The last certification screen over the screens the flow went through, from the first
    // certification screen or from the personal details, with the company and site chosen.
    KRCompanyInfoController* openCompanyInfo(bool fromPersonalDetails) {
        logInThroughScreen(kPhone, kPassword);
        KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
        record.underCompany = "顺达快递";
        record.underCompanyId = "7";
        record.underSite = "望京站";
        const bool started = fromPersonalDetails ? openPersonalDetails() != nullptr
                                                 : push(new KRCompleteInfoController) != nullptr;
        auto* companies = new KRCompanySelectController;
        auto* sites = new KRNetworkSelectedController;
        auto* form = new KRCompanyInfoController;
        companies->setIsFromCompleteInfo(!fromPersonalDetails);
        companies->setIsFromPersonalDetailInfo(fromPersonalDetails);
        sites->setIsFromCompleteInfo(!fromPersonalDetails);
        sites->setIsFromPersonalDetailInfo(fromPersonalDetails);
        form->setIsFromCompleteInfo(!fromPersonalDetails);
        form->setIsFromPersonalDetailInfo(fromPersonalDetails);
        if (!started || !push(companies) || !push(sites)) {
            delete form;
            return nullptr;
        }
        form = push(form);
        if (!form) {
            return nullptr;
        }
        holdNext(kCertification);
        tapOn(form->submitButton());
        return heldRequestSent() ? form : nullptr;
    }

    bool onRootOfHome() const { return topScreen() == homeStack()->viewControllers().first(); }
    bool onPersonalDetails() const { return top<KRPersonalDetailController>() != nullptr; }

    // Lands what the screen waits for.
    void land() { land_(); }
    // The clock the courier's way off the screen takes before the slide starts.
    static int leavingMs(Leaving leaving) {
        return leaving == Leaving::EdgeSwipeInSlide || leaving == Leaving::EdgeSwipeAfterSlide
                   ? kSwipeMs
                   : 0;
    }
    void leave(Leaving leaving, ui::NavigationController* stack) {
        if (leaving == Leaving::TakenOffInSlide || leaving == Leaving::TakenOffAfterSlide) {
            stack->popViewController(true);
            return;
        }
        if (leavingMs(leaving) == 0) {
            tapBack();
            return;
        }
        // Along the top of the bar, above its buttons: a list under the finger would keep
        // the swipe from beginning once the stack has been back at its root.
        const qreal y = 10;
        krtest::drag(window.get(), QPointF(5, y), QPointF(window->bounds().width() * 0.6, y), 10,
                     kSwipeMs / 10);
    }

    qint64 dueAtMs_ = -1;
    CustomerOpener customerOpener;

private:
    std::function<void()> land_;
    int heldCode_ = 0;
    int heldCount_ = 0;
};

const std::vector<Row>& LeftScreensTest::rows() {
    using T = LeftScreensTest;
    static const std::vector<Row> table = {
        {"NewPassword",
         [](T& t) -> ui::ViewController* {
             KRForgetPassController* check = t.openForgottenPassword();
             if (!check) {
                 return nullptr;
             }
             auto* reset = t.pass<KRNewPassController>(check);
             if (!reset) {
                 return nullptr;
             }
             t.typeInto(reset->firstPassField(), kPassword);
             t.typeInto(reset->secondPassField(), kPassword);
             t.holdNext(kForgot, true);
             t.tapOn(reset->confirmButton());
             return t.heldRequestSent() ? reset : nullptr;
         },
         [](T& t) {
             return t.top<KRLoginController>() && t.loginStack()->viewControllers().size() == 1;
         }},
        {"ForgottenPassword",
         [](T& t) -> ui::ViewController* {
             return t.passWithAnswerHeld(t.openForgottenPassword(), kCaptchaCheckHttp);
         },
         [](T& t) { return t.top<KRNewPassController>() != nullptr; }},
        {"ChangePassword",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             if (!t.push(new KRSettingController)) {
                 return nullptr;
             }
             t.tapOn(t.top<KRSettingController>()->changePassButton());
             t.settle();
             auto* screen = t.top<KRChangePassController>();
             if (!screen) {
                 return nullptr;
             }
             // The same password again: the account stays as it was for the next case.
             screen->oldPasswordField()->setText(kPassword);
             screen->newPasswordField()->setText(kPassword);
             screen->confirmPasswordField()->setText(kPassword);
             t.holdNext(kPasswordChange);
             t.tapOn(screen->confirmButton());
             return t.heldRequestSent() ? screen : nullptr;
         },
         [](T& t) { return t.top<KRSettingController>() != nullptr; }},
        {"PhoneCheckForANewPhone",
         [](T& t) -> ui::ViewController* { return t.passWithAnswerHeld(t.openPhoneCheck(0)); },
         [](T& t) { return t.top<KRChangePhoneNewController>() != nullptr; }},
        {"PhoneCheckForACompanyChange",
         [](T& t) -> ui::ViewController* { return t.passWithAnswerHeld(t.openPhoneCheck(1)); },
         [](T& t) { return t.top<KRCompanySelectController>() != nullptr; }},
        {"NewPhone",
         [](T& t) -> ui::ViewController* {
             KRChangePhoneOldController* check = t.openPhoneCheck(0);
             if (!check) {
                 return nullptr;
             }
             auto* screen = t.pass<KRChangePhoneNewController>(check);
             if (!screen) {
                 return nullptr;
             }
             screen->phoneTextField()->setText(kNewPhone);
             screen->authCodeTextField()->setText(t.sendFor(screen));
             t.holdNext(kPhoneChange);
             t.tapBarRight();
             return t.heldRequestSent() ? screen : nullptr;
         },
         [](T& t) { return t.onRootOfHome(); }},
        {"SiteChangeCheck",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             return t.openPersonalDetails() ? t.passWithAnswerHeld(t.push(t.siteChangeCheck()))
                                            : nullptr;
         },
         [](T& t) { return t.top<KRChangeSiteDetailController>() != nullptr; }},
        {"CompanyChangeCheck",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             return t.openPersonalDetails() ? t.passWithAnswerHeld(t.push(t.companyChangeCheck()))
                                            : nullptr;
         },
         [](T& t) { return t.top<KRChangeCompanyDetailController>() != nullptr; }},
        {"CertificationFromTheFirstScreen",
         [](T& t) -> ui::ViewController* { return t.openCompanyInfo(false); },
         [](T& t) { return t.onRootOfHome(); }},
        {"CertificationFromPersonalDetails",
         [](T& t) -> ui::ViewController* { return t.openCompanyInfo(true); },
         [](T& t) { return t.onPersonalDetails(); }},
        {"RangeChangeCheck",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             if (!t.openPersonalDetails()) {
                 return nullptr;
             }
             auto* check = t.push(new KRChangeLocationCheckController);
             if (!check) {
                 return nullptr;
             }
             // The check goes through; the change it sends is held.
             check->authCodeTextField()->setText(t.sendFor(check));
             t.holdNext(kRangeChange);
             t.tapBarRight();
             return t.heldRequestSent() ? check : nullptr;
         },
         [](T& t) { return t.onPersonalDetails(); }},
        {"SiteChangeForm",
         [](T& t) -> ui::ViewController* {
             KRCenterCoordinate::setCenterCoordinateWithCoor(kChaoyang);
             t.logInThroughScreen(kPhone, kPassword);
             if (!t.openPersonalDetails()) {
                 return nullptr;
             }
             KRChangeSiteCheckController* check = t.push(t.siteChangeCheck());
             auto* form = check ? t.pass<KRChangeSiteDetailController>(check) : nullptr;
             if (!form) {
                 return nullptr;
             }
             // The located district's sites, the first one saved.
             ui::TableView* table = form->tableView();
             t.tapAt(table->convertRect(table->rectForRowAtIndexPath({0, 1}), nullptr).center());
             if (!t.waitForReceived(t.withCode(kSites), 1) ||
                 !waitUntil([&] { return form->selectPickerView() != nullptr; })) {
                 return nullptr;
             }
             t.clock->advance(800);
             t.tapOn(form->selectPickerView()->saveButton());
             t.clock->advance(800);
             krtest::flushDeletes();
             t.holdNext(kSiteChange);
             t.tapOn(form->submitButton());
             return t.heldRequestSent() ? form : nullptr;
         },
         [](T& t) { return t.onPersonalDetails(); }},
        {"CompanyChangeForm",
         [](T& t) -> ui::ViewController* {
             KRCenterCoordinate::setCenterCoordinateWithCoor(kPudong);
             t.logInThroughScreen(kPhone, kPassword);
             QJsonObject stored = defaults::value(QStringLiteral("localUserInfo")).toObject();
             stored["corId"] = 7;
             defaults::setValue(QStringLiteral("localUserInfo"), stored);
             if (!t.openPersonalDetails()) {
                 return nullptr;
             }
             KRChangeCompanyCheckController* check = t.push(t.companyChangeCheck());
             auto* form = check ? t.pass<KRChangeCompanyDetailController>(check) : nullptr;
             if (!form) {
                 return nullptr;
             }
             t.typeInto(form->workIdField(), "SD2002");
             t.holdNext(kCompanyChange);
             t.tapBarRight();
             return t.heldRequestSent() ? form : nullptr;
         },
         [](T& t) { return t.onPersonalDetails(); }},
        {"Feedback",
         [](T& t) -> ui::ViewController* {
             KRFeedbackController* screen = t.openWrittenFeedback();
             if (!screen) {
                 return nullptr;
             }
             t.holdNext(kFeedback);
             t.tapOn(screen->btnSubmit());
             return t.heldRequestSent() ? screen : nullptr;
         },
         [](T& t) { return t.top<KRSettingController>() != nullptr; }},
        {"FeedbackDelayedBack",
         [](T& t) -> ui::ViewController* {
             KRFeedbackController* screen = t.openWrittenFeedback();
             if (!screen) {
                 return nullptr;
             }
             t.tapOn(screen->btnSubmit());
             if (!t.replyHandled(kFeedback)) {
                 return nullptr;
             }
             // Answered on the screen: the way back is armed.
             t.delayFor(KRFeedbackController::kPopDelayMs);
             return screen;
         },
         [](T& t) { return t.top<KRSettingController>() != nullptr; }, true},
        {"CustomerEditor",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             auto* editor = t.push(new KRAddCustomerViewController(
                 KRAddCustomerViewController::kStyleAdd, {}, &t.customerOpener));
             if (!editor) {
                 return nullptr;
             }
             editor->textNickname()->setText("王五");
             editor->textPhone()->setText("15012345678");
             t.holdNext(kAddCustomer);
             t.tapBarRight();
             return t.heldRequestSent() ? editor : nullptr;
         },
         [](T& t) { return t.onRootOfHome() && t.customerOpener.saved.size() == 1; }},
        {"ParcelQuery",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             auto* form = t.push(new KRQueryExpressController);
             if (!form) {
                 return nullptr;
             }
             form->textNumbers()->setText("SD2026030100101");
             auto company = std::make_shared<KRCompanyModel>();
             company->setCompanyID("7");
             company->companyName = "顺达快递";
             company->companyModelType = 1;
             form->queryCCListViewWithCompany(company);
             t.holdNext(kLogistics);
             t.tapOn(form->btnSubmit());
             return t.heldRequestSent() ? form : nullptr;
         },
         [](T& t) { return t.top<KRQueryResultController>() != nullptr; }},
        {"Registration",
         [](T& t) -> ui::ViewController* {
             t.presentLogin();
             t.tapOn(t.top<KRLoginController>()->registerButton());
             t.settle();
             auto* screen = t.top<KRRegisterController>();
             if (!screen) {
                 return nullptr;
             }
             t.typeInto(screen->phoneField(), kNewPhone);
             t.tapOn(screen->sendButton());
             if (!waitUntil([&] { return screen->sendButton()->title() != "发送验证码"; })) {
                 return nullptr;
             }
             t.typeInto(screen->captchaField(), t.captchaSentTo(kNewPhone));
             t.typeKeys("abc123");
             // Registered at once; the login that follows is held.
             t.holdNext(kLogin);
             t.tapOn(screen->doneButton());
             return t.heldRequestSent() ? screen : nullptr;
         },
         [](T& t) { return t.loginStack() == nullptr; }},
        {"PickUpForm",
         [](T& t) -> ui::ViewController* {
             KRIdentifyPayController* form = t.askToConfirmAPickUp(kPhone, kPassword);
             if (!form) {
                 return nullptr;
             }
             KRCompletedTakeView* confirm = form->takeView();
             t.holdNext(kConfirmPickUp);
             t.tapOn(confirm->btnCompleted());
             t.settle();
             return t.heldRequestSent() ? form : nullptr;
         },
         // The outcome shows for a while, then the form and the detail go.
         [](T& t) {
             t.clock->advance(3000);
             t.settle();
             return t.onRootOfHome();
         },
         false,
         // The service has had the confirm: its refusal of an order it does not know is told
         // on the detail the courier went back to.
         [](T& t) {
             const QList<KRCompletedTakeView*> shown =
                 t.window->findChildren<KRCompletedTakeView*>();
             return shown.size() == 1 && shown[0]->isTitle() == QStringLiteral("取件失败");
         }},
    };
    return table;
}

TEST_P(LeftScreensTest, AScreenLeftHearsNeitherItsAnswerNorItsDelayedCall) {
    const Row& row = rows()[std::get<0>(GetParam())];
    const Leaving leaving = std::get<1>(GetParam());
    ui::ViewController* screen = row.open(*this);
    ASSERT_NE(screen, nullptr) << "the screen did not open as the courier opens it";
    ASSERT_EQ(topScreen(), screen);
    QPointer<ui::NavigationController> stack = screen->navigationController();
    ASSERT_NE(stack, nullptr);

    if (leaving == Leaving::Stays) {
        land();
        settle();
        settle();
        EXPECT_TRUE(row.landed(*this)) << "the flow did not go on";
        return;
    }

    // What the courier leaves behind: the stack without the screen, and what is presented.
    QList<ui::ViewController*> under = stack->viewControllers();
    under.removeLast();
    const QPointer<ui::ViewController> presented = homeStack()->presentedViewController();
    const QPointer<ui::ViewController> left(screen);
    const bool inSlide = leaving == Leaving::BackButtonInSlide ||
                         leaving == Leaving::EdgeSwipeInSlide ||
                         leaving == Leaving::TakenOffInSlide;
    if (inSlide && dueAtMs_ >= 0) {
        // The delayed call falls due just after the courier lets go.
        clock->advanceTo(dueAtMs_ - leavingMs(leaving) - kIntoSlideMs);
    }
    leave(leaving, stack);
    ASSERT_TRUE(stack->isTransitioning()) << "the way back started no slide";
    if (inSlide) {
        clock->advance(kIntoSlideMs);
        ASSERT_FALSE(left.isNull());
        ASSERT_TRUE(stack->isTransitioning()) << "the slide has ended already";
    } else {
        settle();
        ASSERT_TRUE(left.isNull()) << "the back did not take the screen off";
    }
    land();
    settle();
    settle();

    ASSERT_FALSE(stack.isNull()) << "the stack went away";
    EXPECT_EQ(stack->viewControllers(), under) << "the stack is not what the courier left";
    EXPECT_EQ(homeStack()->presentedViewController(), presented.data());
    EXPECT_EQ(topScreen(), under.last()) << "something was shown over the screen gone back to";
    EXPECT_TRUE(left.isNull());
    if (row.told) {
        EXPECT_TRUE(row.told(*this)) << "the courier was not told what became of the answer";
        return;
    }
    EXPECT_TRUE(window->findChildren<KRCompletedTakeView*>().isEmpty())
        << "an outcome shows over the screen the courier went back to";
}

// The rows, covered or not, each with every way of leaving that suits it.
std::vector<Param> casesOf(bool covered, std::initializer_list<Leaving> leavings) {
    std::vector<Param> cases;
    for (int i = 0; i < int(LeftScreensTest::rows().size()); ++i) {
        if (LeftScreensTest::rows()[i].covered == covered) {
            for (Leaving leaving : leavings) {
                cases.emplace_back(i, leaving);
            }
        }
    }
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<Param>& info) {
    return std::string(LeftScreensTest::rows()[std::get<0>(info.param)].name) + "_" +
           nameOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(
    ByTheCourier, LeftScreensTest,
    ::testing::ValuesIn(casesOf(false, {Leaving::Stays, Leaving::BackButtonInSlide,
                                        Leaving::BackButtonAfterSlide, Leaving::EdgeSwipeInSlide,
                                        Leaving::EdgeSwipeAfterSlide})),
    caseName);
INSTANTIATE_TEST_SUITE_P(ByTheStack, LeftScreensTest,
                         ::testing::ValuesIn(casesOf(true,
                                                     {Leaving::Stays, Leaving::TakenOffInSlide,
                                                      Leaving::TakenOffAfterSlide})),
                         caseName);

}  // namespace leftscreenstest
