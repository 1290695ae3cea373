#include "../../Account/Entry/AccountTest.h"

#include "Account/Certification/KRCompanyInfoController.h"
#include "Account/Certification/KRCompleteInfoController.h"
#include "Account/Certification/KRNetworkSelectedController.h"
#include "Account/Certification/KRSampleplateView.h"
#include "Account/Changes/KRChangeCompanyCheckController.h"
#include "Account/Changes/KRChangeCompanyDetailController.h"
#include "Account/Changes/KRChangeLocationCheckController.h"
#include "Account/Changes/KRChangePassController.h"
#include "Account/Changes/KRChangePhoneNewController.h"
#include "Account/Changes/KRChangePhoneOldController.h"
#include "Account/KRCompanySelectController.h"
#include "Base/BaseViewController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Views/KRSelectPickerView.h"
#include "Base/Views/KRTextAlertView.h"
#include "Model/KRSelfInfomation.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"
#include "MyCenter/Centre/KRSettingController.h"
#include "MyCenter/Wallet/KRAddBankCardViewController.h"
#include "MyCenter/Wallet/KRBankSucceeView.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/PickerView.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/TextField.h"
#include "UI/Text/TextView.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QPointer>
#include <functional>

namespace coveredscreenstest {

const QString kPhone = QStringLiteral("13800000000");
const QString kPassword = QStringLiteral("123456");
constexpr int kCertification = 3001;
constexpr int kConfirmPickUp = 3013;
constexpr int kBindCard = 3018;
constexpr int kRangeChange = 3022;
constexpr int kCompanyChange = 3023;
constexpr int kPhoneChange = 3025;
constexpr int kPasswordChange = 3031;
// Shanghai, Pudong, where the map knows the district.
const KRCenterCoordinate::Coordinate kPudong{31.2050, 121.6020};

class CoveredScreensTest;

// A screen that asks the courier something whose answer moves the stack: ends the session,
// presents the photo picker, pushes the next step or leaves the pick-up screens.
struct Row {
    const char* name;
    // Opens the screen as the courier does and has it ask; the screen.
    std::function<ui::ViewController*(CoveredScreensTest&)> ask;
    // The button that answers yes.
    const char* answer;
};

// A form whose answer takes the screens of its flow off the stack, back to where the flow
// began.
struct AnswerRow {
    const char* name;
    // Opens the screens as the courier does, fills the form and sends it: the form.
    std::function<ui::ViewController*(CoveredScreensTest&)> send;
    // The operation the form sends.
    int code;
    // The class of the screen the flow goes back to; none for the root of the stack.
    const char* backTo;
    // What else the answer does wherever the courier has gone, told or stored.
    std::function<void(CoveredScreensTest&)> done = {};
};

// A screen of a form's own (a scanner, a picker) that hands what the courier chose back to the
// form, and the courier's tap on the form that opens it; the form is that of an answer row.
struct OwnScreenRow {
    const char* name;  // the answer row's
    std::function<void(CoveredScreensTest&, ui::ViewController*)> open;
};

// A sample picture a screen lays over the whole window, and how the courier brings it up.
struct PictureRow {
    const char* name;
    // Pushes the screen on the home stack: the screen.
    std::function<ui::ViewController*(CoveredScreensTest&)> open;
    // The courier's tap that brings the sample up.
    std::function<void(CoveredScreensTest&, ui::ViewController*)> show;
    // The picture the screen shows.
    std::function<KRSampleplateView*(ui::ViewController*)> picture;
};

class CoveredScreensTest : public krtest::AccountTest {
public:
    static const std::vector<Row>& rows();
    static const std::vector<AnswerRow>& answerRows();
    static const std::vector<PictureRow>& pictureRows();
    static const std::vector<OwnScreenRow>& ownScreenRows();
    // The screens that stay once row's answer has taken its flow off the stack: those up to
    // the one the flow began on. None when that screen is not on the stack.
    QList<ui::ViewController*> flowStart(const AnswerRow& row) const {
        QList<ui::ViewController*> stays = homeStack()->viewControllers();
        qsizetype back = 0;
        if (row.backTo) {
            back = stays.size() - 1;
            while (back >= 0 && !stays.at(back)->inherits(row.backTo)) {
                --back;
            }
        }
        stays.resize(back + 1);
        return stays;
    }
    // The courier sends row's form as they do, its answer held back: the form on top, and the
    // screens that stay once the answer takes its flow away.
    void sendHeld(const AnswerRow& row, ui::ViewController*& form,
                  QList<ui::ViewController*>& stays) {
        service->fault(row.code, "wait", {{"count", 1}});
        form = row.send(*this);
        ASSERT_NE(form, nullptr) << "the form did not open as the courier opens it";
        ASSERT_TRUE(waitForReceived(withCode(row.code), 1)) << "the form sent nothing";
        ASSERT_EQ(topScreen(), form);
        stays = flowStart(row);
        ASSERT_FALSE(stays.isEmpty()) << "the flow did not begin on " << row.backTo;
    }
    static const AnswerRow& answerRow(const char* name) {
        for (const AnswerRow& row : answerRows()) {
            if (qstrcmp(row.name, name) == 0) {
                return row;
            }
        }
        ADD_FAILURE() << "no answer row " << name;
        return answerRows().front();
    }
    // The sample picture of a Screen, brought up by a tap on the view tapped gives.
    template <class Screen, class Tapped>
    static PictureRow pictureRow(const char* name, Tapped* (Screen::*tapped)() const) {
        return {name,
                [](CoveredScreensTest& t) -> ui::ViewController* { return t.push(new Screen); },
                [tapped](CoveredScreensTest& t, ui::ViewController* screen) {
                    t.tapOn((static_cast<Screen*>(screen)->*tapped)());
                    t.settle();
                },
                [](ui::ViewController* screen) {
                    return static_cast<Screen*>(screen)->sampleplateView();
                }};
    }

    // Whether the picture lies over the window as the courier sees it.
    bool onWindow(KRSampleplateView* picture) const {
        return picture && picture->hostWindow() == window.get() && picture->alpha() > 0;
    }

    // A button of a question over the screens: on the window, outside the stack.
    ui::Button* offered(const QString& title) const {
        for (ui::Button* button : window->findChildren<ui::Button*>()) {
            if (button->title() == title && button->hostWindow() == window.get() &&
                !homeStack()->view()->isAncestorOf(button)) {
                return button;
            }
        }
        return nullptr;
    }
    // The cell of a row of a screen's table, tapped.
    void tapRow(ui::TableView* table, int section, int row) {
        tapAt(table->convertRect(table->rectForRowAtIndexPath({section, row}), nullptr).center());
        settle();
    }

    // The certification's last screen over the company picker, begun on home or on the
    // personal details, with the company and site chosen; submitted.
    KRCompanyInfoController* submitCertification(bool fromPersonalDetails) {
        logInThroughScreen(kPhone, kPassword);
        KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
        record.underCompanyId = "7";
        record.underSite = "望京站";
        if (fromPersonalDetails && !push(new KRPersonalDetailController)) {
            return nullptr;
        }
        if (!push(new KRCompanySelectController)) {
            return nullptr;
        }
        auto* form = push(new KRCompanyInfoController);
        if (form) {
            form->setIsFromCompleteInfo(!fromPersonalDetails);
            form->setIsFromPersonalDetailInfo(fromPersonalDetails);
            tapOn(form->submitButton());
        }
        return form;
    }

protected:
    void TearDown() override {
        KRSelfInfomation::shareSelfInfomation() = KRSelfInfomation();
        AccountTest::TearDown();
    }
};

const std::vector<Row>& CoveredScreensTest::rows() {
    using T = CoveredScreensTest;
    static const std::vector<Row> table = {
        {"TheLogoutQuestion",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             auto* settings = t.push(new KRSettingController);
             if (settings) {
                 t.tapOn(settings->logoutButton());
                 t.settle();
             }
             return settings;
         },
         "确定"},
        {"TheAvatarSheet",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             auto* details = t.push(new KRPersonalDetailController);
             if (details) {
                 t.tapRow(details->tableView(), 0, 0);
             }
             return details;
         },
         "从相册选择"},
        {"TheSiteTypedByHand",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             KRSelfInfomation::shareSelfInfomation().underCompanyId = "7";
             auto* picker = new KRNetworkSelectedController;
             picker->setIsFromCompleteInfo(true);
             if (!t.push(picker)) {
                 return nullptr;
             }
             ui::Button* byHand =
                 picker->footerView()->hidden() ? picker->emptyButton() : picker->footerButton();
             t.tapOn(byHand);
             t.settle();
             picker->textAlertView()->textQuestion()->setText(QStringLiteral("张江"));
             return picker;
         },
         "确定"},
        {"ThePickUpConfirm",
         [](T& t) -> ui::ViewController* { return t.askToConfirmAPickUp(kPhone, kPassword); },
         "确认取件"},
    };
    return table;
}

class CoveredScreensRowTest : public CoveredScreensTest,
                              public ::testing::WithParamInterface<int> {};

// A question is its screen's own: a screen pushed over that screen while it asks (an order's
// detail from its pop-up) takes the question off the window, so no answer meant for the
// screen underneath acts over the one the courier opened; back on the screen, nothing has been
// answered and the stack is as it was.
TEST_P(CoveredScreensRowTest, AQuestionGoesWithItsScreenUnderAScreenPushedOverIt) {
    const Row& row = rows()[size_t(GetParam())];
    QPointer<ui::ViewController> screen = row.ask(*this);
    ASSERT_TRUE(screen) << "the screen did not open as the courier opens it";
    ASSERT_EQ(topScreen(), screen.data());
    ASSERT_NE(offered(row.answer), nullptr) << "the question was not asked";
    const QList<ui::ViewController*> stack = homeStack()->viewControllers();

    ui::ViewController* cover = coverTop();
    EXPECT_EQ(offered(row.answer), nullptr) << "asked over the screen pushed over its own";
    settle();
    EXPECT_EQ(topScreen(), cover);

    // Back by a swipe from the left edge, along the top of the bar.
    krtest::drag(window.get(), QPointF(5, 10), QPointF(300, 10), 10, 16);
    settle();
    ASSERT_EQ(topScreen(), screen.data());
    EXPECT_EQ(homeStack()->viewControllers(), stack);
    EXPECT_EQ(homeStack()->presentedViewController(), nullptr);
    EXPECT_EQ(offered(row.answer), nullptr);
    EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
    EXPECT_TRUE(receivedBodies(withCode(kConfirmPickUp)).isEmpty()) << "a pick-up confirmed";
}

INSTANTIATE_TEST_SUITE_P(Screens, CoveredScreensRowTest,
                         ::testing::Range(0, int(CoveredScreensTest::rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(
                                 CoveredScreensTest::rows()[size_t(info.param)].name);
                         });

const std::vector<AnswerRow>& CoveredScreensTest::answerRows() {
    using T = CoveredScreensTest;
    static const std::vector<AnswerRow> table = {
        {"ThePasswordChange",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             auto* settings = t.push(new KRSettingController);
             if (!settings) {
                 return nullptr;
             }
             t.tapOn(settings->changePassButton());
             t.settle();
             auto* form = t.top<KRChangePassController>();
             if (form) {
                 t.typeInto(form->oldPasswordField(), kPassword);
                 t.typeInto(form->newPasswordField(), "abc123");
                 t.typeInto(form->confirmPasswordField(), "abc123");
                 t.tapOn(form->confirmButton());
             }
             return form;
         },
         kPasswordChange, "KRSettingController",
         [](T& t) {
             EXPECT_TRUE(t.messages().isEmpty()) << t.messages().join(" | ").toStdString();
         }},
        {"TheNewPhone",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             auto* details = t.push(new KRPersonalDetailController);
             if (!details) {
                 return nullptr;
             }
             t.tapRow(details->tableView(), 2, 0);
             auto* check = t.top<KRChangePhoneOldController>();
             auto* fresh = check ? t.pass<KRChangePhoneNewController>(check) : nullptr;
             if (fresh) {
                 t.typeInto(fresh->phoneTextField(), "13711112222");
                 fresh->authCodeTextField()->setText(t.sendFor(fresh));
                 t.tapBarRight();
             }
             return fresh;
         },
         kPhoneChange, nullptr},
        {"TheRangeChange",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             if (!t.push(new KRPersonalDetailController)) {
                 return nullptr;
             }
             // The check goes through; the change it sends is the answer that lands.
             auto* check = t.push(new KRChangeLocationCheckController);
             if (check) {
                 check->authCodeTextField()->setText(t.sendFor(check));
                 t.tapBarRight();
             }
             return check;
         },
         kRangeChange, "KRPersonalDetailController"},
        {"TheCompanyChange",
         [](T& t) -> ui::ViewController* {
             KRCenterCoordinate::setCenterCoordinateWithCoor(kPudong);
             t.logInThroughScreen(kPhone, kPassword);
             if (!t.push(new KRPersonalDetailController)) {
                 return nullptr;
             }
             KRChangeCompanyCheckController* check = t.companyChangeCheck();
             auto* form = t.push(check) ? t.pass<KRChangeCompanyDetailController>(check) : nullptr;
             if (form) {
                 t.typeInto(form->workIdField(), "SD2002");
                 t.tapBarRight();
             }
             return form;
         },
         kCompanyChange, "KRPersonalDetailController"},
        {"TheCertificationBegunOnHome",
         [](T& t) -> ui::ViewController* { return t.submitCertification(false); }, kCertification,
         nullptr, [](T&) { EXPECT_EQ(KRLocalUserInfoUtils::getUserAuth(), QJsonValue("1")); }},
        {"TheCertificationBegunOnThePersonalDetails",
         [](T& t) -> ui::ViewController* { return t.submitCertification(true); }, kCertification,
         "KRPersonalDetailController",
         [](T&) { EXPECT_EQ(KRLocalUserInfoUtils::getUserAuth(), QJsonValue("1")); }},
        {"TheCardBinding",
         [](T& t) -> ui::ViewController* {
             t.logInThroughScreen(kPhone, kPassword);
             // Without a card, the wallet's bank row opens the form.
             t.service->control("POST", "wallet", {{"userId", 1001}, {"cards", QJsonArray()}});
             auto* wallet = t.push(new KRMyWalletViewController);
             if (!wallet || !t.allAnswered()) {
                 return nullptr;
             }
             t.settle();
             t.tapOn(wallet->bankRow());
             t.settle();
             auto* form = t.top<KRAddBankCardViewController>();
             if (!form || !t.allAnswered()) {
                 return nullptr;
             }
             t.settle();
             t.typeInto(form->textBankNumber(), "6222020200112349876");
             // The first bank and the first city on the wheels.
             t.tapOn(form->bankButton());
             t.settle();
             if (!form->bankPickerView()) {
                 return nullptr;
             }
             form->bankPickerView()->selectRow(0, 0, false);
             t.tapOn(form->pickerSaveButton());
             t.settle();
             t.tapOn(form->cityButton());
             t.settle();
             if (!form->selectPickerView()) {
                 return nullptr;
             }
             t.tapOn(form->selectPickerView()->saveButton());
             t.settle();
             t.tapOn(form->btnSubmit());
             t.settle();
             return form;
         },
         kBindCard, "KRMyWalletViewController",
         [](T& t) {
             const QList<KRBankSucceeView*> told = t.window->findChildren<KRBankSucceeView*>();
             ASSERT_EQ(told.size(), 1) << "the binding was not told";
             EXPECT_EQ(told.first()->titleText(), "绑定成功");
         }},
    };
    return table;
}

class AnsweredUnderAScreenTest : public CoveredScreensTest,
                                 public ::testing::WithParamInterface<int> {};

// A form answered while a screen the courier opened lies over it (an order's detail from its
// pop-up): the screens of its flow leave from under that screen, back to where the flow
// began, and it stays on top; going back from it leads there, not to a form already answered.
// What the answer tells or stores is done all the same.
TEST_P(AnsweredUnderAScreenTest, TheFlowLeavesFromUnderIt) {
    const AnswerRow& row = answerRows()[size_t(GetParam())];
    ui::ViewController* form = nullptr;
    QList<ui::ViewController*> stays;
    ASSERT_NO_FATAL_FAILURE(sendHeld(row, form, stays));

    ui::ViewController* cover = coverTop();
    stays << cover;
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(row.code));
    settle();
    EXPECT_EQ(topScreen(), cover) << "taken back from the screen the courier went to";
    EXPECT_EQ(homeStack()->viewControllers(), stays);
    if (row.done) {
        row.done(*this);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, AnsweredUnderAScreenTest,
                         ::testing::Range(0, int(CoveredScreensTest::answerRows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(
                                 CoveredScreensTest::answerRows()[size_t(info.param)].name);
                         });

const std::vector<OwnScreenRow>& CoveredScreensTest::ownScreenRows() {
    using T = CoveredScreensTest;
    const auto scanner = [](T& t, ui::ViewController* form) {
        t.tapOn(static_cast<KRCompanyInfoController*>(form)->scanButton());
    };
    static const std::vector<OwnScreenRow> table = {
        {"TheCertificationBegunOnHome", scanner},
        {"TheCertificationBegunOnThePersonalDetails", scanner},
        {"TheCompanyChange",
         [](T& t, ui::ViewController* form) {
             t.tapRow(static_cast<KRChangeCompanyDetailController*>(form)->tableView(), 0, 1);
         }},
    };
    return table;
}

class OwnScreenTest : public CoveredScreensTest, public ::testing::WithParamInterface<int> {};

// While its answer is out a form opens no screen of its own: the answer takes the form away
// (back to where its flow began), and such a screen would be left over that place with nothing
// to hand its choice to. Where the answer lands the courier is as it would be without the tap.
TEST_P(OwnScreenTest, AFormOpensNoScreenOfItsOwnWhileItsAnswerIsOut) {
    const OwnScreenRow& own = ownScreenRows()[size_t(GetParam())];
    const AnswerRow& row = answerRow(own.name);
    ui::ViewController* form = nullptr;
    QList<ui::ViewController*> stays;
    ASSERT_NO_FATAL_FAILURE(sendHeld(row, form, stays));

    own.open(*this, form);
    settle();
    EXPECT_EQ(topScreen(), form) << "opened over the form: "
                                 << topScreen()->metaObject()->className();
    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(row.code));
    settle();
    EXPECT_EQ(homeStack()->viewControllers(), stays)
        << "left over the flow's start: " << topScreen()->metaObject()->className();
}

INSTANTIATE_TEST_SUITE_P(Forms, OwnScreenTest,
                         ::testing::Range(0, int(CoveredScreensTest::ownScreenRows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(
                                 CoveredScreensTest::ownScreenRows()[size_t(info.param)].name);
                         });

const std::vector<PictureRow>& CoveredScreensTest::pictureRows() {
    static const std::vector<PictureRow> table = {
        pictureRow("TheAvatarSampleBesideItsSheet", &KRCompleteInfoController::iconView),
        pictureRow("TheWaybillSample", &KRCompanyInfoController::questionButton),
    };
    return table;
}

class CoveredPictureTest : public CoveredScreensTest, public ::testing::WithParamInterface<int> {};

// A sample picture is its screen's own: a screen pushed over that screen (an order's detail
// from its pop-up, a notification's) takes it off the window at once, and so does the
// screen's leaving (a notification that goes back home); back on the screen nothing of it is
// left over, and a tap on the photo brings it up again.
TEST_P(CoveredPictureTest, ASamplePictureGoesWithItsScreen) {
    const PictureRow& row = pictureRows()[size_t(GetParam())];
    logInThroughScreen(kPhone, kPassword);
    for (const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "the screen left" : "a screen pushed over it");
        QPointer<ui::ViewController> screen = row.open(*this);
        ASSERT_TRUE(screen) << "the screen did not open as the courier opens it";
        row.show(*this, screen);
        QPointer<KRSampleplateView> picture = row.picture(screen);
        ASSERT_TRUE(onWindow(picture)) << "the sample did not show";

        if (leaves) {
            homeStack()->popToRootViewController(true);
            EXPECT_FALSE(onWindow(picture)) << "left over the screen the stack went back to";
            settle();
            EXPECT_FALSE(onWindow(picture));
            continue;
        }
        // Pushed with its slide, as a pop-up's detail is.
        homeStack()->pushViewController(new BaseViewController, true);
        EXPECT_FALSE(onWindow(picture)) << "left over the screen sliding over its own";
        settle();
        EXPECT_FALSE(onWindow(picture)) << "left over the screen pushed over its own";
        krtest::drag(window.get(), QPointF(5, 10), QPointF(300, 10), 10, 16);
        settle();
        ASSERT_EQ(topScreen(), screen.data());
        EXPECT_FALSE(onWindow(picture)) << "back over its screen with nothing asked";

        row.show(*this, screen);
        EXPECT_TRUE(onWindow(picture)) << "a tap on the photo shows it no more";
        homeStack()->popToRootViewController(false);
        settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, CoveredPictureTest,
                         ::testing::Range(0, int(CoveredScreensTest::pictureRows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(
                                 CoveredScreensTest::pictureRows()[size_t(info.param)].name);
                         });

}  // namespace coveredscreenstest
