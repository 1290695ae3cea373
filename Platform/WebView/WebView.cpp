/*
 * Turns the engine's raw reports into one clean story per main-page load for the delegate. Each
 * navigation comes in through acceptNavigation, which asks the delegate and then begins,
 * redirects, abandons or refuses a load; loadingChanged later matches the engine's end report to
 * that load and tells of its success or failure. The two meet in loading_, loadingUrl_ and
 * refusedRunning_, and these are set before the delegate is called, because it may call straight
 * back into the view. A load requested while a refused navigation is still winding down is parked
 * in deferredLoad_ until endRefusedRun.
 */
#include "WebView.h"

#include "Clock/Clock.h"
#include "EnginePage.h"
#include "WebEngine.h"

#include <QPointer>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace web {

// Each script callback holds its own reference, so the flag can still be read once the view is
// gone.
struct WebView::Alive {
    bool alive = true;
};

WebView::WebView(QWidget* parent)
    : QWidget(parent), alive_(std::make_shared<Alive>()), page_(makeEnginePage(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (page_) {
        layout->addWidget(page_->widget());
    }
}

// The delegate decides first, so an app-scheme address it refuses is not reported. Both that
// refusal and an app scheme return false to the engine, hence both set refusedRunning_ for the
// main frame. Frames never touch the load state.
bool WebView::acceptNavigation(const Request& request, bool redirect) {
    const bool go = decide(request);
    const bool appScheme = isAppScheme(request.url.scheme());
    if (request.mainFrame && (!go || appScheme)) {
        refusedRunning_ = true;
    }
    if (go && appScheme) {
        if (request.mainFrame) {
            reportAppScheme(request.url);
        }
        return false;
    }
    if (request.mainFrame && redirect && !go) {
        abandonLoad();  // the load it redirects ends here
    } else if (go && request.mainFrame) {
        beginLoad(request.url, redirect);
    }
    return go;
}

void WebView::titleChanged(const QString& title) {
    if (auto* d = delegate_.get()) {
        d->titleChanged(this, title);
    }
}

WebView::~WebView() {
    // Cleared first, so that script results or reports arriving while the page is torn down reach
    // neither their callbacks nor the delegate.
    alive_->alive = false;
    delegate_.reset();
    page_.reset();  // before the widget it shows in goes
}

bool WebView::decide(const Request& request) {
    auto* d = delegate_.get();
    return d ? d->shouldStartLoad(this, request) : true;
}

void WebView::reportAppScheme(const QUrl& url) {
    // Told after the engine's own navigation step has returned, never from inside it.
    QPointer<WebView> self(this);
    // The delegate is looked up on delivery, so one set in the meantime gets the report. It has
    // had no didStartLoad for this address, and loading_ stays as it is.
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

// A redirect only moves loadingUrl_: when A redirects to B, the delegate hears no second start,
// and an end reported for A no longer matches while one for B does.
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
    // Fetched again because didFailLoad may have changed the delegate. The old load's end is told
    // before the new one's start.
    if (auto* again = delegate_.get()) {
        again->didStartLoad(this);
    }
}

void WebView::abandonLoad() {
    if (!loading_) {
        return;
    }
    // With this false and refusedRunning_ set, a loadRequest made from didFailLoad is deferred,
    // and the engine's coming end report releases it instead of being taken for that load's own.
    loading_ = false;
    if (auto* d = delegate_.get()) {
        d->didFailLoad(this, {LoadError::Cancelled, 0, QStringLiteral("redirect refused")});
    }
}

void WebView::loadingChanged(const EngineLoad& load) {
    if (load.status != EngineLoad::Started && refusedRunning_ && !loading_) {
        endRefusedRun();
        return;
    }
    // Only an end for the address now loading counts; a late end of a replaced load is dropped
    // here.
    if (load.status == EngineLoad::Started || !loading_ || load.url != loadingUrl_) {
        return;
    }
    loading_ = false;
    LoadError error{LoadError::Failed, 0, load.errorString};
    // The engine at times ends a load it is still running, without any error, when an
    // aborted navigation went just before; the page is there, so that counts as finished.
    const bool succeeded =
        load.status == EngineLoad::Succeeded ||
        (load.status == EngineLoad::Failed && load.domain == EngineLoad::NoError);
    // A 404 arrives as Failed with domain HttpStatus and errorCode 404, and leaves as code
    // HttpStatus with httpStatus 404. Other failures keep code Failed and httpStatus 0.
    switch (succeeded ? EngineLoad::Succeeded : load.status) {
        case EngineLoad::Succeeded:
            if (auto* d = delegate_.get()) {
                d->didFinishLoad(this);
            }
            return;
        case EngineLoad::Stopped:
            error.code = LoadError::Cancelled;
            break;
        default:
            if (load.domain == EngineLoad::HttpStatus) {
                error.code = LoadError::HttpStatus;
                error.httpStatus = load.errorCode;
            }
            break;
    }
    if (auto* d = delegate_.get()) {
        d->didFailLoad(this, error);
    }
}

void WebView::progressChanged(int percent) {
    if (!loading_) {
        return;
    }
    progress_ = percent / 100.0;
    if (auto* d = delegate_.get()) {
        d->progressChanged(this, progress_);
    }
}

void WebView::loadRequest(const QUrl& url) {
    if (!page_) {
        reportNoEngine();
        return;
    }
    if (refusedRunning_ && !loading_) {
        // There is one slot, so a later request replaces an earlier one still waiting.
        deferredLoad_ = url;
        // Should the engine never stop, the load goes ahead all the same.
        clk::after(kRefusedStopWaitMs, this, [this] { endRefusedRun(); });
        return;
    }
    page_->load(url);
}

void WebView::reportNoEngine() {
    QPointer<WebView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (auto* d = self ? self->delegate_.get() : nullptr) {
                d->didFailLoad(self, {LoadError::Failed, 0,
                                      QStringLiteral("the page engine is not available")});
            }
        },
        Qt::QueuedConnection);
}

// Reached from the engine's stop or from the timer. The exchange empties the slot, so whichever
// comes second finds an invalid url and does not load it again. The flag is cleared before load(),
// whose own navigation may be refused and set it anew.
void WebView::endRefusedRun() {
    refusedRunning_ = false;
    const QUrl url = std::exchange(deferredLoad_, QUrl());
    if (url.isValid() && page_) {
        page_->load(url);
    }
}

void WebView::reload() {
    if (page_) {
        page_->trigger(EnginePage::Action::Reload);
    }
}

// loading_ is left to the engine's Stopped report, which becomes Cancelled.
void WebView::stopLoading() {
    if (page_) {
        page_->trigger(EnginePage::Action::Stop);
    }
}

bool WebView::canGoBack() const {
    return page_ && page_->canGoBack();
}

bool WebView::canGoForward() const {
    return page_ && page_->canGoForward();
}

void WebView::goBack() {
    if (page_) {
        page_->trigger(EnginePage::Action::Back);
    }
}

void WebView::goForward() {
    if (page_) {
        page_->trigger(EnginePage::Action::Forward);
    }
}

QUrl WebView::url() const {
    return page_ ? page_->url() : QUrl();
}

QString WebView::title() const {
    return page_ ? page_->title() : QString();
}

void WebView::evaluateScript(const QString& script, std::function<void(const QVariant&)> done) {
    if (!page_) {
        return;
    }
    // Captures the flag and not the view, so nothing here touches a view that is gone.
    page_->runScript(script, [alive = alive_, done = std::move(done)](const QVariant& value) {
        if (alive->alive && done) {
            done(value);
        }
    });
}

void WebView::setShowsScrollBars(bool shows) {
    if (page_) {
        page_->setShowsScrollBars(shows);
    }
}

}  // namespace web
