#include "WebView.h"

#include "WebEngine.h"

#include <QPointer>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <memory>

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
        const Request request{url, this->url(), navigationType(type), isMainFrame};
        bool go = owner_->decide(request);
        if (go && isAppScheme(url.scheme())) {
            if (isMainFrame) {
                owner_->reportAppScheme(url);
            }
            go = false;
        }
        if (!go && isMainFrame) {
            owner_->refused_.append(url);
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

void WebView::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    const bool started = info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
    if (refused_.contains(info.url())) {
        quiet_ = started;
        if (!started) {
            refused_.removeOne(info.url());
        }
        return;
    }
    auto* d = delegate_.get();
    switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            loading_ = true;
            progress_ = 0;
            if (d) {
                d->didStartLoad(this);
            }
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            loading_ = false;
            if (d) {
                d->didFinishLoad(this);
            }
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            loading_ = false;
            if (d) {
                d->didFailLoad(this, {LoadError::Cancelled, 0, info.errorString()});
            }
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus: {
            loading_ = false;
            LoadError error{LoadError::Failed, 0, info.errorString()};
            if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
                error.code = LoadError::HttpStatus;
                error.httpStatus = info.errorCode();
            }
            if (d) {
                d->didFailLoad(this, error);
            }
            break;
        }
    }
}

void WebView::onProgress(int percent) {
    if (quiet_) {
        return;
    }
    progress_ = percent / 100.0;
    if (auto* d = delegate_.get()) {
        d->progressChanged(this, progress_);
    }
}

void WebView::loadRequest(const QUrl& url) {
    page_->load(url);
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
