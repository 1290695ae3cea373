#include "Account/Certification/KRCompanyInfoController.h"
#include "Account/Changes/KRChangePhoneOldController.h"
#include "Account/Changes/KRChangeSiteDetailController.h"
#include "Account/Entry/KRForgetPassController.h"
#include "Account/Entry/KRLoginController.h"
#include "Account/Entry/KRNewPassController.h"
#include "Account/Entry/KRRegisterController.h"
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Views/KRSelectPickerView.h"
#include "Contact/Calls/KRAddCustomerViewController.h"
#include "Contact/Dispatch/KRDistributeController.h"
#include "Contact/Texts/KRNewerMessageController.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "Home/OrderEvents/KROrderEvents.h"
#include "Home/OrderViews/KROrdersTableViewCell.h"
#include "Model/KRSelfInfomation.h"
#include "MyCenter/Centre/KRFeedbackController.h"
#include "MyCenter/Wallet/KRAddBankCardViewController.h"
#include "MyCenter/Wallet/KRMyBankCardViewController.h"
#include "MyCenter/Wallet/KRMyWallet.h"
#include "MyCenter/Wallet/KRMyWalletViewController.h"
#include "MyCenter/Wallet/KRWithdrawViewController.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Order/Detail/KRCompletedTakeView.h"
#include "Order/Detail/KRFinishedDetailController.h"
#include "Order/Detail/KRIdentifyPayController.h"
#include "Parcel/Scanning/KRScanUploadController.h"
#include "Push/Push.h"
#include "Reachability/Reachability.h"
#include "Store/KRGlobalVariables.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "CannedHttpServer.h"
#include "ChainTest.h"
#include "CourierLogin.h"
#include "TestSupport.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"
#include "Walker.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QJsonArray>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <memory>

namespace heldcontrols {

using krtest::waitUntil;

// What becomes of the request a control is held for.
enum class Outcome { Answer, Refusal, TimeOut, ClosedSocket, LeftAndShownAgain };

const char* nameOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Answer:
            return "answered";
        case Outcome::Refusal:
            return "refused";
        case Outcome::TimeOut:
            return "unanswered for 20 s";
        case Outcome::ClosedSocket:
            return "socket closed while out";
        case Outcome::LeftAndShownAgain:
            return "screen covered and shown again while out";
    }
    return "";
}

constexpr qint64 kRequestTimeoutMs = 20000;
constexpr int kStop = 0x40;

// The screen a held screen's stack starts from, and the one pushed over it.
class StandIn : public BaseViewController {
public:
    explicit StandIn(QString title) : title_(std::move(title)) {}

protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, title_, {});
    }

private:
    QString title_;
};

class HeldControlsTest;

// One control a screen holds while its request is out. Each row opens its screen as a courier
// reaches it, fills it and taps: the request carrying `code` goes out, and the service keeps
// its answer back until `held` has looked. `held` tells the hold from what shows, or, for a
// screen that shows nothing while it waits, taps again and finds that nothing more goes out.
// Afterwards the control is released: `released` tells it from what shows, or `retry` taps
// again and a request carrying `retryCode` goes out.
struct Row {
    const char* name;
    int code;
    bool signedIn;
    std::function<void(HeldControlsTest&)> open;
    std::function<void(HeldControlsTest&)> tap;
    std::function<bool(HeldControlsTest&)> held;
    std::function<bool(HeldControlsTest&)> released;
    std::function<void(HeldControlsTest&)> retry;
    int retryCode = 0;
    // A login waits for its own connection before anything goes out: the socket is closed
    // while that connection is being made, by the stop the app sends on going to the
    // background.
    bool closesWhileConnecting = false;
    // The request is an HTTP action, not a socket request.
    bool http = false;
};

class HeldControlsTest : public krtest::ChainTest {
public:
    // For the rows.
    using krtest::ChainTest::allAnswered;
    using krtest::ChainTest::replyHandled;
    using krtest::DevServiceTest::service;

    void SetUp() override {
        ChainTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        reach::setStatus(reach::Unknown);
        push::Service::shared().reset();
    }
    void TearDown() override {
        window.reset();
        krtest::flushDeletes();
        KRLocalUserInfoUtils::removeLocalUserInfo();
        KRSelfInfomation::shareSelfInfomation().clearSelfInformation();
        reach::setStatus(reach::Unknown);
        ChainTest::TearDown();
    }

    // A fresh window with a stand-in at the root of its stack, the socket up and the courier
    // signed in or not.
    void begin(bool signedIn) {
        window.reset();
        krtest::flushDeletes();
        KRLocalUserInfoUtils::removeLocalUserInfo();
        service->setSigningUserKey(QString());
        service->failLookups(0, service->port());
        ASSERT_TRUE(connectSocket());
        if (signedIn) {
            const std::optional<QJsonObject> record = krtest::logInOnSocket(recorder);
            ASSERT_TRUE(record.has_value());
            krtest::keepLoggedIn(*record, *service);
        }
        window = std::make_unique<ui::Window>();
        stack = new BaseNavController(new StandIn(QStringLiteral("首页")));
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        settle();
    }
    // The stack whose top shows: a presented one over the window's own.
    ui::NavigationController* shownStack() const {
        ui::NavigationController* shown = stack;
        while (auto* over = qobject_cast<ui::NavigationController*>(
                   shown ? shown->presentedViewController() : nullptr)) {
            shown = over;
        }
        return shown;
    }
    template <class T>
    T* shown() const {
        ui::NavigationController* nav = shownStack();
        return nav ? qobject_cast<T*>(nav->topViewController()) : nullptr;
    }
    void push(ui::ViewController* screen) {
        shownStack()->pushViewController(screen, true);
        settle();
    }
    void settle(qint64 ms = 600) { walker.settle(ms); }
    // Whether the request's answer is in: over the socket the count-th request's reply handed
    // on, over HTTP every answer the client awaited.
    bool answerHandled(const Row& row, int count) {
        if (row.http) {
            return waitUntil([] { return krtest::httpAnswersAwaited() == 0; });
        }
        return replyHandled(row.code, count);
    }
    // The answer of the row's request has come in and shows what it brings.
    bool answered() const {
        return outcome == Outcome::Answer || outcome == Outcome::LeftAndShownAgain;
    }
    int bodies(int code) { return int(requestBodiesWithCode(code).size()); }
    // A second tap while the row's request is out has sent nothing: once everything the client
    // sent has reached the service, it holds only the first tap's request.
    bool sentOnce(int code) { return requestsArrived() && sentWithCode(code) == sentBefore + 1; }
    // Socket requests and HTTP actions alike.
    int sentWithCode(int code) {
        int count = 0;
        for (const QJsonValue& message : received()) {
            count += message[QStringLiteral("body")][QStringLiteral("code")].toInt() == code;
        }
        return count;
    }

    std::unique_ptr<ui::Window> window;
    BaseNavController* stack = nullptr;
    krtest::Walker walker{[this] { return window.get(); },
                          [] { QCoreApplication::processEvents(); }};
    // A socket host that takes the connection and never answers its handshake.
    krtest::CannedHttpServer silent{QByteArray()};
    // What the run brings the row's request to: a row may need data of its own for one.
    Outcome outcome = Outcome::Answer;
    // Requests carrying the row's code sent before its tap.
    int sentBefore = 0;
    QPointer<ui::ViewController> screen;
    int registrations = 0;
};

QString newPhone(int n) {
    return QStringLiteral("1371234%1").arg(5000 + n);
}

Row loginRow() {
    const auto login = [](HeldControlsTest& t) {
        return qobject_cast<KRLoginController*>(t.screen);
    };
    return Row{
        "login button",
        3000,
        false,
        [](HeldControlsTest& t) {
            t.stack->presentViewController(new BaseNavController(new KRLoginController), false);
            t.settle();
            t.screen = t.shown<KRLoginController>();
            ASSERT_TRUE(t.walker.fill(QStringLiteral("输入您的手机号"), "13800000000"));
            ASSERT_TRUE(t.walker.fill(QStringLiteral("输入您的密码"), "123456"));
        },
        [login](HeldControlsTest& t) { t.walker.tapView(login(t)->loginButton()); },
        [login](HeldControlsTest& t) {
            KRLoginController* screen = login(t);
            return screen->loginButton()->title().isEmpty() &&
                   !screen->loginButton()->userInteractionEnabled() &&
                   screen->indicator()->isAnimating();
        },
        [login](HeldControlsTest& t) {
            KRLoginController* screen = login(t);
            return screen && screen->loginButton()->title() == QStringLiteral("登录") &&
                   screen->loginButton()->userInteractionEnabled() &&
                   !screen->indicator()->isAnimating();
        },
        {},
        0,
        true,
    };
}

// "完成注册" takes no taps while the registration and the login after it are out, and another
// registration once the login has ended.
Row registrationRow() {
    return Row{
        "registration's done button",
        3000,
        false,
        [](HeldControlsTest& t) {
            t.stack->presentViewController(new BaseNavController(new KRLoginController), false);
            t.settle();
            ASSERT_TRUE(t.walker.tap(QStringLiteral("马上注册")));
            t.settle();
            t.screen = t.shown<KRRegisterController>();
            ASSERT_TRUE(t.screen);
            const QString phone = newPhone(++t.registrations);
            ASSERT_TRUE(t.walker.fill(QStringLiteral("输入手机号码"), phone));
            ASSERT_TRUE(t.walker.tap(QStringLiteral("发送验证码")));
            QString captcha;
            ASSERT_TRUE(waitUntil([&] {
                captcha = t.service->control("GET", QStringLiteral("captchas"))
                              .value(QStringLiteral("captchas"))[phone][QStringLiteral("code")]
                              .toString();
                return !captcha.isEmpty();
            }));
            t.settle();
            ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入验证码"), captcha));
            ASSERT_TRUE(t.walker.fill(QStringLiteral("请设置登录密码"), "abc123"));
        },
        [](HeldControlsTest& t) { ASSERT_TRUE(t.walker.tap(QStringLiteral("完成注册"))); },
        [](HeldControlsTest& t) {
            return !qobject_cast<KRRegisterController*>(t.screen)
                        ->doneButton()
                        ->userInteractionEnabled();
        },
        {},
        [](HeldControlsTest& t) {
            t.settle(1500);  // the outcome's message goes
            ASSERT_TRUE(t.walker.tap(QStringLiteral("完成注册")));
        },
        30003,
        true,
    };
}

// "确定" of the cash-out takes no taps while the cash-out is out, and another one once the
// first has ended.
Row cashOutRow() {
    return Row{
        "cash-out's 确定",
        3019,
        true,
        [](HeldControlsTest& t) {
            auto wallet = std::make_shared<KRMyWallet>();
            wallet->cashAbleMoney = 250;
            wallet->binding = 1;
            auto* cashOut = new KRWithdrawViewController;
            cashOut->setMyWallet(wallet);
            t.screen = cashOut;
            t.push(cashOut);
            ASSERT_TRUE(t.allAnswered());
            ASSERT_TRUE(t.walker.tapView(cashOut->textMoney()));
            ASSERT_TRUE(t.walker.type("100"));
        },
        [](HeldControlsTest& t) {
            ASSERT_TRUE(
                t.walker.tapView(qobject_cast<KRWithdrawViewController*>(t.screen)->btnSubmit()));
        },
        [](HeldControlsTest& t) {
            return !qobject_cast<KRWithdrawViewController*>(t.screen)->submitEnabled();
        },
        {},
        [](HeldControlsTest& t) {
            auto* cashOut = qobject_cast<KRWithdrawViewController*>(t.screen);
            ASSERT_NE(cashOut, nullptr);
            t.settle(2500);  // the outcome's overlay goes
            cashOut->textMoney()->setText(QString());
            ASSERT_TRUE(t.walker.tapView(cashOut->textMoney()));
            ASSERT_TRUE(t.walker.type("100"));
            ASSERT_TRUE(t.walker.tapView(cashOut->btnSubmit()));
        },
        3019,
    };
}

// "上传" of the saved scans takes no touches while a batch is out.
Row scanUploadRow() {
    const auto upload = [](HeldControlsTest& t) {
        return qobject_cast<KRScanUploadController*>(t.screen);
    };
    return Row{
        "scan upload's 上传",
        3057,
        true,
        [](HeldControlsTest& t) {
            QJsonArray saved;
            for (int i = 1; i <= 3; ++i) {
                saved.append(QJsonObject{{"type", 1},
                                         {"odd", QStringLiteral("SF10%1").arg(i)},
                                         {"time", QString::number(1772340000000 + i)}});
            }
            ASSERT_TRUE(KRGlobalVariables::setLocalScanNumberList(saved));
            auto* screen = new KRScanUploadController;
            t.screen = screen;
            t.push(screen);
        },
        [upload](HeldControlsTest& t) { ASSERT_TRUE(t.walker.tapView(upload(t)->btnSubmit())); },
        [upload](HeldControlsTest& t) { return !upload(t)->btnSubmit()->userInteractionEnabled(); },
        [upload](HeldControlsTest& t) {
            return upload(t) && upload(t)->btnSubmit()->userInteractionEnabled();
        },
        {},
        0,
    };
}

// The finished order's detail spins until its detail is answered; opening it sends the
// request.
Row finishedDetailRow() {
    const auto detail = [](HeldControlsTest& t) {
        return qobject_cast<KRFinishedDetailController*>(t.screen);
    };
    return Row{
        "finished order's loading spinner",
        3012,
        true,
        [](HeldControlsTest& t) {
            auto* screen = new KRFinishedDetailController;
            screen->setOrderNumber(QStringLiteral("OD20260301001"));
            t.screen = screen;
            // Its request goes out as it appears; the answer is let in only once the spinner
            // has been seen.
            t.shownStack()->pushViewController(screen, true);
        },
        [](HeldControlsTest&) {},
        [detail](HeldControlsTest& t) { return detail(t)->indicatorView()->isAnimating(); },
        [detail](HeldControlsTest& t) {
            return detail(t) && !detail(t)->indicatorView()->isAnimating();
        },
        {},
        0,
    };
}

// "提醒用户付款" on a finished order awaiting payment takes no taps while its reminder is
// out: the sender gets one text per reminder the service answers.
Row remindRow() {
    const auto detail = [](HeldControlsTest& t) {
        return qobject_cast<KRFinishedDetailController*>(t.screen);
    };
    return Row{
        "finished order's 提醒用户付款",
        3053,
        true,
        [detail](HeldControlsTest& t) {
            auto* screen = new KRFinishedDetailController;
            screen->setOrderNumber(QStringLiteral("F1001-03"));
            t.screen = screen;
            t.push(screen);
            ASSERT_TRUE(t.allAnswered());
            t.settle();
            ASSERT_FALSE(detail(t)->remindButton()->hidden()) << "finished, not paid";
        },
        [detail](HeldControlsTest& t) { ASSERT_TRUE(t.walker.tapView(detail(t)->remindButton())); },
        [detail](HeldControlsTest& t) {
            return !detail(t)->remindButton()->userInteractionEnabled();
        },
        [detail](HeldControlsTest& t) {
            KRFinishedDetailController* screen = detail(t);
            return screen && screen->remindButton()->userInteractionEnabled();
        },
        {},
        0,
    };
}

// "提交" of the pick-up form takes no taps while a confirm is out. The outcomes that answer
// the confirm each take an order of their own that is not yet picked up (grabbed first when
// it is not yet the courier's), so the service takes the pick-up: one answered at once, one
// answered while the form is covered. The service takes a confirm before it applies the fault
// a test scripted, so the outcomes whose answer it replaces share a third order, picked up by
// the first of them.
Row pickUpConfirmRow() {
    const auto form = [](HeldControlsTest& t) {
        return qobject_cast<KRIdentifyPayController*>(t.screen);
    };
    return Row{
        "pick-up form's 提交",
        3013,
        true,
        [](HeldControlsTest& t) {
            const QString orderId = t.outcome == Outcome::Answer ? QStringLiteral("OD20260302101")
                                    : t.outcome == Outcome::LeftAndShownAgain
                                        ? QStringLiteral("OD20260302102")
                                        : QStringLiteral("OD20260302103");
            const QJsonObject orders = t.service->control("GET", "orders");
            if (t.answered()) {
                ASSERT_FALSE(orders.value("pickedUp").toObject().contains(orderId))
                    << orderId.toStdString() << " is picked up already: the service refuses it";
            }
            if (!orders.value("unfinished")["1001"].toArray().contains(orderId)) {
                const int grabs = t.bodies(3008);
                KRInterface(nullptr).interfaceWithType(0x10, {{"orderId", orderId}});
                ASSERT_TRUE(t.replyHandled(3008, grabs + 1));
            }
            auto* pickUp = new KRIdentifyPayController(orderId, 1, 5);
            t.screen = pickUp;
            t.push(pickUp);
            ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入面单号"), "SF1234567890"));
            ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入快递费用"), "8"));
        },
        [](HeldControlsTest& t) {
            ASSERT_TRUE(t.walker.tap(QStringLiteral("提交")));
            t.settle();
            ASSERT_TRUE(t.walker.tap(QStringLiteral("确认取件")));
        },
        [form](HeldControlsTest& t) { return !form(t)->btnSubmit()->userInteractionEnabled(); },
        [form](HeldControlsTest& t) {
            KRIdentifyPayController* screen = form(t);
            return screen && screen->btnSubmit()->userInteractionEnabled() &&
                   (!t.answered() || t.walker.shows(QStringLiteral("取件成功")));
        },
        {},
        0,
    };
}

// "提交" of the certification takes no taps while it is out: a second would send it again,
// and a refusal of the second would hide the first's success.
Row certificationRow() {
    const auto form = [](HeldControlsTest& t) {
        return qobject_cast<KRCompanyInfoController*>(t.screen);
    };
    return Row{
        "certification's 提交",
        3001,
        true,
        [form](HeldControlsTest& t) {
            KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
            record.underCompany = QStringLiteral("顺达快递");
            record.underCompanyId = QStringLiteral("7");
            record.underSite = QStringLiteral("望京站");
            auto* screen = new KRCompanyInfoController;
            t.screen = screen;
            t.push(screen);
            ASSERT_TRUE(t.walker.tapView(form(t)->workNumField()));
            ASSERT_TRUE(t.walker.type("A1024"));
            ASSERT_TRUE(t.walker.tapView(form(t)->expressNumField()));
            ASSERT_TRUE(t.walker.type("SF1234567890"));
        },
        [form](HeldControlsTest& t) { ASSERT_TRUE(t.walker.tapView(form(t)->submitButton())); },
        [form](HeldControlsTest& t) { return !form(t)->submitButton()->userInteractionEnabled(); },
        [form](HeldControlsTest& t) {
            KRCompanyInfoController* screen = form(t);
            return screen && screen->submitButton()->userInteractionEnabled();
        },
        {},
        0,
    };
}

// "提交" of the feedback takes no taps while it is out: one tap files one feedback.
Row feedbackRow() {
    const auto feedback = [](HeldControlsTest& t) {
        return qobject_cast<KRFeedbackController*>(t.screen);
    };
    return Row{
        "feedback's 提交",
        3032,
        true,
        [feedback](HeldControlsTest& t) {
            auto* screen = new KRFeedbackController;
            t.screen = screen;
            t.push(screen);
            ASSERT_TRUE(t.walker.tapView(feedback(t)->textQuestion()));
            ASSERT_TRUE(t.walker.type("abc"));
        },
        [feedback](HeldControlsTest& t) {
            ASSERT_TRUE(t.walker.tapView(feedback(t)->btnSubmit()));
        },
        [feedback](HeldControlsTest& t) {
            return !feedback(t)->btnSubmit()->userInteractionEnabled();
        },
        [feedback](HeldControlsTest& t) {
            KRFeedbackController* screen = feedback(t);
            return screen && screen->btnSubmit()->userInteractionEnabled();
        },
        {},
        0,
    };
}

// "接单" of the grab list takes no taps, on any row, while a grab is out: a second would
// replace the first's call, and a granted first would never be told. The answered outcome
// grabs an order offered to the courier; the others an order pushed with the largest tip,
// first in the list, that the service never offered.
Row grabRow() {
    const auto buttons = [](HeldControlsTest& t) {
        QList<ui::Button*> grabs;
        auto* list = qobject_cast<KROrderListController*>(t.screen);
        if (!list) {
            return grabs;
        }
        for (const ui::IndexPath& path : list->tableView()->indexPathsForVisibleRows()) {
            if (auto* cell = qobject_cast<KROrdersTableViewCell*>(
                    list->tableView()->cellForRowAtIndexPath(path))) {
                grabs << cell->orderButton();
            }
        }
        return grabs;
    };
    return Row{
        "grab list's 接单",
        3008,
        true,
        [](HeldControlsTest& t) {
            auto* list = new KROrderListController;
            t.screen = list;
            t.push(list);
            ASSERT_TRUE(t.allAnswered());
            t.settle();
            if (t.outcome != Outcome::Answer) {
                KROrderEvents::postNewOrders(
                    {{"orList", QJsonArray{QJsonObject{{"orderId", "HELD1"}, {"tip", 9}}}}});
                t.settle();
            }
            ASSERT_GE(list->orders().size(), 2);
            ASSERT_EQ(list->orders().first().orderId, t.outcome == Outcome::Answer
                                                          ? QStringLiteral("OD20260302101")
                                                          : QStringLiteral("HELD1"));
        },
        [buttons](HeldControlsTest& t) {
            const QList<ui::Button*> grabs = buttons(t);
            ASSERT_FALSE(grabs.isEmpty());
            ASSERT_TRUE(t.walker.tapView(grabs.first()));
        },
        [buttons](HeldControlsTest& t) {
            const QList<ui::Button*> grabs = buttons(t);
            return !grabs.isEmpty() && std::none_of(grabs.begin(), grabs.end(), [](ui::Button* b) {
                return b->userInteractionEnabled();
            });
        },
        [buttons](HeldControlsTest& t) {
            const QList<ui::Button*> grabs = buttons(t);
            return !grabs.isEmpty() && std::all_of(grabs.begin(), grabs.end(), [](ui::Button* b) {
                return b->userInteractionEnabled();
            });
        },
        {},
        0,
    };
}

// Home's rush button takes no taps while its start of work is out: one start, its answer
// heard.
Row rushRow() {
    const auto home = [](HeldControlsTest& t) { return qobject_cast<KRHomeController*>(t.screen); };
    return Row{
        "home's rush button",
        3007,
        true,
        [](HeldControlsTest& t) {
            auto* screen = new KRHomeController;
            t.screen = screen;
            t.push(screen);
            ASSERT_TRUE(t.allAnswered());
        },
        [home](HeldControlsTest& t) { ASSERT_TRUE(t.walker.tapView(home(t)->rushOrderBtn())); },
        [home](HeldControlsTest& t) { return !home(t)->rushOrderBtn()->userInteractionEnabled(); },
        [home](HeldControlsTest& t) {
            KRHomeController* screen = home(t);
            return screen && screen->rushOrderBtn()->userInteractionEnabled();
        },
        {},
        0,
    };
}

// The dispatch hub's "巴枪扫描" takes no taps while its scan permission is asked for.
Row scanPermissionRow() {
    const auto scan = [](HeldControlsTest& t) {
        auto* hub = qobject_cast<KRDistributeController*>(t.screen);
        return hub ? hub->entry(KRDistributeController::kFirstEntryTag + 2) : nullptr;
    };
    return Row{
        "dispatch hub's 巴枪扫描",
        3058,
        true,
        [](HeldControlsTest& t) {
            auto* hub = new KRDistributeController;
            t.screen = hub;
            t.push(hub);
        },
        [scan](HeldControlsTest& t) { ASSERT_TRUE(t.walker.tapView(scan(t))); },
        [scan](HeldControlsTest& t) { return !scan(t)->userInteractionEnabled(); },
        [scan](HeldControlsTest& t) {
            ui::Button* entry = scan(t);
            return entry && entry->userInteractionEnabled();
        },
        {},
        0,
    };
}

// What a send-captcha button shows once its request has ended: counting down after an
// answer, else ready again as it was.
bool captchaButtonReleased(const HeldControlsTest& t, const ui::Button* send) {
    if (!send) {
        return false;
    }
    if (t.answered()) {
        return send->title().endsWith(QStringLiteral("秒后重发"));
    }
    return send->userInteractionEnabled() && send->title() == QStringLiteral("发送验证码") &&
           send->titleColor() == QColor(32, 198, 122);
}

// "发送验证码" of the registration takes no taps while its captcha is asked for: a second
// text would bring a second code, and only the last one counts.
Row registrationCaptchaRow() {
    const auto send = [](const HeldControlsTest& t) {
        auto* screen = qobject_cast<KRRegisterController*>(t.screen);
        return screen ? screen->sendButton() : nullptr;
    };
    return Row{
        "registration's 发送验证码",
        30001,
        false,
        [](HeldControlsTest& t) {
            t.stack->presentViewController(new BaseNavController(new KRLoginController), false);
            t.settle();
            ASSERT_TRUE(t.walker.tap(QStringLiteral("马上注册")));
            t.settle();
            t.screen = t.shown<KRRegisterController>();
            ASSERT_TRUE(t.screen);
            ASSERT_TRUE(t.walker.fill(QStringLiteral("输入手机号码"), newPhone(++t.registrations)));
        },
        [send](HeldControlsTest& t) { ASSERT_TRUE(t.walker.tapView(send(t))); },
        [send](HeldControlsTest& t) { return !send(t)->userInteractionEnabled(); },
        [send](HeldControlsTest& t) { return captchaButtonReleased(t, send(t)); },
        {},
        0,
        false,
        true,
    };
}

// The send button of the phone checks, the same on each of them: the forgotten password asks
// over HTTP, the check before a change over the socket.
Row phoneCheckCaptchaRow(bool forgotten) {
    const auto send = [](const HeldControlsTest& t) {
        auto* screen = qobject_cast<KRCheckPhoneBaseController*>(t.screen);
        return screen ? screen->sendAuthCode() : nullptr;
    };
    return Row{
        forgotten ? "forgotten password's 发送验证码" : "phone check's 发送验证码",
        forgotten ? 30001 : 1002,
        !forgotten,
        [forgotten](HeldControlsTest& t) {
            if (forgotten) {
                t.stack->presentViewController(new BaseNavController(new KRLoginController), false);
                t.settle();
                ASSERT_TRUE(t.walker.tap(QStringLiteral("忘记密码?")));
                t.settle();
                t.screen = t.shown<KRForgetPassController>();
                ASSERT_TRUE(t.screen);
                ASSERT_TRUE(t.walker.fill(QStringLiteral("输入手机号码"), "13800000000"));
                return;
            }
            auto* check = new KRChangePhoneOldController;
            check->setOldPhoneNumber(QStringLiteral("13800000000"));
            check->setIsModifyPhone(true);
            t.screen = check;
            t.push(check);
        },
        [send](HeldControlsTest& t) { ASSERT_TRUE(t.walker.tapView(send(t))); },
        [send](HeldControlsTest& t) { return !send(t)->userInteractionEnabled(); },
        [send](HeldControlsTest& t) { return captchaButtonReleased(t, send(t)); },
        {},
        0,
        false,
        forgotten,
    };
}

// "确认" of the new password takes no taps while the reset is out: a second reset would carry
// the captcha the first one used, and its refusal would show while the password has changed.
// The reset sets the seeded courier's password again, so the rows after still log in.
Row newPasswordRow() {
    const auto confirm = [](const HeldControlsTest& t) {
        auto* screen = qobject_cast<KRNewPassController*>(t.screen);
        return screen ? screen->confirmButton() : nullptr;
    };
    return Row{
        "new password's 确认",
        30004,
        false,
        [](HeldControlsTest& t) {
            const QString phone = QStringLiteral("13800000000");
            t.stack->presentViewController(new BaseNavController(new KRLoginController), false);
            t.settle();
            ASSERT_TRUE(t.walker.tap(QStringLiteral("忘记密码?")));
            t.settle();
            ASSERT_TRUE(t.walker.fill(QStringLiteral("输入手机号码"), phone));
            auto* check = t.shown<KRForgetPassController>();
            ASSERT_TRUE(check);
            ASSERT_TRUE(t.walker.tapView(check->sendAuthCode()));
            ASSERT_TRUE(waitUntil([check] {
                return !check->sendAuthCode()->title().startsWith(QStringLiteral("发送"));
            })) << t.walker.texts().join(" | ").toStdString();
            const QString captcha =
                t.service->control("GET", QStringLiteral("captchas"))
                    .value(QStringLiteral("captchas"))[phone][QStringLiteral("code")]
                    .toString();
            ASSERT_FALSE(captcha.isEmpty());
            ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入验证码"), captcha));
            ASSERT_TRUE(t.walker.tap(QStringLiteral("下一步")));
            ASSERT_TRUE(waitUntil([&t] { return t.shown<KRNewPassController>() != nullptr; }));
            t.settle();
            t.screen = t.shown<KRNewPassController>();
            ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入密码"), "123456"));
            ASSERT_TRUE(t.walker.fill(QStringLiteral("请确认密码"), "123456"));
        },
        [confirm](HeldControlsTest& t) { ASSERT_TRUE(t.walker.tapView(confirm(t))); },
        [confirm](HeldControlsTest& t) { return !confirm(t)->userInteractionEnabled(); },
        [confirm](HeldControlsTest& t) {
            const ui::Button* button = confirm(t);
            return button && button->userInteractionEnabled() &&
                   button->backgroundColor() == QColor(32, 198, 122);
        },
        {},
        0,
        false,
        true,
    };
}

// The site row of the change forms asks for the sites of the address shown once at a time.
// The form shows nothing while it waits: another tap meanwhile asks nothing, another tap once
// the request has ended asks again.
Row changeFormSiteRow() {
    const auto form = [](const HeldControlsTest& t) {
        return qobject_cast<KRChangeSiteDetailController*>(t.screen);
    };
    const auto tapSiteRow = [form](HeldControlsTest& t) {
        ui::TableView* table = form(t)->tableView();
        ASSERT_TRUE(t.walker.tapView(table->cellForRowAtIndexPath({0, 1})));
    };
    return Row{
        "change form's site row",
        3035,
        true,
        [](HeldControlsTest& t) {
            // Located in Beijing, Chaoyang, where the company has two sites.
            KRCenterCoordinate::setCenterCoordinateWithCoor({39.9219, 116.4431});
            auto* screen = new KRChangeSiteDetailController;
            screen->setPhoneNumber(QStringLiteral("13800000000"));
            t.screen = screen;
            t.push(screen);
            ASSERT_FALSE(screen->shownText(0).isEmpty()) << "no address to list sites for";
        },
        tapSiteRow,
        [tapSiteRow](HeldControlsTest& t) {
            tapSiteRow(t);
            return t.sentOnce(3035);
        },
        {},
        [form, tapSiteRow](HeldControlsTest& t) {
            t.settle(1500);  // the outcome's message goes
            if (KRSelectPickerView* picker = form(t)->selectPickerView()) {
                ASSERT_TRUE(t.walker.tapView(picker->cancelButton()));
                t.settle();
            }
            tapSiteRow(t);
        },
        3035,
    };
}

// The composer's "发送" asks nothing more while a text is out: a second tap raises no
// confirmation, so each text goes once.
Row composerSendRow() {
    const auto send = [](HeldControlsTest& t) {
        ASSERT_TRUE(
            t.walker.tapView(qobject_cast<KRNewerMessageController*>(t.screen)->sendButton()));
        t.settle();
    };
    return Row{
        "composer's 发送",
        3037,
        true,
        [](HeldControlsTest& t) {
            auto* screen = new KRNewerMessageController;
            t.screen = screen;
            t.push(screen);
            ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入收件人手机号"), "13800138000"));
            t.settle();  // the bar has risen with the keyboard
        },
        [send](HeldControlsTest& t) {
            send(t);
            ASSERT_TRUE(t.walker.answerAlert(QStringLiteral("确认")));
        },
        [send](HeldControlsTest& t) {
            send(t);
            if (t.walker.answerAlert(QStringLiteral("取消"))) {
                t.settle();
                return false;  // a confirmation rose
            }
            return t.sentOnce(3037);
        },
        {},
        [send](HeldControlsTest& t) {
            t.settle(1500);  // the outcome's message goes
            ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入收件人手机号"), "15912345678"));
            send(t);
            ASSERT_TRUE(t.walker.answerAlert(QStringLiteral("确认")));
        },
        3037,
    };
}

// The customer editor's "保存" adds nothing more while an addition is out.
Row customerSaveRow() {
    const auto save = [](HeldControlsTest& t) {
        ASSERT_TRUE(t.walker.tap(QStringLiteral("保存")));
    };
    return Row{
        "customer editor's 保存",
        3046,
        true,
        [](HeldControlsTest& t) {
            auto* screen = new KRAddCustomerViewController(KRAddCustomerViewController::kStyleAdd,
                                                           {}, nullptr);
            t.screen = screen;
            t.push(screen);
            ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入姓名"), "王五"));
            ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入联系方式"), "15012345678"));
        },
        save,
        [save](HeldControlsTest& t) {
            save(t);
            return t.sentOnce(3046);
        },
        {},
        [save](HeldControlsTest& t) {
            t.settle(1500);  // the outcome's message goes
            save(t);
        },
        3046,
    };
}

// "绑定" of a new card takes no taps while the binding is out.
Row bindCardRow() {
    const auto form = [](HeldControlsTest& t) {
        return qobject_cast<KRAddBankCardViewController*>(t.screen);
    };
    return Row{
        "add card's 绑定",
        3018,
        true,
        [form](HeldControlsTest& t) {
            auto* screen = new KRAddBankCardViewController;
            t.screen = screen;
            t.push(screen);
            ASSERT_TRUE(t.allAnswered());  // the banks to choose from
            ASSERT_TRUE(t.walker.tapView(screen->textBankNumber()));
            ASSERT_TRUE(t.walker.type("6222020200112349876"));
            ASSERT_TRUE(t.walker.tapView(screen->bankButton()));
            t.settle();
            ASSERT_NE(screen->bankPickerView(), nullptr);
            krtest::turnWheel(t.window.get(), screen->bankPickerView(), 0, 1);
            ASSERT_TRUE(t.walker.tapView(screen->pickerSaveButton()));
            t.settle();
            ASSERT_TRUE(t.walker.tapView(screen->cityButton()));
            t.settle();
            ASSERT_NE(screen->selectPickerView(), nullptr);
            krtest::turnWheel(t.window.get(), screen->selectPickerView()->pickerView(), 0, 1);
            t.settle();
            ASSERT_TRUE(t.walker.tapView(screen->selectPickerView()->saveButton()));
            t.settle();
            ASSERT_TRUE(form(t)->btnSubmit()->userInteractionEnabled()) << "the form is not ready";
        },
        [form](HeldControlsTest& t) { ASSERT_TRUE(t.walker.tapView(form(t)->btnSubmit())); },
        [form](HeldControlsTest& t) { return !form(t)->btnSubmit()->userInteractionEnabled(); },
        [form](HeldControlsTest& t) {
            KRAddBankCardViewController* screen = form(t);
            return screen && screen->btnSubmit()->userInteractionEnabled();
        },
        {},
        0,
    };
}

// The card screen's "删除" deletes nothing more while a deletion is out. A deletion answered
// takes the courier back to the wallet under the screen.
Row deleteCardRow() {
    const auto chooseDelete = [](HeldControlsTest& t) {
        t.walker.tapAt(QPointF(t.window->bounds().width() - 30, 42));
        t.settle();
        ASSERT_TRUE(t.walker.answerAlert(QStringLiteral("删除")));
    };
    return Row{
        "bank card's 删除",
        3016,
        true,
        [](HeldControlsTest& t) {
            t.service->control("POST", "wallet",
                               {{"userId", 1001},
                                {"cards", QJsonArray{QJsonObject{{"cardId", "5"},
                                                                 {"cardNum", "6222020200112345555"},
                                                                 {"cardImg", ""},
                                                                 {"bankName", "工商银行"}}}}});
            t.push(new KRMyWalletViewController);
            auto* screen = new KRMyBankCardViewController;
            t.screen = screen;
            t.push(screen);
            ASSERT_TRUE(t.allAnswered());  // the card shows
            t.settle();
        },
        chooseDelete,
        [chooseDelete](HeldControlsTest& t) {
            chooseDelete(t);
            return t.sentOnce(3016);
        },
        {},
        [chooseDelete](HeldControlsTest& t) {
            t.settle(1500);  // the outcome's message goes
            chooseDelete(t);
        },
        3016,
    };
}

class HeldControlsTableTest : public HeldControlsTest {
protected:
    // Checks the hold while the request is out, brings the request to the outcome, then checks
    // that the control is given back.
    void run(const Row& row, Outcome outcome) {
        this->outcome = outcome;
        begin(row.signedIn);
        const bool connecting = outcome == Outcome::ClosedSocket && row.closesWhileConnecting;
        // The answer, or the refusal, is kept back until the hold has been looked at: a look
        // taken once it is in would find the control given back.
        switch (outcome) {
            case Outcome::Answer:
            case Outcome::LeftAndShownAgain:
                service->fault(row.code, "wait", {{"count", 1}});
                break;
            case Outcome::Refusal:
                service->fault(
                    row.code, "wait",
                    {{"body", QJsonObject{{"code", 202}, {"msg", "操作失败"}}}, {"count", 1}});
                break;
            case Outcome::TimeOut:
            case Outcome::ClosedSocket:
                service->fault(row.code, "no-reply", {{"count", 1}});
                break;
        }
        const int before = sentWithCode(row.code);
        sentBefore = before;
        row.open(*this);
        if (HasFatalFailure()) {
            return;
        }
        if (connecting) {
            // The login's own connection goes to a host that never completes it.
            disconnectSocket();
            ASSERT_TRUE(
                waitUntil([] { return !KRNetInstance::netInstance()->quenda()->connected(); }));
            service->failLookups(0, silent.port());
        }
        const int silentBefore = silent.requests();
        row.tap(*this);
        if (HasFatalFailure()) {
            return;
        }
        if (connecting) {
            ASSERT_TRUE(waitUntil([&] { return silent.requests() > silentBefore; }));
        } else {
            ASSERT_TRUE(waitUntil([&] { return sentWithCode(row.code) > before; }))
                << "the request never went out";
        }
        EXPECT_TRUE(row.held(*this))
            << "not held while the request is out: " << walker.texts().join(" | ").toStdString();
        if (HasFatalFailure()) {
            return;
        }
        switch (outcome) {
            case Outcome::Answer:
            case Outcome::Refusal:
                EXPECT_EQ(releaseAwaited(), 1);
                ASSERT_TRUE(answerHandled(row, before + 1));
                break;
            case Outcome::TimeOut:
                clock->advance(kRequestTimeoutMs + 1);
                break;
            case Outcome::ClosedSocket:
                if (connecting) {
                    KRInterface(nullptr).interfaceWithType(kStop);
                } else {
                    service->drop();
                    ASSERT_TRUE(waitUntil(
                        [] { return !KRNetInstance::netInstance()->quenda()->connected(); }));
                }
                // Whatever the close leaves waiting ends by its own time-out at the latest.
                clock->advance(kRequestTimeoutMs + 1);
                break;
            case Outcome::LeftAndShownAgain: {
                push(new StandIn(QStringLiteral("盖在上面")));
                EXPECT_EQ(releaseAwaited(), 1);
                ASSERT_TRUE(answerHandled(row, before + 1));
                settle();
                shownStack()->popViewController(true);
                break;
            }
        }
        settle();
        if (answered() && !screen) {
            return;  // the screen moved on, as its answer takes it
        }
        if (row.released) {
            EXPECT_TRUE(row.released(*this))
                << "still held: " << walker.texts().join(" | ").toStdString();
            return;
        }
        if (outcome == Outcome::ClosedSocket) {
            // Another try needs the socket back.
            ASSERT_TRUE(connectSocket());
            if (row.signedIn) {
                ASSERT_TRUE(krtest::logInOnSocket(recorder).has_value());
            }
        }
        ASSERT_TRUE(screen) << "the screen went";
        const int tries = sentWithCode(row.retryCode);
        row.retry(*this);
        EXPECT_TRUE(waitUntil([&] { return sentWithCode(row.retryCode) > tries; }))
            << "another tap sent no request carrying " << row.retryCode << ": still held";
        ASSERT_TRUE(allAnswered());
        settle();
    }
};

// Every control held for a request is given back whatever becomes of the request.
TEST_F(HeldControlsTableTest, EveryOutcomeReleasesTheControl) {
    // The grab takes an order the pick-up then confirms, so it comes first; the certification
    // puts the courier under review, so it comes after every row that needs an approved one.
    const Row rows[] = {loginRow(),
                        registrationRow(),
                        cashOutRow(),
                        scanUploadRow(),
                        finishedDetailRow(),
                        grabRow(),
                        pickUpConfirmRow(),
                        remindRow(),
                        rushRow(),
                        scanPermissionRow(),
                        certificationRow(),
                        feedbackRow(),
                        registrationCaptchaRow(),
                        phoneCheckCaptchaRow(/*forgotten=*/true),
                        phoneCheckCaptchaRow(/*forgotten=*/false),
                        newPasswordRow(),
                        changeFormSiteRow(),
                        composerSendRow(),
                        customerSaveRow(),
                        bindCardRow(),
                        deleteCardRow()};
    const Outcome outcomes[] = {Outcome::Answer, Outcome::Refusal, Outcome::TimeOut,
                                Outcome::ClosedSocket, Outcome::LeftAndShownAgain};
    for (const Row& row : rows) {
        for (const Outcome outcome : outcomes) {
            SCOPED_TRACE(std::string(row.name) + ", " + nameOf(outcome));
            run(row, outcome);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

}  // namespace heldcontrols
