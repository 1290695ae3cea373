#include "Base/BaseNavController.h"
#include "Base/KRWebViewController.h"

#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "PageServer.h"
#include "QtPrinters.h"
#include "Settings/Settings.h"
#include "Share/Share.h"
#include "TestSupport.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/ProgressView.h"
#include "UI/Overlays/ActionSheet.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"
#include "WebView/WebEngine.h"
#include "WebView/WebView.h"

#include <gtest/gtest.h>
#include <memory>

namespace webviewcontrollertest {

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
    // Waits until the screen has been asked about the address: it logs every request
    // right after deciding on it.
    bool asked(const console::Capture& log, const QString& address) {
        return krtest::waitUntil([&] { return log.contains(address); }, 20000);
    }
};

TEST_F(WebViewControllerTest, ServicePageShareLinkSharesThePageToTheChosenPlatform) {
    // Every share so far, in order: a share the cancel had started would land before the
    // next one's, so each share's check covers the cases before it too.
    struct Case {
        int index;
        bool shares;
        QList<unsigned> platforms;
    };
    const Case cases[] = {{2, false, {}}, {0, true, {22}}, {1, true, {22, 23}}};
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
        // The page's own title comes back only with a fresh load.
        run("document.title = '分享中'");
        screen->shareSheet()->buttonAtIndex(c.index)->sendActions(ui::ControlEvent::TouchUpInside);
        clock->advance(500);
        if (c.shares) {
            ASSERT_TRUE(krtest::waitUntil(
                [&] { return share::records().size() >= c.platforms.size(); }, 20000));
            clock->runDue();  // the share's outcome
            // A share that went through moves the page on to the after-share address.
            const QUrl done = service.url("/share/done.html");
            EXPECT_TRUE(krtest::waitUntil(
                [&] {
                    return screen->webView()->url() == done && !screen->webView()->isLoading() &&
                           screen->webView()->title() == "邀请";
                },
                20000))
                << screen->webView()->url().toString().toStdString();
        } else {
            EXPECT_EQ(screen->webView()->url(), service.url("/page1.html"));
        }
        QList<unsigned> platforms;
        for (const share::Record& r : share::records()) {
            platforms << r.platform;
        }
        EXPECT_EQ(platforms, c.platforms);
    }
    const share::Content& shared = share::records().last().content;
    EXPECT_EQ(shared.title, "分享标题");
    EXPECT_EQ(shared.text, "分享内容");
    EXPECT_EQ(shared.image.toString(), "http://img/i.png");
    EXPECT_EQ(shared.url, service.url("/share/invite.html?u=7"));
    EXPECT_EQ(screen->shareSuccessedLoadURL(), service.url("/share/done.html").toString());
}

TEST_F(WebViewControllerTest, ForeignPageShareLinkIsRefused) {
    console::Capture log;
    ASSERT_TRUE(open(foreign.url("/page1.html")));
    run("location.href = 'share::invite.html::done.html'");
    ASSERT_TRUE(asked(log, "share::invite.html::done.html"));
    clock->advance(500);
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

    ASSERT_TRUE(krtest::waitUntil([&] { return !screen->webView()->canGoBack(); }, 20000));
    screen->onClickLeftItem();
    clock->advance(400);
    krtest::flushDeletes();
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

// The progress bar leaves the view as the screen goes: the screen, left, takes it along.
TEST_F(WebViewControllerTest, LeavingTakesTheProgressBarAlong) {
    const int views = ui::View::liveCount();
    ASSERT_TRUE(open(service.url("/page1.html")));
    const QPointer<ui::ProgressView> bar = screen->progressView();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isDescendantOf(screen->view()));
    nav->popViewController(true);
    clock->advance(400);
    krtest::flushDeletes();
    ASSERT_TRUE(screen.isNull());
    EXPECT_TRUE(bar.isNull());
    EXPECT_EQ(ui::View::liveCount(), views);
}

TEST_F(WebViewControllerTest, BlankAddressLoadsNothing) {
    console::Capture log;
    screen->URLString = "  ";
    nav->pushViewController(screen, true);
    clock->advance(400);
    // Once the page has answered a script, a load begun with the screen has reached the
    // engine; a load of our own then comes after it, and the screen logs each it is asked about.
    run("1");
    EXPECT_TRUE(screen->webView()->url().isEmpty());
    EXPECT_FALSE(screen->activityIndicator()->isAnimating());
    const QString page = service.url("/page2.html").toString();
    screen->webView()->loadRequest(QUrl(page));
    ASSERT_TRUE(asked(log, page));
    EXPECT_EQ(log.lines(), QStringList{page});
}

// The back, forward and reload bar, which nothing of the app builds: once built it follows the
// page history at each load, and its buttons step through it.
TEST_F(WebViewControllerTest, ToolBarFollowsThePageHistory) {
    ASSERT_TRUE(open(service.url("/page1.html")));
    EXPECT_EQ(screen->toolBar(), nullptr);
    screen->toolBarInitialize();
    ASSERT_NE(screen->toolBar(), nullptr);
    EXPECT_TRUE(screen->toolBar()->isDescendantOf(screen->view()));
    EXPECT_FALSE(screen->backBarButtonItem()->isEnabled());
    EXPECT_FALSE(screen->forwardBarButtonItem()->isEnabled());
    EXPECT_TRUE(screen->refreshBarButtonItem()->isEnabled());

    auto shows = [&](const QString& title) {
        return krtest::waitUntil(
            [&] {
                return !screen->webView()->isLoading() && screen->webView()->title() == title &&
                       screen->backBarButtonItem()->isEnabled() == screen->webView()->canGoBack() &&
                       screen->forwardBarButtonItem()->isEnabled() ==
                           screen->webView()->canGoForward();
            },
            20000);
    };
    screen->webView()->loadRequest(service.url("/page2.html"));
    ASSERT_TRUE(shows("二"));
    EXPECT_TRUE(screen->backBarButtonItem()->isEnabled());
    EXPECT_FALSE(screen->forwardBarButtonItem()->isEnabled());

    screen->backBarButtonItem()->sendActions(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(shows("邀请"));
    EXPECT_FALSE(screen->backBarButtonItem()->isEnabled());
    EXPECT_TRUE(screen->forwardBarButtonItem()->isEnabled());

    screen->forwardBarButtonItem()->sendActions(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(shows("二"));
    EXPECT_TRUE(screen->backBarButtonItem()->isEnabled());
    EXPECT_FALSE(screen->forwardBarButtonItem()->isEnabled());

    // Reload starts a load of the same page.
    run("document.title = '改'");
    screen->refreshBarButtonItem()->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_TRUE(shows("二"));
    EXPECT_EQ(screen->webView()->url(), service.url("/page2.html"));
}

}  // namespace webviewcontrollertest
