#include "Account/Entry/KRLoginController.h"
#include "App/FenWarloAppDelegate.h"
#include "Application/Application.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/ViewControllerUtils.h"
#include "Base/Views/KRGuideView.h"
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "DevServiceTest.h"
#include "Files/Files.h"
#include "Home/KRHomeController.h"
#include "Location/Source.h"
#include "Network/KRNetInstance.h"
#include "Notifications/NotificationCenter.h"
#include "Push/Push.h"
#include "Reachability/Reachability.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Text/TextField.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>

namespace {

using krtest::waitUntil;

// The app as a courier meets it, against devservice with its seeded accounts. The start
// operation answers the first app delegate of the process only, so this is one story.
class LaunchTest : public krtest::DevServiceTest {
protected:
    void SetUp() override {
        DevServiceTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        files::setDataRoot(krtest::tempDir());
        reach::setStatus(reach::Unknown);
        app::Application::shared().reset();
        push::Service::shared().reset();
        loc::Source::shared().reset();
        loc::Source::shared().setAuthorizationStatus(loc::AuthorizationStatus::AuthorizedAlways);
        // Minutes pass on the manual clock: a connection that outlives them.
        service->setHeartbeat(3600, 25);
        notes::NotificationCenter::defaultCenter().observe(
            QString(), &observer, [this](const notes::Notification& note) { posted << note.name; });
    }
    void TearDown() override {
        KRLocalUserInfoUtils::removeLocalUserInfo();
        delegate.reset();
        krtest::flushDeletes();
        KRNetInstance::netInstance()->quenda()->disconnect();
        loc::Source::shared().reset();
        app::Application::shared().reset();
        files::setDataRoot(QString());
    }
    QJsonArray received(int code) {
        QJsonArray found;
        for (const QJsonValue& m : service->messages()) {
            if (m["body"]["code"].toInt() == code)
                found.append(m["body"]);
        }
        return found;
    }

    clk::ManualClockScope clock;
    console::Capture quiet;
    QObject observer;
    QStringList posted;
    std::unique_ptr<FenWarloAppDelegate> delegate;
};

TEST_F(LaunchTest, FirstLaunchLoginWorkAndBackgroundRoundTrip) {
    // First launch, nobody stored: the window is there when the launch returns, login over
    // home, the guide over both.
    delegate = std::make_unique<FenWarloAppDelegate>();
    delegate->didFinishLaunchingWithOptions({});
    ASSERT_NE(delegate->window(), nullptr);
    auto* home = qobject_cast<BaseNavController*>(delegate->window()->rootViewController());
    ASSERT_NE(home, nullptr);
    EXPECT_NE(qobject_cast<KRHomeController*>(home->topViewController()), nullptr);
    auto* loginStack = qobject_cast<BaseNavController*>(home->presentedViewController());
    ASSERT_NE(loginStack, nullptr);
    auto* login = qobject_cast<KRLoginController*>(loginStack->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_NE(qobject_cast<KRGuideView*>(delegate->window()->subviews().last()), nullptr);
    clock->advance(1000);

    // The seeded courier logs in.
    login->phoneField()->setText("13800000000");
    login->passwordField()->setText("123456");
    login->loginButton()->sendActions(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(waitUntil([&] { return posted.contains(kUserLoggedInNotification); }, 10000));
    clock->advance(1000);
    krtest::flushDeletes();
    EXPECT_EQ(home->presentedViewController(), nullptr) << "login went away";
    EXPECT_EQ(KRLocalUserInfoUtils::getUserId(), QJsonValue(1001));
    EXPECT_EQ(push::Service::shared().alias(), "1001");

    // At work; a trip to the background closes the socket and the return starts again: the
    // auto-login binds the order routes and keeps the window.
    defaults::setValue(kStartWorkEnableKey, 1);
    app::Application& application = app::Application::shared();
    application.setState(app::State::Background);
    EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
    // The return starts from a settled trip: the socket closed, and devservice, which lets a
    // socket go on its own time, holding none, so the one it holds later is the return's.
    ASSERT_TRUE(waitUntil([] { return !KRNetInstance::netInstance()->quenda()->connected(); }));
    ASSERT_TRUE(waitUntil([] { return service->connectionCount() == 0; }))
        << "devservice still holds the socket the background closed";
    ui::Window* window = delegate->window();
    posted.clear();
    application.setState(app::State::Active);
    ASSERT_TRUE(waitUntil([&] { return posted.contains(kUserLoggedInNotification); }, 10000));
    EXPECT_EQ(delegate->window(), window);
    EXPECT_FALSE(delegate->needMonitorHomeController());

    // The routes it bound carry the service's pushes.
    ASSERT_EQ(service->pushRoute("onOrderClosed", {{"orderId", "D9"}}), 1);
    ASSERT_TRUE(
        waitUntil([&] { return delegate->noticeView() && delegate->noticeView()->isShowing(); }));
    EXPECT_EQ(delegate->noticeView()->tag(), 10010);

    // Every 10 s the position goes out as a notify.
    loc::Source::shared().feed({{31.2304, 121.4737}, 5, 0});
    clock->advance(FenWarloAppDelegate::kLocationUploadMs);
    ASSERT_TRUE(waitUntil([&] { return received(3034).size() == 1; }));
    EXPECT_EQ(received(3034)[0].toObject().value("lat").toDouble(), 31.2304);
}

}  // namespace
