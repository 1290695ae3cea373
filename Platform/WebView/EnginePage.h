#pragma once

#include "EnginePageHost.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

namespace web {

// One page of the page engine, shown in its own widget. The engine lives in a library of its
// own (see WebEngine.h); a web view reaches it only through this interface.
class EnginePage {
public:
    enum class Action { Reload, Stop, Back, Forward };

    virtual ~EnginePage() = default;

    // The widget that shows the page, owned by the page until the caller reparents it.
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void trigger(Action action) = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual void runScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
    virtual void setShowsScrollBars(bool shows) = 0;
};

// The entry point of the engine's library: a page that reports to host. The first call starts
// the engine, with the app's own link schemes (appSchemes()) registered: the library takes
// everything it needs from its caller and nothing from the platform library.
using MakeEnginePage = EnginePage* (*)(EnginePageHost* host, const QStringList& appSchemes);

}  // namespace web
