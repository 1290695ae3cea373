#include "QtEnginePage.h"

#include "AppSchemeHandler.h"

#include <QQuickWindow>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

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

EngineLoad::Status loadStatus(QWebEngineLoadingInfo::LoadStatus status) {
    switch (status) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            return EngineLoad::Started;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            return EngineLoad::Succeeded;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            return EngineLoad::Stopped;
        default:
            return EngineLoad::Failed;
    }
}

}  // namespace

void QtEnginePage::startEngine(const QStringList& schemes) {
    // Pages are drawn in software, as there is no GPU to draw them with: the engine then
    // needs no GL context shared with the application's, and none is made.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    for (const QString& scheme : schemes) {
        QWebEngineUrlScheme entry(scheme.toLatin1());
        entry.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(entry);
    }
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    for (const QString& scheme : schemes) {
        profile->installUrlSchemeHandler(scheme.toLatin1(), new AppSchemeHandler(profile));
    }
}

QtEnginePage::QtEnginePage(EnginePageHost* host) : host_(host), view_(new QWebEngineView) {
    view_->setPage(this);
    connect(this, &QWebEnginePage::loadingChanged, this, &QtEnginePage::onLoadingChanged);
    connect(this, &QWebEnginePage::loadProgress, this,
            [this](int percent) { host_->progressChanged(percent); });
    connect(this, &QWebEnginePage::titleChanged, this,
            [this](const QString& title) { host_->titleChanged(title); });
}

QtEnginePage::~QtEnginePage() {
    // The view lets go of the page before the page goes.
    delete view_;
}

QWidget* QtEnginePage::widget() {
    return view_;
}

bool QtEnginePage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // The page shown is the history's current entry: url() already names a page the owner
    // asked for while its load is pending. During a history step the current entry is the
    // one stepped to, so no page is named then.
    const QUrl shown = type == NavigationTypeBackForward ? QUrl() : history()->currentItem().url();
    return host_->acceptNavigation({url, shown, navigationType(type), isMainFrame},
                                   type == NavigationTypeRedirect);
}

void QtEnginePage::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    EngineLoad load;
    load.status = loadStatus(info.status());
    load.url = info.url();
    load.domain = info.errorDomain() == QWebEngineLoadingInfo::NoErrorDomain ? EngineLoad::NoError
                  : info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                      ? EngineLoad::HttpStatus
                      : EngineLoad::OtherError;
    load.errorCode = info.errorCode();
    load.errorString = info.errorString();
    host_->loadingChanged(load);
}

void QtEnginePage::load(const QUrl& url) {
    QWebEnginePage::load(url);
}

void QtEnginePage::trigger(Action action) {
    switch (action) {
        case Action::Reload:
            return triggerAction(QWebEnginePage::Reload);
        case Action::Stop:
            return triggerAction(QWebEnginePage::Stop);
        case Action::Back:
            return triggerAction(QWebEnginePage::Back);
        case Action::Forward:
            return triggerAction(QWebEnginePage::Forward);
    }
}

bool QtEnginePage::canGoBack() const {
    return history()->canGoBack();
}

bool QtEnginePage::canGoForward() const {
    return history()->canGoForward();
}

QUrl QtEnginePage::url() const {
    return QWebEnginePage::url();
}

QString QtEnginePage::title() const {
    return QWebEnginePage::title();
}

void QtEnginePage::runScript(const QString& script, std::function<void(const QVariant&)> done) {
    runJavaScript(script, std::move(done));
}

void QtEnginePage::setShowsScrollBars(bool shows) {
    settings()->setAttribute(QWebEngineSettings::ShowScrollBars, shows);
}

}  // namespace web

// The library's entry point (WebView/EnginePage.h), looked up by name when it is opened.
extern "C" __attribute__((visibility("default"))) web::EnginePage* krMakeEnginePage(
    web::EnginePageHost* host, const QStringList& appSchemes) {
    static const bool started = (web::QtEnginePage::startEngine(appSchemes), true);
    Q_UNUSED(started);
    return new web::QtEnginePage(host);
}
