/*
 * Drives real web views against a small page server and checks what their delegate hears of each
 * navigation, and in which order. Recorder writes the calls, progress aside, as lines, and the
 * tests compare whole logs, so that a missing, extra or misplaced call shows. The engine answers
 * later through the event loop; load() and evaluate() therefore start something and wait for its
 * end, and a log is cleared before the navigation it is to describe. The sandbox rules are checked
 * apart from this, without a view.
 */
#include "PageServer.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "WebView/WebEngine.h"
#include "WebView/WebView.h"

#include <gtest/gtest.h>
#include <QMap>
#include <memory>

namespace webviewtest {

// App schemes are fixed before the first web view exists.
class AppSchemes : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(web::addAppScheme("share")); }
};
// The initialiser registers the environment before main starts the tests, so its SetUp runs ahead
// of the first of them. GoogleTest owns the object from then on and deletes it; it must not be
// deleted here.
const auto* const appSchemes = ::testing::AddGlobalTestEnvironment(new AppSchemes);

// Shortens an address for the log. An http address becomes its file name, which keeps the server's
// port out of the expected lines; an empty one becomes "-"; any other stays whole, as
// share::a/b.html::c.html does.
QString name(const QUrl& url) {
    if (url.isEmpty()) {
        return "-";
    }
    return url.scheme() == "http" ? url.fileName() : url.toString();
}

// Without a default label the compiler can warn when a new type is missing here; "?" is left for
// values outside the enumeration.
const char* typeName(web::NavigationType type) {
    switch (type) {
        case web::NavigationType::LinkClicked:
            return "link";
        case web::NavigationType::FormSubmitted:
            return "form";
        case web::NavigationType::BackForward:
            return "back-forward";
        case web::NavigationType::Reload:
            return "reload";
        case web::NavigationType::Other:
            return "other";
    }
    return "?";
}

// Writes each call as a line and answers should-start from a list of refused names.
class Recorder : public QObject, public web::WebViewDelegate {
public:
    QStringList log;
    QStringList refused;
    double lastProgress = -1;

    // The line is written before the answer is given, so a refused navigation leaves one too.
    // Refusal goes by the shortened name: page2.html for a page, the full text for a share
    // address.
    bool shouldStartLoad(web::WebView*, const web::Request& r) override {
        log << QStringLiteral("should %1 %2 page=%3%4")
                   .arg(name(r.url), typeName(r.type), name(r.pageUrl),
                        r.mainFrame ? "" : " frame");
        return !refused.contains(name(r.url));
    }
    void didStartLoad(web::WebView*) override { log << "start"; }
    void didFinishLoad(web::WebView*) override { log << "finish"; }
    void didFailLoad(web::WebView*, const web::LoadError& e) override {
        // The status is added only when there is one: a page not found reads "fail 2 404", a
        // connection that failed reads "fail 1".
        log << (e.httpStatus ? QStringLiteral("fail %1 %2").arg(e.code).arg(e.httpStatus)
                             : QStringLiteral("fail %1").arg(e.code));
    }
    void progressChanged(web::WebView*, double progress) override { lastProgress = progress; }

    // The log must hold at least one line, since last() may not be called on an empty list; load()
    // checks that first.
    bool ended() const { return log.endsWith("finish") || log.last().startsWith("fail"); }
};

class WebViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        page("page1.html", "<title>第一页</title><input id='title' value='分享标题'>");
        page("page2.html", "<title>第二页</title>");
        page("end.html", "<title>end</title>");
        freshView();
    }

    // Also replaces a view in use: the old one, with its history and page, is destroyed once the
    // new one is made.
    void freshView() {
        view = std::make_unique<web::WebView>();
        view->resize(320, 480);
        view->setDelegate(&recorder);
    }

    void page(const QString& file, const QByteArray& body) {
        // The charset is stated in the page because the titles and the input value hold Chinese
        // text in UTF-8.
        server.addPage("/" + file, "<!doctype html><meta charset='utf-8'>" + body);
    }
    QUrl url(const QString& file) const { return server.url("/" + file); }

    // Loads and waits for the load to end either way.
    bool load(const QString& file) {
        // A "finish" left from an earlier load would end the wait at once. True means only that an
        // end came, so a load that fails gives true as well.
        recorder.log.clear();
        view->loadRequest(url(file));
        return krtest::waitUntil([&] { return !recorder.log.isEmpty() && recorder.ended(); },
                                 20000);
    }
    // Makes a plain return value of an answer that comes by callback. If none comes in time, the
    // test is marked as failed and the result is an invalid QVariant.
    QVariant evaluate(const QString& script) {
        QVariant result;
        bool done = false;
        view->evaluateScript(script, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(krtest::waitUntil([&] { return done; }, 20000));
        return result;
    }

    // The order matters: members are destroyed from the last to the first, so the view goes while
    // its delegate and the server still exist.
    PageServer server;
    Recorder recorder;
    std::unique_ptr<web::WebView> view;
};

TEST(WebEngineSandbox, StaysOnUnlessRootOrTheSettingTurnsItOff) {
    struct Case {
        uint euid;
        bool settingAllows;
        bool sandboxed;
    };
    const Case cases[] = {
        {1000, true, true},    // a courier's own user
        {1, true, true},       // the lowest user id that is not root
        {0, true, false},      // root: the engine cannot sandbox
        {1000, false, false},  // the deployment turned it off
        {0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euid " << c.euid << ", setting " << c.settingAllows);
        EXPECT_EQ(web::sandboxWanted(c.euid, c.settingAllows), c.sandboxed);
        QMap<QByteArray, QByteArray> env;
        for (const web::EnvironmentDefault& entry :
             web::processEnvironment(c.euid, c.settingAllows)) {
            env.insert(entry.name, entry.value);
        }
        const QByteArray flags = env.value("QTWEBENGINE_CHROMIUM_FLAGS");
        // Split at the spaces, so that a flag counts only as a whole word and not as part of a
        // longer one.
        EXPECT_TRUE(flags.split(' ').contains("--disable-gpu")) << flags.constData();
        // The sandbox is turned off in two places, by a flag and by a variable, and both must
        // follow the same decision: user 0 gets both, user 1 with the setting on gets neither.
        EXPECT_EQ(flags.split(' ').contains("--no-sandbox"), !c.sandboxed) << flags.constData();
        EXPECT_EQ(env.contains("QTWEBENGINE_DISABLE_SANDBOX"), !c.sandboxed);
    }
}

TEST_F(WebViewTest, LoadsAPageAndAnswersScriptReads) {
    ASSERT_TRUE(load("page1.html"));

    // The page is "-" because this view has shown nothing before.
    EXPECT_EQ(recorder.log, (QStringList{"should page1.html other page=-", "start", "finish"}));
    EXPECT_DOUBLE_EQ(recorder.lastProgress, 1.0);
    EXPECT_DOUBLE_EQ(view->progress(), 1.0);
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(view->title(), "第一页");
    EXPECT_EQ(name(view->url()), "page1.html");
    EXPECT_EQ(evaluate("document.getElementById('title').value").toString(), "分享标题");
    // No element has this id, so the script throws on reading value of null. The caller gets an
    // invalid QVariant, which differs from an empty text.
    EXPECT_FALSE(evaluate("document.getElementById('missing').value").isValid());
}

// A refused navigation leaves its should line and nothing more, not even a failure. An allowed
// share link is still not loaded: it ends in "fail 4" without a start, and page1.html stays.
TEST_F(WebViewTest, TheHookDecidesEveryNavigationAndAppSchemesNeverLoad) {
    struct Case {
        const char* target;
        bool refuse;
        QStringList expected;  // after the navigation, before the closing load
        const char* shownAfter;
    };
    const Case cases[] = {
        {"share::a/b.html::c.html",
         false,
         {"should share::a/b.html::c.html link page=page1.html", "fail 4"},
         "page1.html"},
        {"share::a/b.html::c.html",
         true,
         {"should share::a/b.html::c.html link page=page1.html"},
         "page1.html"},
        {"page2.html", true, {"should page2.html link page=page1.html"}, "page1.html"},
        {"page2.html",
         false,
         {"should page2.html link page=page1.html", "start", "finish"},
         "page2.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 refused %2").arg(c.target).arg(c.refuse).toStdString());
        // Each case on a page of its own. After an aborted navigation the engine ends the
        // next load early, before its page has come in, and tells that page's real end only
        // with the next load it runs, whose own end it then never tells: on a shared page
        // the closing load of one case would swallow the end of the next case's first load.
        freshView();
        recorder.refused.clear();
        ASSERT_TRUE(load("page1.html")) << recorder.log.join(" | ").toStdString();
        recorder.log.clear();
        if (c.refuse) {
            recorder.refused << c.target;
        }
        // A share address goes into the link as it is; url() would turn it into a path on the page
        // server.
        const QString target =
            QString(c.target).startsWith("share") ? c.target : url(c.target).toString();
        // A link the page follows by itself, as a tap on it would.
        view->evaluateScript(QStringLiteral("var a = document.createElement('a'); a.href = '%1';"
                                            "document.body.appendChild(a); a.click();")
                                 .arg(target),
                             {});
        // Waits for at least the expected lines; any further ones are left for the full comparison
        // below to catch.
        ASSERT_TRUE(
            krtest::waitUntil([&] { return recorder.log.size() >= c.expected.size(); }, 20000));
        // A load of our own closes the case: whatever the navigation left behind shows up
        // before it, and its request tells which page was shown.
        view->loadRequest(url("end.html"));
        ASSERT_TRUE(krtest::waitUntil(
            [&] {
                // "finish" alone would not do: the lines of the last case already end with it. Its
                // three lines are there before the closing load, so the log has to grow beyond
                // three.
                return recorder.log.endsWith("finish") && recorder.log.size() > c.expected.size();
            },
            20000));
        QStringList expected = c.expected;
        expected << QStringLiteral("should end.html other page=%1").arg(c.shownAfter) << "start"
                 << "finish";
        // For a refused share link the whole log is four lines: its should line and the three of
        // the closing load.
        EXPECT_EQ(recorder.log, expected);
    }
}

TEST_F(WebViewTest, AFailedLoadIsReportedAndHistoryStepsBack) {
    ASSERT_TRUE(load("missing.html"));
    EXPECT_EQ(recorder.log,
              (QStringList{"should missing.html other page=-", "start", "fail 2 404"}));

    // Nothing listens on this port, so the load fails without any HTTP status, unlike the 404
    // above. The next log still names missing.html as the page it came from.
    const QUrl unreachable(
        QStringLiteral("http://127.0.0.1:%1/page.html").arg(krtest::closedPort()));
    recorder.log.clear();
    view->loadRequest(unreachable);
    ASSERT_TRUE(krtest::waitUntil([&] { return recorder.log.size() == 3; }, 20000));
    EXPECT_EQ(recorder.log,
              (QStringList{"should page.html other page=missing.html", "start", "fail 1"}));

    // Two finished loads put page1.html behind page2.html in the history, which gives goBack a
    // known page to reach.
    ASSERT_TRUE(load("page1.html"));
    ASSERT_TRUE(load("page2.html"));
    ASSERT_TRUE(view->canGoBack());
    recorder.log.clear();
    view->goBack();
    ASSERT_TRUE(krtest::waitUntil([&] { return recorder.log.endsWith("finish"); }, 20000));
    // A step in the history is asked about like any load, but its page is "-" although page2.html
    // was shown.
    EXPECT_EQ(recorder.log,
              (QStringList{"should page1.html back-forward page=-", "start", "finish"}));
    EXPECT_EQ(name(view->url()), "page1.html");
    EXPECT_TRUE(view->canGoForward());
}

TEST_F(WebViewTest, AScriptAnswerOutlivingItsViewIsDropped) {
    ASSERT_TRUE(load("page1.html"));
    bool lateAnswer = false;
    view->evaluateScript("1 + 1", [&](const QVariant&) { lateAnswer = true; });
    // The view goes before the event loop has run again, so the answer is still outstanding.
    view.reset();

    // The round trip of a second view gives a late answer the time to come. Without it the last
    // check would hold merely because nothing had been waited for.
    web::WebView other;
    bool otherDone = false;
    other.evaluateScript("2 + 2", [&](const QVariant& v) { otherDone = v.toInt() == 4; });
    ASSERT_TRUE(krtest::waitUntil([&] { return otherDone; }, 20000));
    EXPECT_FALSE(lateAnswer);
}

}  // namespace webviewtest
