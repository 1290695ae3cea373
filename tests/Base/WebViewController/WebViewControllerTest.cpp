#include "Base/BaseNavController.h"
#include "Base/KRWebViewController.h"

#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "PageServer.h"
#include "Settings/Settings.h"
#include "Share/Share.h"
#include "TestSupport.h"
#include "UI/ActionSheet.h"
#include "UI/ActivityIndicator.h"
#include "UI/Button.h"
#include "UI/Window.h"
#include "UiSupport.h"
#include "WebView/WebEngine.h"
#include "WebView/WebView.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class AppSchemes : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(web::addAppScheme("share")); }
};
const auto* const appSchemes = ::testing::AddGlobalTestEnvironment(new AppSchemes);

const QByteArray kPage =
    "<!doctype html><meta charset='utf-8'><title>邀请</title>"
    "<input id='title' value='分享标题'><input id='message' value='分享内容'>"
    "<input id='image' value='http://img/i.png'>";

// The screen with its bar's hooks and buttons open to the test.
class Screen : public KRWebViewController {
public:
    using KRWebViewController::navSecondLeftBarBtn;
    using KRWebViewController::onClickLeftItem;
    using KRWebViewController::onClickSecondLeftItem;
};

// A screen pushed over a root, on a settings file whose service hosts are the page
// server's, so its pages count as the service's own.
class WebViewControllerTest : public ::testing::Test {
protected:
    clk::ManualClockScope clock;
    PageServer service;
    PageServer foreign;
    std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>();
    BaseNavController* nav = nullptr;
    QPointer<Screen> screen = new Screen;
    QByteArray previousSettings = qgetenv("KR_SETTINGS");

    void SetUp() override {
        for (PageServer* server : {&service, &foreign}) {
            server->addPage("/page1.html", kPage);
            server->addPage("/page2.html", "<!doctype html><title>二</title>");
            server->addPage("/page1.html?userKey=secret-key&userId=7", kPage);
            server->addPage("/share/done.html", kPage);
        }
        ASSERT_TRUE(krtest::useSettings(
            krtest::tempDir() + "/settings.json",
            krtest::withServiceBase(settings::all(), service.url("/").toString())));

        share::reset();
        share::registerApp(settings::text("sdk.shareAppKey"), {1, 997});
        share::configurePlatform(997, {{"appId", settings::text("sdk.chatAppId")},
                                       {"appSecret", settings::text("sdk.chatAppSecret")}});
        window->makeKeyAndVisible();
        nav = new BaseNavController(new BaseViewController);
        window->setRootViewController(nav);
    }
    void TearDown() override {
        window.reset();
        krtest::flushDeletes();
        share::reset();
        if (previousSettings.isEmpty()) {
            qunsetenv("KR_SETTINGS");
        } else {
            qputenv("KR_SETTINGS", previousSettings);
        }
        settings::reload();
    }
    // Pushes the screen and waits for its first load to end.
    bool open(const QUrl& url) {
        screen->URLString = url.toString();
        screen->navTitle = "邀请好友";
        nav->pushViewController(screen, true);
        clock->advance(400);
        return krtest::waitUntil(
            [&] { return !screen->webView()->isLoading() && screen->webView()->title() == "邀请"; },
            20000);
    }
    void run(const QString& script) {
        bool done = false;
        screen->webView()->evaluateScript(script, [&](const QVariant&) { done = true; });
        ASSERT_TRUE(krtest::waitUntil([&] { return done; }, 20000));
    }
    // Lets the page's request reach the screen.
    void settle() {
        krtest::waitUntil([] { return false; }, 300);
        clock->advance(300);
    }
};

TEST_F(WebViewControllerTest, ServicePageShareLinkSharesThePageToTheChosenPlatform) {
    struct Case {
        int index;
        QList<unsigned> platforms;
    };
    const Case cases[] = {{2, {}}, {0, {22}}, {1, {22, 23}}};
    ASSERT_TRUE(open(service.url("/page1.html")));
    EXPECT_FALSE(screen->activityIndicator()->isAnimating());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        run("location.href = 'share::invite.html?u=7::done.html'");
        ASSERT_TRUE(krtest::waitUntil(
            [&] { return screen->shareSheet() && screen->shareSheet()->isVisible(); }, 20000));
        EXPECT_EQ(screen->shareSheet()->buttonTitleAtIndex(0), "聊天好友");
        EXPECT_EQ(screen->shareSheet()->buttonTitleAtIndex(1), "聊天朋友圈");
        EXPECT_EQ(screen->shareSheet()->buttonTitleAtIndex(2), "取消");
        screen->shareSheet()->buttonAtIndex(c.index)->sendActions(ui::ControlEvent::TouchUpInside);
        clock->advance(500);
        krtest::waitUntil([&] { return share::records().size() == c.platforms.size(); }, 5000);
        settle();
        QList<unsigned> platforms;
        for (const share::Record& r : share::records()) {
            platforms << r.platform;
        }
        EXPECT_EQ(platforms, c.platforms);
        // A share that went through moves the page on to the after-share address.
        const QUrl expected =
            service.url(c.platforms.isEmpty() ? "/page1.html" : "/share/done.html");
        EXPECT_TRUE(krtest::waitUntil(
            [&] { return screen->webView()->url() == expected && !screen->webView()->isLoading(); },
            20000))
            << screen->webView()->url().toString().toStdString();
    }
    const share::Content& shared = share::records().last().content;
    EXPECT_EQ(shared.title, "分享标题");
    EXPECT_EQ(shared.text, "分享内容");
    EXPECT_EQ(shared.image.toString(), "http://img/i.png");
    EXPECT_EQ(shared.url, service.url("/share/invite.html?u=7"));
    EXPECT_EQ(screen->shareSuccessedLoadURL(), service.url("/share/done.html").toString());
}

TEST_F(WebViewControllerTest, ForeignPageShareLinkIsRefused) {
    ASSERT_TRUE(open(foreign.url("/page1.html")));
    run("location.href = 'share::invite.html::done.html'");
    settle();
    EXPECT_EQ(screen->shareSheet(), nullptr);
    EXPECT_TRUE(screen->needShareURL().isEmpty());
    EXPECT_TRUE(screen->shareSuccessedLoadURL().isEmpty());
}

TEST_F(WebViewControllerTest, BackStepsThroughThePageHistoryThenLeaves) {
    console::Capture log;
    ASSERT_TRUE(open(service.url("/page1.html?userKey=secret-key&userId=7")));
    EXPECT_TRUE(screen->navSecondLeftBarBtn->hidden());
    screen->webView()->loadRequest(service.url("/page2.html"));
    ASSERT_TRUE(krtest::waitUntil(
        [&] { return screen->webView()->title() == "二" && !screen->webView()->isLoading(); },
        20000));
    ASSERT_EQ(nav->viewControllers().size(), 2);

    screen->onClickLeftItem();
    ASSERT_TRUE(krtest::waitUntil([&] { return screen->webView()->title() == "邀请"; }, 20000));
    EXPECT_FALSE(screen->navSecondLeftBarBtn->hidden());
    EXPECT_EQ(nav->viewControllers().size(), 2);

    // The address carrying the user key reached the log masked.
    EXPECT_TRUE(log.contains("userId=7"));
    EXPECT_FALSE(log.contains("secret-key"));

    krtest::waitUntil([&] { return !screen->webView()->canGoBack(); }, 5000);
    screen->onClickLeftItem();
    clock->advance(400);
    krtest::flushDeletes();
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_F(WebViewControllerTest, BlankAddressLoadsNothing) {
    screen->URLString = "  ";
    nav->pushViewController(screen, true);
    clock->advance(400);
    settle();
    EXPECT_TRUE(screen->webView()->url().isEmpty());
    EXPECT_FALSE(screen->activityIndicator()->isAnimating());
}

}  // namespace
