#include "WebView.h"

#include "Clock/Clock.h"
#include "WebEngine.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>
#include <utility>

namespace web {

namespace {

NavigationType navigationType(QWebEnginePage::NavigationType type) {
    switch (type) {
        case QWebEnginePage::NavigationTypeLinkClicked:
            return NavigationType::LinkClicked;
        case QWebEnginePage::NavigationTypeFormSubmitted:
            return NavigationType::FormSubmitted;
        case QWebEnginePage::NavigationTypeBackForward:
            return NavigationType::BackForward;
        case QWebEnginePage::NavigationTypeReload:
            return NavigationType::Reload;
        default:
            return NavigationType::Other;
    }
}

}  // namespace

// The engine's page, asking its web view before every navigation.
class Page : public QWebEnginePage {
public:
    Page(WebView* owner) : QWebEnginePage(owner), owner_(owner) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // The page shown is the history's current entry: url() already names a page the owner
        // asked for while its load is pending. During a history step the current entry is the
        // one stepped to, so no page is named then.
        const QUrl shown =
            type == NavigationTypeBackForward ? QUrl() : history()->currentItem().url();
        const Request request{url, shown, navigationType(type), isMainFrame};
        const bool go = owner_->decide(request);
        if (isMainFrame && (!go || isAppScheme(url.scheme()))) {
            owner_->refusedRunning_ = true;
        }
        if (go && isAppScheme(url.scheme())) {
            if (isMainFrame) {
                owner_->reportAppScheme(url);
            }
            return false;
        }
        if (isMainFrame && type == NavigationTypeRedirect && !go) {
            owner_->abandonLoad();  // the load it redirects ends here
        } else if (go && isMainFrame) {
            owner_->beginLoad(url, type == NavigationTypeRedirect);
        }
        return go;
    }

private:
    WebView* owner_;
};

struct WebView::Alive {
    bool alive = true;
};

WebView::WebView(QWidget* parent)
    : QWidget(parent),
      alive_(std::make_shared<Alive>()),
      view_(new QWebEngineView(this)),
      page_(new Page(this)) {
    markEngineStarted();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setPage(page_);
    connect(page_, &QWebEnginePage::loadingChanged, this, &WebView::onLoadingChanged);
    connect(page_, &QWebEnginePage::loadProgress, this, &WebView::onProgress);
    connect(page_, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
        if (auto* d = delegate_.get()) {
            d->titleChanged(this, title);
        }
    });
}

WebView::~WebView() {
    alive_->alive = false;
    delegate_.reset();
    // The view lets go of the page before the page goes.
    delete view_;
    delete page_;
}

bool WebView::decide(const Request& request) {
    auto* d = delegate_.get();
    return d ? d->shouldStartLoad(this, request) : true;
}

void WebView::reportAppScheme(const QUrl& url) {
    // Told after the engine's own navigation step has returned, never from inside it.
    QPointer<WebView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, url] {
            if (!self) {
                return;
            }
            if (auto* d = self->delegate_.get()) {
                d->didFailLoad(self,
                               {LoadError::AppScheme, 0,
                                QStringLiteral("%1 is handled by the app").arg(url.scheme())});
            }
        },
        Qt::QueuedConnection);
}

void WebView::beginLoad(const QUrl& url, bool redirect) {
    const bool superseding = loading_ && !redirect;
    loadingUrl_ = url;
    if (redirect) {
        return;
    }
    loading_ = true;
    progress_ = 0;
    auto* d = delegate_.get();
    if (d && superseding) {
        d->didFailLoad(this, {LoadError::Cancelled, 0, QStringLiteral("replaced by a new load")});
    }
    if (auto* again = delegate_.get()) {
        again->didStartLoad(this);
    }
}

void WebView::abandonLoad() {
    if (!loading_) {
        return;
    }
    loading_ = false;
    if (auto* d = delegate_.get()) {
        d->didFailLoad(this, {LoadError::Cancelled, 0, QStringLiteral("redirect refused")});
    }
}

void WebView::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus && refusedRunning_ && !loading_) {
        endRefusedRun();
        return;
    }
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus || !loading_ ||
        info.url() != loadingUrl_) {
        return;
    }
    loading_ = false;
    LoadError error{LoadError::Failed, 0, info.errorString()};
    // The engine at times ends a load it is still running, without any error, when an
    // aborted navigation went just before; the page is there, so that counts as finished.
    const bool succeeded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
                           (info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
                            info.errorDomain() == QWebEngineLoadingInfo::NoErrorDomain);
    switch (succeeded ? QWebEngineLoadingInfo::LoadSucceededStatus : info.status()) {
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            if (auto* d = delegate_.get()) {
                d->didFinishLoad(this);
            }
            return;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            error.code = LoadError::Cancelled;
            break;
        default:
            if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
                error.code = LoadError::HttpStatus;
                error.httpStatus = info.errorCode();
            }
            break;
    }
    if (auto* d = delegate_.get()) {
        d->didFailLoad(this, error);
    }
}

void WebView::onProgress(int percent) {
    if (!loading_) {
        return;
    }
    progress_ = percent / 100.0;
    if (auto* d = delegate_.get()) {
        d->progressChanged(this, progress_);
    }
}

void WebView::loadRequest(const QUrl& url) {
    if (refusedRunning_ && !loading_) {
        deferredLoad_ = url;
        // Should the engine never stop, the load goes ahead all the same.
        clk::after(kRefusedStopWaitMs, this, [this] { endRefusedRun(); });
        return;
    }
    page_->load(url);
}

void WebView::endRefusedRun() {
    refusedRunning_ = false;
    const QUrl url = std::exchange(deferredLoad_, QUrl());
    if (url.isValid()) {
        page_->load(url);
    }
}

void WebView::reload() {
    page_->triggerAction(QWebEnginePage::Reload);
}

void WebView::stopLoading() {
    page_->triggerAction(QWebEnginePage::Stop);
}

bool WebView::canGoBack() const {
    return page_->history()->canGoBack();
}

bool WebView::canGoForward() const {
    return page_->history()->canGoForward();
}

void WebView::goBack() {
    page_->triggerAction(QWebEnginePage::Back);
}

void WebView::goForward() {
    page_->triggerAction(QWebEnginePage::Forward);
}

QUrl WebView::url() const {
    return page_->url();
}

QString WebView::title() const {
    return page_->title();
}

void WebView::evaluateScript(const QString& script, std::function<void(const QVariant&)> done) {
    page_->runJavaScript(script, [alive = alive_, done = std::move(done)](const QVariant& value) {
        if (alive->alive && done) {
            done(value);
        }
    });
}

void WebView::setShowsScrollBars(bool shows) {
    page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, shows);
}

}  // namespace web
