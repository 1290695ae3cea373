#include "WebEngine.h"

#include "Console/Console.h"

#include <QCoreApplication>
#include <QSet>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace web {

namespace {

QSet<QString>& appSchemes() {
    static QSet<QString> schemes;
    return schemes;
}

bool started = false;

// The engine lets a page navigate only to schemes that something serves. Web views refuse
// every app-scheme navigation before it loads, so this handler only answers a request that
// slipped past them, with a failure.
class AppSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::UrlInvalid);
    }
};

void setDefault(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name)) {
        qputenv(name, value);
    }
}

}  // namespace

void prepareProcess() {
    setDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
    setDefault("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    // The engine draws through a GL context shared with the application's.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool addAppScheme(const QString& scheme) {
    const QString name = scheme.toLower();
    if (appSchemes().contains(name)) {
        return true;
    }
    if (started) {
        console::log(QStringLiteral("web: scheme %1 comes too late, a web view exists").arg(name));
        return false;
    }
    QWebEngineUrlScheme entry(name.toLatin1());
    entry.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(entry);
    appSchemes().insert(name);
    return true;
}

bool isAppScheme(const QString& scheme) {
    return appSchemes().contains(scheme.toLower());
}

bool engineStarted() {
    return started;
}

void markEngineStarted() {
    if (started) {
        return;
    }
    started = true;
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    for (const QString& scheme : std::as_const(appSchemes())) {
        profile->installUrlSchemeHandler(scheme.toLatin1(), new AppSchemeHandler(profile));
    }
}

}  // namespace web
