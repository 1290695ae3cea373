#pragma once

#include "Core/WeakDelegate.h"
#include "EnginePageHost.h"
#include "WebViewDelegate.h"

#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

namespace web {

class EnginePage;

// A web page in a widget. Calls come back on the main loop; the delegate is held weakly.
// The first web view of the process opens the page engine (WebEngine.h).
class WebView : public QWidget, private EnginePageHost {
    Q_OBJECT
public:
    static constexpr int kRefusedStopWaitMs = 2000;

    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    void setDelegate(WebViewDelegate* delegate) { delegate_.reset(delegate); }

    // Loads the address (through shouldStartLoad like every other request).
    void loadRequest(const QUrl& url);
    void reload();
    void stopLoading();
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();

    QUrl url() const;
    QString title() const;
    double progress() const { return progress_; }
    bool isLoading() const { return loading_; }

    // Runs the script in the page and hands its value to done (an invalid value when the
    // script gave none or threw). done is dropped when the web view goes first.
    void evaluateScript(const QString& script, std::function<void(const QVariant&)> done);

    void setShowsScrollBars(bool shows);

private:
    bool acceptNavigation(const Request& request, bool redirect) override;
    void loadingChanged(const EngineLoad& load) override;
    void progressChanged(int percent) override;
    void titleChanged(const QString& title) override;
    bool decide(const Request& request);
    void beginLoad(const QUrl& url, bool redirect);
    void endRefusedRun();
    void abandonLoad();
    void reportAppScheme(const QUrl& url);
    void reportNoEngine();

    struct Alive;
    core::WeakDelegate<WebViewDelegate> delegate_;
    std::shared_ptr<Alive> alive_;      // lets script callbacks outlive the view harmlessly
    std::unique_ptr<EnginePage> page_;  // none when the engine could not be opened
    double progress_ = 0;
    // The engine reports one start and one end per stretch of loading, whichever navigations
    // it held, refused ones included. The owner hears of each accepted main-page load instead:
    // its start when it is accepted, its end when the engine ends the load of its address.
    bool loading_ = false;
    QUrl loadingUrl_;
    // A refused navigation still makes the engine start and stop loading. A load of ours
    // begun before that stop gets the stop reported as its own end, and its real end is never
    // told, so our load waits for the stop.
    bool refusedRunning_ = false;
    QUrl deferredLoad_;
};

}  // namespace web
