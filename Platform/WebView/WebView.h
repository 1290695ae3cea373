#pragma once

#include "Core/WeakDelegate.h"
#include "WebViewDelegate.h"

#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace web {

class Page;

// A web page in a widget. Calls come back on the main loop; the delegate is held weakly.
class WebView : public QWidget {
    Q_OBJECT
public:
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
    friend class Page;
    bool decide(const Request& request);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void onProgress(int percent);
    void reportAppScheme(const QUrl& url);

    struct Alive;
    core::WeakDelegate<WebViewDelegate> delegate_;
    std::shared_ptr<Alive> alive_;  // lets script callbacks outlive the view harmlessly
    QWebEngineView* view_;
    Page* page_;
    double progress_ = 0;
    bool loading_ = false;
    bool quiet_ = false;  // a refused load is running its course
    // Addresses whose load the engine starts and stops again after we refused them; their
    // start and stop are not the owner's business.
    QList<QUrl> refused_;
};

}  // namespace web
