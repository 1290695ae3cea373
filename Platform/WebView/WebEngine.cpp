#include "WebEngine.h"

#include "Console/Console.h"
#include "Core/SiblingLibrary.h"
#include "EnginePage.h"
#include "Settings/Settings.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSet>
#include <utility>

// Qt Gui's hook for the context its modules share; the page engine reads it from there.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace web {

namespace {

QSet<QString>& schemes() {
    static QSet<QString> all;
    return all;
}

bool started = false;

void setDefault(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name)) {
        qputenv(name, value);
    }
}

// The engine draws through a GL context shared with the application's, and looks for it as
// soon as its library is loaded. Made here, on the first page, instead of with the application:
// a GL context (software here, with its compiler and threads) is the biggest part of what a
// window costs, and most runs of the app never show a page.
void shareGlContext() {
    if (QOpenGLContext::globalShareContext()) {
        return;
    }
    static QOpenGLContext* context = nullptr;
    context = new QOpenGLContext;
    context->create();
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qAddPostRoutine([] {
        qt_gl_set_global_share_context(nullptr);
        delete std::exchange(context, nullptr);
    });
}

}  // namespace

bool sandboxWanted(uint effectiveUid, bool settingAllowsSandbox) {
    // The engine refuses to sandbox a root process and stops instead; everywhere else its
    // pages, from whatever host the service names, stay inside it.
    return effectiveUid != 0 && settingAllowsSandbox;
}

QList<EnvironmentDefault> processEnvironment(uint effectiveUid, bool settingAllowsSandbox) {
    if (sandboxWanted(effectiveUid, settingAllowsSandbox)) {
        return {{"QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu"}};
    }
    return {{"QTWEBENGINE_DISABLE_SANDBOX", "1"},
            {"QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu"}};
}

void prepareProcess() {
    // Only an explicit false turns it off; a missing or unreadable setting keeps it on.
    const bool allowed = settings::value(QStringLiteral("web.sandbox")) != QJsonValue(false);
    for (const EnvironmentDefault& entry : processEnvironment(::geteuid(), allowed)) {
        setDefault(entry.name, entry.value);
    }
}

bool addAppScheme(const QString& scheme) {
    const QString name = scheme.toLower();
    if (schemes().contains(name)) {
        return true;
    }
    if (started) {
        console::log(QStringLiteral("web: scheme %1 comes too late, a web view exists").arg(name));
        return false;
    }
    schemes().insert(name);
    return true;
}

bool isAppScheme(const QString& scheme) {
    return schemes().contains(scheme.toLower());
}

QStringList appSchemes() {
    return schemes().values();
}

bool engineStarted() {
    return started;
}

EnginePage* makeEnginePage(EnginePageHost* host) {
    started = true;
    static const auto make = [] {
        shareGlContext();
        return reinterpret_cast<MakeEnginePage>(
            core::siblingSymbol(QStringLiteral("krwebengine"), "krMakeEnginePage"));
    }();
    return make ? make(host, appSchemes()) : nullptr;
}

}  // namespace web
