#include "Account/Entry/KRLoginController.h"
#include "App/FenWarloAppDelegate.h"
#include "App/LocationTracker.h"
#include "App/VoPush.h"
#include "Application/Application.h"
#include "Audio/SystemSound.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/KRGuideView.h"
#include "ChainTest.h"
#include "Defaults/Defaults.h"
#include "Device/Device.h"
#include "Files/Files.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "Keychain/Keychain.h"
#include "Location/Source.h"
#include "Model/KROrderDetail.h"
#include "MyCenter/SocialShareUtils.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Network/KRRequest.h"
#include "Network/KRStartEntity.h"
#include "Notifications/NotificationCenter.h"
#include "Order/Detail/KRCancelDetailController.h"
#include "Order/Detail/KRFinishedDetailController.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "Push/Push.h"
#include "Share/Share.h"
#include "Store/KRGlobalVariables.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Text/Label.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

using krtest::waitUntil;

// The app delegate against devservice, launched as the system launches it. The start
// operation answers only the first caller of the process, so here that is a bystander, and
// each test hands the delegate the answers it needs the way the facade hands them over (the
// real answers reach the app in tests/App/Launch).
class AppDelegateTest : public krtest::ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        static auto* const bystander = new KRInterface(nullptr);
        KRStartEntity::instanceWithDelegate(bystander);
        app::Application::shared().reset();
        push::Service::shared().reset();
        loc::Source::shared().reset();
        loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::AuthorizedAlways);
        notes::NotificationCenter::defaultCenter().observe(
            QString(), &observer, [this](const notes::Notification& note) {
                posted << note.name;
                if (note.name == kRushOrderNotification) {
                    rushOrders = note.object.value<QList<KROrderDetail>>();
                }
            });
    }
    void TearDown() override {
        delegate.reset();
        krtest::flushDeletes();
        for (const int type : {0x35, 0x58, 0x73, 0x86, 0x87}) {
            KRInterface(nullptr).interfaceWithType(type, {{"on", 0}});
        }
        loc::Source::shared().reset();
        app::Application::shared().reset();
        // The launch started the app's start operation: it ends with the test.
        krtest::stopAsTheAppDoes();
        ChainTest::TearDown();
    }

    FenWarloAppDelegate& launch() {
        // The launch's start sends its own auto-login of a stored courier (its answers go to
        // the bystander): it is accepted, as the answers each test hands over say, so that its
        // reply does not sign the courier out under the test.
        if (!KRLocalUserInfoUtils::getLocalUserKey().isNull()) {
            service->scriptAutoLogin({200});
        }
        delegate = std::make_unique<FenWarloAppDelegate>();
        EXPECT_TRUE(delegate->didFinishLaunchingWithOptions({}));
        return *delegate;
    }
    // A courier at work whose auto-login completes after the launch.
    void launchAtWorkAndAutoLogIn() { launchAndAutoLogIn(true); }
    void launchAndAutoLogIn(bool atWork) {
        logIn("uk-1001");
        setAtWork(atWork);
        launch();
        answerStart({{"autoLogin", 1}});
        KRLocalUserInfoUtils::updateUserAutoLogin(true);
        answerStart({});
    }
    void answerStart(const QJsonObject& result) {
        delegate->interface(delegate->startInterface(), result, KRError());
    }
    // A courier signed in by the launch's auto-login, on a connection that outlives the time
    // the manual clock moves by.
    void launchAutoLoggedInFor(double seconds) {
        service->setHeartbeat(seconds, 25);
        disconnectSocket();
        ASSERT_TRUE(connectSocket());
        logIn("uk-1001");
        launch();
        answerStart({{"autoLogin", 1}});
        KRLocalUserInfoUtils::updateUserAutoLogin(true);
    }
    // The positions devservice received (operation 0x36, a notify), in order.
    QJsonArray positionsReceived() {
        QJsonArray found;
        for (const QJsonValue& m : received("notify")) {
            if (m["body"]["code"].toInt() == 3034) {
                found.append(m["body"]);
            }
        }
        return found;
    }
    void settle(qint64 ms = 1000) {
        clock->advance(ms);
        krtest::flushDeletes();
    }
    static void setAtWork(bool atWork) { defaults::setValue(kStartWorkEnableKey, atWork ? 1 : 0); }
    QList<ui::ViewController*> stack() const {
        auto* nav =
            qobject_cast<ui::NavigationController*>(delegate->window()->rootViewController());
        return nav ? nav->viewControllers() : QList<ui::ViewController*>{};
    }
    ui::ViewController* presented() const {
        auto* root = delegate->window()->rootViewController();
        return root ? root->presentedViewController() : nullptr;
    }
    KRGuideView* guide() const {
        for (ui::View* view : delegate->window()->subviews()) {
            if (auto* found = qobject_cast<KRGuideView*>(view)) {
                return found;
            }
        }
        return nullptr;
    }
    // The alert on screen, once one is.
    ui::AlertView* shownAlert() const {
        ui::AlertView* shown = nullptr;
        const bool found = waitUntil([&] {
            for (ui::AlertView* alert : delegate->findChildren<ui::AlertView*>()) {
                if (alert->isVisible()) {
                    shown = alert;
                }
            }
            return shown != nullptr;
        });
        return found ? shown : nullptr;
    }
    template <class T>
    T* current() const {
        return qobject_cast<T*>(ViewControllerUtils::currentViewController());
    }

    std::unique_ptr<FenWarloAppDelegate> delegate;
    QObject observer;
    QStringList posted;
    QList<KROrderDetail> rushOrders;
};

TEST_F(AppDelegateTest, StartAnswersChooseTheFirstScreen) {
    struct Case {
        const char* name;
        bool storedKey;
        bool atWork;
        bool firstLaunch;
        QJsonValue autoLogin = QJsonValue::Undefined;  // undefined: 1 with a key, else 0
    };
    const Case cases[] = {
        {"no key, first launch", false, false, true},
        {"no key, at work", false, true, false},
        {"stored key, at work", true, true, false},
        {"stored key, off work, first launch", true, false, true},
        // The service's integers come as numbers or as their texts.
        {"stored key, the answer's 1 as text", true, true, false, "1"},
        {"stored key, the answer's 1 with a fraction", true, false, false, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults::remove("everLaunched");
        if (!c.firstLaunch) {
            defaults::setValue("everLaunched", true);
        }
        setAtWork(c.atWork);
        push::Service::shared().setTagsAndAlias({"courier"}, "1001", nullptr, {});
        settle(0);
        ASSERT_EQ(push::Service::shared().alias(), "1001");
        if (c.storedKey) {
            logIn("uk-1001");
        } else {
            KRLocalUserInfoUtils::removeLocalUserInfo();
        }
        launch();
        EXPECT_EQ(delegate->window(), nullptr) << "no window before the start operation answers";
        answerStart({{"autoLogin",
                      c.autoLogin.isUndefined() ? QJsonValue(c.storedKey ? 1 : 0) : c.autoLogin}});
        settle();

        ASSERT_NE(delegate->window(), nullptr);
        EXPECT_TRUE(delegate->window()->isKeyWindow());
        const QList<ui::ViewController*> screens = stack();
        // A start that signs nobody in ends being at work: the login comes over home.
        const bool listShown = c.atWork && c.storedKey;
        ASSERT_EQ(screens.size(), listShown ? 2 : 1);
        auto* home = qobject_cast<KRHomeController*>(screens.first());
        ASSERT_NE(home, nullptr);
        if (listShown) {
            auto* list = qobject_cast<KROrderListController*>(screens.last());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->delegate(), home);
        }
        auto* login = qobject_cast<BaseNavController*>(presented());
        EXPECT_EQ(login != nullptr, !c.storedKey);
        if (login) {
            EXPECT_NE(qobject_cast<KRLoginController*>(login->topViewController()), nullptr);
            EXPECT_EQ(push::Service::shared().alias(), "") << "the login window clears it";
        }
        KRGuideView* shownGuide = guide();
        EXPECT_EQ(shownGuide != nullptr, c.firstLaunch);
        if (shownGuide) {
            EXPECT_EQ(shownGuide->pageCount(), 4);
            EXPECT_EQ(delegate->window()->subviews().last(), shownGuide) << "it covers all";
        }
        EXPECT_EQ(delegate->locationUpdatedTimer().isActive(), c.storedKey);
        EXPECT_TRUE(delegate->needMonitorHomeController());
        EXPECT_EQ(delegate->bindOtherLoginInterface()->type(), 0x73);
        delegate.reset();
        krtest::flushDeletes();
    }
}

TEST_F(AppDelegateTest, LaunchSetsUpTheServicesItUses) {
    launch();
    EXPECT_EQ(push::Service::shared().registration().types, 7);
    EXPECT_EQ(push::Service::shared().registration().channel, "AppStore");
    EXPECT_EQ(app::Application::shared().remoteNotificationTypes(), 3);
    EXPECT_EQ(app::Application::shared().badgeNumber(), 0);
    EXPECT_TRUE(defaults::value("everLaunched").toBool());
    EXPECT_TRUE(defaults::value("firstLaunched").toBool());
    EXPECT_FALSE(KRLocalUserInfoUtils::userIsAutoLogin()) << "logged in only after auto-login";
    EXPECT_EQ(delegate->startInterface()->type(), 0x00);
    // A page shared without a picture of its own goes with the app's icon.
    const qsizetype shared = share::records().size();
    ShareMessageItem page;
    page.title = "标题";
    page.url = "http://127.0.0.1:18080/share/i";
    SocialShareUtils::shareInstance()->shareMessageWithPlatformType(SocialShareUtils::kChatFriend,
                                                                    page);
    ASSERT_EQ(share::records().size(), shared + 1);
    const QVariant picture = share::records().last().content.image;
    ASSERT_EQ(picture.typeId(), QMetaType::QImage);
    krtest::expectAppIcon(picture.value<QImage>());
    share::reset();
    delegate.reset();
    launch();
    EXPECT_FALSE(defaults::value("firstLaunched").toBool()) << "a second launch shows no guide";
}

// Temporary files of writes cut short, beside any store, are gone once the app has started,
// though nothing reads most stores at launch; the stores and every other file stay.
TEST_F(AppDelegateTest, LaunchRemovesWhatInterruptedWritesLeftBesideEveryStore) {
    ASSERT_TRUE(KRGlobalVariables::setLocalScanNumberList({QJsonObject{{"odd", "SF1"}}}));
    const QString documents = files::documentsDirectory();
    const QStringList stores{
        defaults::path(),
        keychain::path(),
        device::vendorIdentifierPath(),
        documents + "/SCAN_PELK_NUMBER_PLIST.plist",
        documents + "/NOTIFICATION_MESSAGE_PLIST.plist",
        documents + "/CALL_VOICE_MOULD_PLIST.plist",
    };
    const QStringList unrelated{documents + "/a.wav", documents + "/a.wav.tmp-a1B2c3",
                                documents + "/notes.txt"};
    QStringList leftovers;
    for (const QString& store : stores) {
        leftovers << store + ".tmp-a1B2c3" << store + ".tmp-ZZZZZZ";
    }
    for (const QString& path : leftovers + unrelated) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("<?xml");
    }
    launch();
    for (const QString& path : leftovers) {
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    }
    for (const QString& path : unrelated) {
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
    const QJsonArray kept{QJsonObject{{"odd", "SF1"}}};
    EXPECT_EQ(KRGlobalVariables::localScanNumberList(), kept);
}

// A courier at work whose auto-login completed: the delegate binds the four order routes and
// turns each push into its pop-up, notification and detail screen.
TEST_F(AppDelegateTest, OrderPushesShowTheirPopUpsAndOpenTheirDetails) {
    struct Case {
        const char* route;
        QJsonObject body;
        const char* notification;  // posted, or empty
        const char* popUpText;     // cancel text, or notice title + "|" + message
        qint64 tag;
        const char* detailClass;
        QString detailId;
    };
    const Case cases[] = {
        {"c.h.b_bind_cancel",
         {{"sAddr", "浙江省/杭州市/西湖区"}, {"sDetail", "文三路1号"}, {"orderId", "C1"}},
         "Complete_Cancel_Order",
         "寄件地址: 杭州市/西湖区文三路1号",
         0,
         "KRCancelDetailController",
         "C1"},
        {"c.h.b_bind_cancel",
         {{"sDetail", "文三路1号"}, {"orderId", "C2"}},
         "Complete_Cancel_Order",
         "寄件地址: 文三路1号",
         0,
         "KRCancelDetailController",
         "C2"},
        {"onOrderClosed",
         {{"orderId", "D1"}},
         "",
         "订单已关闭|您有一笔订单被用户关闭",
         10010,
         "KRFinishedDetailController",
         "D1"},
        {"onOrderAppointed",
         {{"otype", 3}, {"orderId", "E1"}, {"phone", "13900000000"}},
         "",
         "新订单提醒|用户13900000000指定新订单给您",
         10086,
         "KRUnfinishedDetailController",
         "E1"},
        {"onOrderAppointed",
         {{"otype", 1}, {"orderId", " "}, {"phone", "13900000001"}},
         "",
         "追单提醒|用户13900000001追加新订单给您",
         10086,
         "KRUnfinishedDetailController",
         ""},
    };
    launchAtWorkAndAutoLogIn();
    settle();
    EXPECT_FALSE(delegate->needMonitorHomeController());
    EXPECT_TRUE(posted.contains(kUserLoggedInNotification));
    auto* nav = qobject_cast<ui::NavigationController*>(delegate->window()->rootViewController());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        nav->popToViewController(stack().at(1), false);
        settle();
        posted.clear();
        ASSERT_EQ(service->pushRoute(c.route, c.body), 1);
        // What tells this push's pop-up from the one before.
        const QString marker =
            c.body.contains("phone") ? c.body.value("phone").toString() : QStringLiteral("关闭");
        QString shown;
        qint64 tag = 0;
        ui::Button* look = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            if (KRCancelOrderView* cancel = delegate->cancelOrderView();
                cancel && cancel->isShowing() && !delegate->noticeView()) {
                shown = cancel->addressText();
                look = cancel->seeDetailButton();
                return posted.contains(c.notification);
            }
            if (KRNoticeView* notice = delegate->noticeView();
                notice && notice->isShowing() && !delegate->cancelOrderView()) {
                shown = notice->titleText() + "|" + notice->messageText();
                tag = notice->tag();
                look = notice->lookButton();
                return shown.contains(marker);
            }
            return false;
        }));
        EXPECT_EQ(shown, c.popUpText);
        EXPECT_EQ(tag, c.tag);

        look->sendActions(ui::ControlEvent::TouchUpInside);
        settle();
        // Once, whoever holds the route: counted once the push and the tap have had their time.
        EXPECT_EQ(posted.count(QString::fromLatin1(c.notification)), *c.notification != 0 ? 1 : 0)
            << posted.join(",").toStdString();
        ui::ViewController* top = ViewControllerUtils::currentViewController();
        ASSERT_NE(top, nullptr);
        EXPECT_STREQ(top->metaObject()->className(), c.detailClass);
        QString id;
        if (auto* d = qobject_cast<KRCancelDetailController*>(top))
            id = d->orderId();
        if (auto* d = qobject_cast<KRFinishedDetailController*>(top))
            id = d->orderNumber();
        if (auto* d = qobject_cast<KRUnfinishedDetailController*>(top))
            id = d->orderId();
        EXPECT_EQ(id, c.detailId);
    }
}

// An auto-login takes the order routes over from home only for a courier at work: off work, the
// delegate binds none of them and home goes on binding its own at every login.
TEST_F(AppDelegateTest, AnAutoLoginOffWorkLeavesTheOrderRoutesToHome) {
    launchAndAutoLogIn(false);
    settle();
    ASSERT_TRUE(posted.contains(kUserLoggedInNotification));
    EXPECT_TRUE(delegate->needMonitorHomeController());
    EXPECT_EQ(KRNetInstance::netInstance()->quenda()->listenerCount("c.h.b_bind_order"), 0);
    EXPECT_EQ(stack().size(), 1) << "no grab list for a courier off work";
}

TEST_F(AppDelegateTest, NewOrdersOverHomeBringUpTheGrabList) {
    launchAtWorkAndAutoLogIn();
    auto* nav = qobject_cast<ui::NavigationController*>(delegate->window()->rootViewController());
    nav->popToRootViewController(false);
    settle();
    const int sounds = audio::liveSystemSounds();
    ASSERT_EQ(service->pushRoute("c.h.b_bind_order",
                                 {{"orList", QJsonArray{QJsonObject{{"orderId", "A1"}},
                                                        QJsonObject{{"orderId", "A2"}}}}}),
              1);
    ASSERT_TRUE(waitUntil([&] { return posted.contains(kRushOrderNotification); }));
    ASSERT_EQ(stack().size(), 2);
    EXPECT_NE(qobject_cast<KROrderListController*>(stack().last()), nullptr);
    ASSERT_EQ(rushOrders.size(), 2);
    EXPECT_EQ(rushOrders.at(1).orderId, "A2");
    EXPECT_EQ(audio::liveSystemSounds(), sounds + 1) << "the new-order sound";

    // With the grab list on top a push only posts the records.
    posted.clear();
    ASSERT_EQ(service->pushRoute("c.h.b_bind_order", {}), 1);
    ASSERT_TRUE(waitUntil([&] { return posted.contains(kRushOrderNotification); }));
    EXPECT_EQ(stack().size(), 2);
    EXPECT_TRUE(rushOrders.isEmpty());
}

TEST_F(AppDelegateTest, KickOutClearsTheCourierAndPresentsLogin) {
    struct Case {
        const char* name;
        bool byPush;  // a message on "onKick", else an "autoLogin" 2 answer
    };
    for (const Case& c : {Case{"onKick", true}, Case{"autoLogin 2", false}}) {
        SCOPED_TRACE(c.name);
        logIn("uk-1001");
        setAtWork(true);
        for (const char* key : {"Complete_User_Info", "MyCenter_User_Info"}) {
            defaults::setValue(key, QJsonObject{{"a", 1}});
        }
        defaults::setValue("Red_Bubble_Time", "1772414400001");
        launch();
        answerStart({{"autoLogin", 1}});
        settle();
        ASSERT_EQ(stack().size(), 2);
        if (c.byPush) {
            ASSERT_EQ(service->pushRoute("onKick", {}), 1);
        } else {
            answerStart({{"autoLogin", 2}});
        }
        ui::AlertView* alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->tag(), 201);
        EXPECT_EQ(alert->message(), "您的账号在其他设备登陆，如非本人操作请及时修改密码。");
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
        alert->buttonAtIndex(0)->sendActions(ui::ControlEvent::TouchUpInside);
        settle();

        EXPECT_EQ(stack().size(), 1) << "back to the home screen";
        auto* login = qobject_cast<BaseNavController*>(presented());
        ASSERT_NE(login, nullptr);
        EXPECT_NE(qobject_cast<KRLoginController*>(login->topViewController()), nullptr);
        for (const char* key : {"Complete_User_Info", "MyCenter_User_Info", "localUserInfo"}) {
            EXPECT_TRUE(defaults::value(key).isUndefined()) << key;
        }
        // Off work, and a stop owed to the courier's next login.
        EXPECT_EQ(defaults::value("Start_Work_Enable").toInt(), 2);
        // Kept for the same courier's next login.
        EXPECT_EQ(defaults::value("Red_Bubble_Time"), "1772414400001");
        EXPECT_EQ(push::Service::shared().alias(), "");

        // Another kick-out alert dismissed over the login screen changes nothing more.
        answerStart({{"autoLogin", 2}});
        alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        alert->buttonAtIndex(0)->sendActions(ui::ControlEvent::TouchUpInside);
        settle();
        EXPECT_EQ(presented(), login);
        delegate.reset();
        krtest::flushDeletes();
    }
}

// Signed in at work when the socket dropped, the courier's earlier sign-in still stored: the
// reconnection's answer is read as it says. Only the empty one signs the courier in again; the
// others end the session on the window the courier has, with its screens.
TEST_F(AppDelegateTest, ReconnectionAnswersAfterASignInAreReadAsTheySay) {
    struct Case {
        const char* name;
        QJsonObject answer;
        bool announced;  // "User_LoggedIn_Notification"
        bool kickOut;
        bool login;
    };
    const Case cases[] = {
        {"signed in again", {}, true, false, false},
        {"in use elsewhere", {{"autoLogin", 2}}, false, true, false},
        {"refused", {{"autoLogin", 0}}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launchAtWorkAndAutoLogIn();
        settle();
        ASSERT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
        const ui::Window* window = delegate->window();
        posted.clear();
        answerStart(c.answer);
        settle();
        EXPECT_EQ(posted.contains(kUserLoggedInNotification), c.announced);
        bool kickOut = false;
        for (const ui::AlertView* alert : delegate->findChildren<ui::AlertView*>()) {
            kickOut = kickOut || (alert->isVisible() && alert->tag() == 201);
        }
        EXPECT_EQ(kickOut, c.kickOut);
        EXPECT_EQ(current<KRLoginController>() != nullptr, c.login);
        EXPECT_EQ(delegate->window(), window) << "no window built over the courier's screens";
        delegate.reset();
        krtest::flushDeletes();
    }
}

TEST_F(AppDelegateTest, BackgroundAndForegroundReportTheAppState) {
    service->setSigningUserKey("uk-1001");
    logIn("uk-1001");
    launch();
    answerStart({{"autoLogin", 1}});
    KRLocalUserInfoUtils::updateUserAutoLogin(true);
    defaults::setValue(kRemoteNotificationKey, QJsonObject{{"dvFlag", 1}});
    app::Application& application = app::Application::shared();
    application.setBadgeNumber(4);

    application.setState(app::State::Background);
    EXPECT_EQ(application.badgeNumber(), 0);
    EXPECT_TRUE(defaults::value(kRemoteNotificationKey).isUndefined());
    EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
    EXPECT_EQ(delegate->stopInterface()->type(), 0x40);
    EXPECT_TRUE(waitUntil([] { return !KRNetInstance::netInstance()->quenda()->connected(); }))
        << "the stop operation closes the socket";
    EXPECT_EQ(application.backgroundTasks().size(), 2) << "the delegate's and the tracker's";

    // An auto-login under way in the background (on a new connection) reports "status" 2, for
    // the courier, once the auto-login has signed them in: not before, with the default key.
    ASSERT_TRUE(connectSocket());
    const qint64 sentBefore = requestsSent();
    answerStart({{"autoLogin", 1}});
    EXPECT_EQ(requestsSent(), sentBefore) << "sent before the courier was signed in";
    KRLocalUserInfoUtils::updateUserAutoLogin(true);
    KRRequest::signedInOnSocket();
    answerStart({});
    KRRequest::sessionSettled(true);
    ASSERT_TRUE(waitUntil([&] { return receivedWithCode(3070).has_value(); }));
    EXPECT_EQ(receivedWithCode(3070)->value("body")["status"], 2);
    EXPECT_EQ(receivedWithCode(3070)->value("sign").toString(), "user");

    // Back while logged in: only the state report, "status" 1.
    service->reset();
    KRLocalUserInfoUtils::updateUserAutoLogin(true);
    application.setState(app::State::Active);
    ASSERT_TRUE(waitUntil([&] { return receivedWithCode(3070).has_value(); }));
    EXPECT_EQ(receivedWithCode(3070)->value("body")["status"], 1);

    // Back while not logged in: the start operation again. Its answers build no window, but a
    // courier it does not sign in is shown the login screen over the window there is.
    application.setState(app::State::Background);
    ui::Window* window = delegate->window();
    application.setState(app::State::Active);
    EXPECT_EQ(delegate->startInterface()->type(), 0x00);
    answerStart({{"autoLogin", 0}});
    EXPECT_EQ(delegate->window(), window);
    auto* login = qobject_cast<BaseNavController*>(presented());
    ASSERT_NE(login, nullptr);
    EXPECT_NE(qobject_cast<KRLoginController*>(login->topViewController()), nullptr);
    // What the courier left stays for them (the session-end table follows it to their next
    // login); the key the service refused goes, so that no later start signs them in behind
    // the login screen.
    EXPECT_TRUE(KRLocalUserInfoUtils::getLocalUserKey().isNull());
    EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
}

TEST_F(AppDelegateTest, RemoteNotificationsAreParkedAndAnnouncedToALoggedInCourier) {
    launch();
    answerStart({{"autoLogin", 0}});
    const QJsonObject payload{{"aps", QJsonObject{{"badge", 3}}}, {"dvFlag", 2}};
    ASSERT_EQ(service->deliverRemoteNotification(payload), 1);
    EXPECT_EQ(defaults::value(kRemoteNotificationKey).toObject(), payload);
    EXPECT_FALSE(posted.contains(kRemoteNotification)) << "nobody logged in";
    EXPECT_EQ(app::Application::shared().badgeNumber(), 2);
    EXPECT_EQ(push::Service::shared().handledNotifications().size(), 1);

    logIn("uk-1001");
    const QJsonObject next{{"dvFlag", 5}};
    ASSERT_EQ(service->deliverRemoteNotification(next), 1);
    EXPECT_TRUE(posted.contains(kRemoteNotification));
    EXPECT_TRUE(defaults::value(kRemoteNotificationKey).isUndefined())
        << "parked, announced and routed at once by home under the login screen";
    EXPECT_EQ(app::Application::shared().badgeNumber(), 0) << "never below 0";
}

TEST_F(AppDelegateTest, PositionsGoOutEveryTenSecondsAndResumeAfterALaterLogin) {
    // Minutes pass on the manual clock.
    ASSERT_NO_FATAL_FAILURE(launchAutoLoggedInFor(3600));
    loc::Source::shared().feed({{31.2304, 121.4737}, 5, 0});
    clock->advance(9999);
    EXPECT_TRUE(positionsReceived().isEmpty());
    clock->advance(1);
    ASSERT_TRUE(waitUntil([&] { return positionsReceived().size() == 1; }));
    EXPECT_EQ(positionsReceived()[0].toObject()["lat"].toDouble(), 31.2304);
    EXPECT_EQ(positionsReceived()[0].toObject()["type"], 1);

    // Logged out: the next tick stops the timer.
    KRLocalUserInfoUtils::removeLocalUserInfo();
    clock->advance(10000);
    EXPECT_FALSE(delegate->locationUpdatedTimer().isActive());

    // A later login in the same process uploads again.
    logIn("uk-1001");
    notes::NotificationCenter::defaultCenter().post(kUserLoggedInNotification);
    EXPECT_TRUE(delegate->locationUpdatedTimer().isActive());
    // The courier moves; the tracker hears of it once the minute of its cycle is over.
    for (int tick = 0; tick < 6 && positionsReceived().size() < 2; ++tick) {
        loc::Source::shared().feed({{31.2404, 121.4737}, 5, 0});
        clock->advance(10000);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitUntil([&] { return positionsReceived().size() == 2; }));
    EXPECT_EQ(positionsReceived()[1].toObject()["lat"].toDouble(), 31.2404);
}

// After a logout sampling goes on, and the upload waits for the next login: what it then
// tells the service is where the courier is now, never a fix kept from hours before, however
// accurate. true: a fix comes in at the login; false: none comes until after the first tick.
class FirstPositionAfterALogin : public AppDelegateTest,
                                 public ::testing::WithParamInterface<bool> {
protected:
    QList<QJsonObject> positions;  // as the tracker hands them over
};

TEST_P(FirstPositionAfterALogin, IsOneTakenSinceNeverOneKeptFromBefore) {
    const bool fixAtTheLogin = GetParam();
    // Hours pass on the manual clock.
    ASSERT_NO_FATAL_FAILURE(launchAutoLoggedInFor(86400));
    LocationTracker* tracker = delegate->locationTracker();
    QObject::connect(tracker, &LocationTracker::positionSent, tracker,
                     [this](const QJsonObject& sent) { positions << sent; });
    const auto latitudes = [this] {
        QList<double> found;
        for (const QJsonObject& sent : std::as_const(positions)) {
            found << sent.value("lat").toDouble();
        }
        return found;
    };
    loc::Source::shared().feed({{31.2304, 121.4737}, 5, 0});
    clock->advance(FenWarloAppDelegate::kLocationUploadMs);
    ASSERT_EQ(latitudes(), QList<double>{31.2304});

    // The location service hears the courier there every second for a while.
    const auto heard = [this](double latitude, double accuracy, int seconds) {
        for (int i = 0; i < seconds; ++i) {
            loc::Source::shared().feed({{latitude, 121.4737}, accuracy, 0});
            clock->advance(1000);
        }
    };

    // Logged out: the upload stops at its next tick; sampling still runs its minutes, and
    // hears the courier somewhere else, more accurately than ever.
    KRLocalUserInfoUtils::removeLocalUserInfo();
    clock->advance(FenWarloAppDelegate::kLocationUploadMs);
    ASSERT_FALSE(delegate->locationUpdatedTimer().isActive());
    heard(31.3, 1, 60);
    ASSERT_EQ(tracker->myLastLocation.latitude, 31.3) << "heard while logged out";
    clock->advance(2 * 3600 * 1000);

    logIn("uk-1001");
    notes::NotificationCenter::defaultCenter().post(kUserLoggedInNotification);
    QList<double> expected;
    if (fixAtTheLogin) {
        loc::Source::shared().feed({{31.25, 121.4737}, 50, 0});
        clock->advance(FenWarloAppDelegate::kLocationUploadMs);
        expected = {31.2304, 31.25};
        EXPECT_EQ(latitudes(), expected);
    } else {
        clock->advance(FenWarloAppDelegate::kLocationUploadMs);
        EXPECT_EQ(latitudes(), QList<double>{31.2304}) << "nothing recent is known yet";
        heard(31.26, 5, 60);
        expected = {31.2304, 31.26};
        EXPECT_EQ(latitudes(), expected);
    }
    // What the service was told, in the order the socket carried it: a position sent between
    // these would have reached it before the last.
    ASSERT_TRUE(waitUntil([&] { return positionsReceived().size() >= expected.size(); }));
    QList<double> told;
    for (const QJsonValue& position : positionsReceived()) {
        told << position["lat"].toDouble();
    }
    EXPECT_EQ(told, expected);
}

INSTANTIATE_TEST_SUITE_P(AfterHoursLoggedOut, FirstPositionAfterALogin, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AFixComesAtTheLogin" : "NoFixUntilLater";
                         });

// A courier who logs in on the login screen is tracked as one signed in by auto-login: the
// app asks for the location permission, and once it is given the position goes out every
// 10 s and rides along with the courier's requests.
TEST_F(AppDelegateTest, LoginOnTheLoginScreenStartsTrackingThePosition) {
    // Minutes pass on the manual clock: a connection that outlives them.
    service->setHeartbeat(3600, 25);
    disconnectSocket();
    ASSERT_TRUE(connectSocket());
    // Locating not decided yet, no position known; the guide pages seen at an earlier launch.
    loc::Source::shared().reset();
    KRCenterCoordinate::setCenterCoordinateWithCoor({0, 0});
    defaults::setValue("everLaunched", true);
    launch();
    answerStart({{"autoLogin", 0}});
    settle();
    auto* loginStack = qobject_cast<BaseNavController*>(presented());
    ASSERT_NE(loginStack, nullptr);
    auto* login = qobject_cast<KRLoginController*>(loginStack->topViewController());
    ASSERT_NE(login, nullptr);
    loc::Source::shared().feed({{31.2304, 121.4737}, 5, 0});

    login->phoneField()->setText("13800000000");
    login->passwordField()->setText("123456");
    ui::Button* button = login->loginButton();
    krtest::tap(delegate->window(), button->convertRect(button->bounds(), nullptr).center());
    ASSERT_TRUE(waitUntil([&] { return posted.contains(kUserLoggedInNotification); }));
    service->setSigningUserKey(KRLocalUserInfoUtils::getLocalUserKey());
    settle(0);
    EXPECT_EQ(loc::Source::shared().authorizationStatus(),
              loc::AuthorizationStatus::AuthorizedAlways)
        << "the permission was asked for";

    loc::Source::shared().feed({{31.2304, 121.4737}, 5, 0});
    clock->advance(FenWarloAppDelegate::kLocationUploadMs - 1);
    EXPECT_TRUE(positionsReceived().isEmpty());
    clock->advance(1);
    ASSERT_TRUE(waitUntil([&] { return positionsReceived().size() == 1; }));
    EXPECT_EQ(positionsReceived()[0].toObject()["lat"].toDouble(), 31.2304);
    EXPECT_EQ(positionsReceived()[0].toObject()["type"], 1);

    const qsizetype before = requestBodiesWithCode(3033).size();
    KRInterface info(&recorder);
    info.interfaceWithType(0x33);
    ASSERT_TRUE(recorder.waitFor(1));
    const QList<QJsonObject> sent = requestBodiesWithCode(3033);
    ASSERT_EQ(sent.size(), before + 1);
    const QJsonObject body = sent.last();
    EXPECT_EQ(body["lat"].toDouble(), 31.2304);
    EXPECT_EQ(body["lon"].toDouble(), 121.4737);
}

TEST_F(AppDelegateTest, StartErrorsShowTheirTextUnlessTheNetworkIsUnreachable) {
    // An error as the first answer builds no window.
    launch();
    delegate->interface(delegate->startInterface(), std::nullopt, KRError("socket断开", 2002));
    EXPECT_EQ(delegate->window(), nullptr);

    answerStart({{"autoLogin", 0}});
    settle();
    ui::Window* window = delegate->window();
    ASSERT_NE(window, nullptr);
    struct Case {
        KRError error;
        bool shown;
    };
    const Case cases[] = {
        {KRError::notReachable(), false},
        {KRError("socket断开", 2002), true},
        {KRError("http.timeout", 2001), true},
        {KRError("签名错误", 401), true},
        {KRError("", 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.code());
        delegate->interface(delegate->startInterface(), std::nullopt, c.error);
        ui::ProgressHUD* hud = ui::ProgressHUD::HUDForView(window);
        ASSERT_EQ(hud != nullptr, c.shown);
        if (hud) {
            EXPECT_EQ(hud->labelText(), c.error.domain());
            auto* icon = qobject_cast<ui::ImageView*>(hud->customView());
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->image().name().endsWith("error.png"))
                << icon->image().name().toStdString();
        }
        settle(2000);
        EXPECT_EQ(delegate->window(), window) << "an error builds no window";
        EXPECT_EQ(stack().size(), 1);
    }
}

// An "autoLogin" 1 answer tells the service of an app in the background, and the app itself
// when it is active; one arriving while inactive does neither.
TEST_F(AppDelegateTest, AutoLoginAnswerIsAnnouncedByTheStateItArrivesIn) {
    struct Case {
        app::State state;
        bool announced;
        bool reported;  // operation 0x76 with "status" 2
    };
    const Case cases[] = {
        {app::State::Active, true, false},
        {app::State::Inactive, false, false},
        {app::State::Background, false, true},
    };
    logIn("uk-1001");
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        app::Application::shared().setState(c.state);
        posted.clear();
        answerStart({{"autoLogin", 1}});
        EXPECT_EQ(posted.count(kAutoLoginSucessNotification), c.announced ? 1 : 0);
        EXPECT_EQ(delegate->pauseBackgroundInterface()->type() == 0x76, c.reported);
    }
}

// An appointed-order push of a kind other than 1, 2 or 3 shows nothing; it still drops the
// cancellation pop-up, and a notice still on screen goes on opening its own order.
TEST_F(AppDelegateTest, AppointedPushOfAnotherKindShowsNothingAndLeavesTheNoticesOrder) {
    struct Case {
        const char* name;
        QJsonValue otype;
        const char* notice;  // title|message, or empty for none
    };
    const Case cases[] = {
        {"0", 0, ""},          {"4", 4, ""},
        {"-1", -1, ""},        {"missing", QJsonValue(), ""},
        {"a word", "two", ""}, {"2 as text", "2", "新订单提醒|用户13900000002指定新订单给您"},
    };
    launchAtWorkAndAutoLogIn();
    settle();
    int n = 0;
    // Pushes arrive in order: a new-orders push after the one under test marks its handling.
    auto pushThenMark = [&](const QString& route, const QJsonObject& body) {
        posted.clear();
        EXPECT_EQ(service->pushRoute(route, body), 1);
        EXPECT_EQ(service->pushRoute("c.h.b_bind_order", {}), 1);
        return waitUntil([&] { return posted.contains(kRushOrderNotification); });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        ASSERT_TRUE(
            pushThenMark("c.h.b_bind_cancel", {{"sDetail", "文三路1号"}, {"orderId", "C"}}));
        ASSERT_NE(delegate->cancelOrderView(), nullptr);
        QJsonObject body{{"orderId", QStringLiteral("E%1").arg(n)}, {"phone", "13900000002"}};
        if (!c.otype.isUndefined() && !c.otype.isNull()) {
            body["otype"] = c.otype;
        }
        ASSERT_TRUE(pushThenMark("onOrderAppointed", body));
        settle();
        EXPECT_EQ(delegate->cancelOrderView(), nullptr) << "dropped whatever the kind";
        KRNoticeView* notice = delegate->noticeView();
        const QString shown = notice && notice->isShowing()
                                  ? notice->titleText() + "|" + notice->messageText()
                                  : QString();
        EXPECT_EQ(shown, c.notice);
    }

    // A closed-order notice on screen, then a push that raises nothing: the notice opens the
    // order it was raised for, not the later push's.
    ASSERT_TRUE(pushThenMark("onOrderClosed", {{"orderId", "D1"}}));
    ASSERT_TRUE(pushThenMark("onOrderAppointed", {{"otype", 9}, {"orderId", "E9"}}));
    settle();
    KRNoticeView* notice = delegate->noticeView();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->tag(), FenWarloAppDelegate::kClosedNoticeTag);
    notice->lookButton()->sendActions(ui::ControlEvent::TouchUpInside);
    settle();
    auto* detail = current<KRFinishedDetailController>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->orderNumber(), "D1");
}

// Every "autoLogin" 1 answer starts location tracking again; with locating refused the
// courier is asked once to turn it on, not once more per answer.
TEST_F(AppDelegateTest, RefusedLocatingAsksOnceHoweverManyStartAnswersCome) {
    loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::Denied);
    logIn("uk-1001");
    launch();
    const QString title = QStringLiteral("定位服务已关闭");
    auto onScreen = [&](const QString& text) {
        QList<ui::Label*> found;
        for (ui::Label* label : delegate->window()->findChildren<ui::Label*>()) {
            if (label->text() == text && label->isVisible()) {
                found << label;
            }
        }
        return found;
    };
    answerStart({{"autoLogin", 1}});
    // Back from the background with nobody logged in the start operation runs again, and its
    // answers keep the window.
    app::Application::shared().setState(app::State::Background);
    app::Application::shared().setState(app::State::Active);
    ui::Window* window = delegate->window();
    for (int answer = 0; answer < 3; ++answer) {
        answerStart({{"autoLogin", 1}});
    }
    settle();
    ASSERT_EQ(delegate->window(), window);
    EXPECT_EQ(onScreen(title).size(), 1);

    // "好的" closes it; the next answer asks again.
    QList<ui::Button*> okButtons;
    for (ui::Button* button : delegate->window()->findChildren<ui::Button*>()) {
        if (button->title() == "好的" && button->isVisible()) {
            okButtons << button;
        }
    }
    ASSERT_FALSE(okButtons.isEmpty());
    okButtons.first()->sendActions(ui::ControlEvent::TouchUpInside);
    settle();
    EXPECT_TRUE(onScreen(title).isEmpty());
    answerStart({{"autoLogin", 1}});
    settle();
    EXPECT_EQ(onScreen(title).size(), 1);
}

TEST(CurrentViewController, DescendsThroughPresentedStacks) {
    ui::Window window;
    window.makeKeyAndVisible();
    auto* root = new BaseNavController(new KRHomeController);
    window.setRootViewController(root);
    EXPECT_NE(qobject_cast<KRHomeController*>(ViewControllerUtils::currentViewController()),
              nullptr);
    auto* presented = new BaseNavController(new KRHomeController);
    auto* top = new KRLoginController;
    presented->pushViewController(top, false);
    root->topViewController()->presentViewController(presented, false);
    EXPECT_EQ(ViewControllerUtils::currentViewController(), top);
}

}  // namespace
