#pragma once

#include "WebViewDelegate.h"

#include <QString>
#include <QUrl>

namespace web {

// How one stretch of loading stands, as the engine reports it.
struct EngineLoad {
    enum Status { Started, Succeeded, Stopped, Failed };
    enum Domain { NoError, HttpStatus, OtherError };
    Status status = Started;
    QUrl url;
    Domain domain = NoError;
    int errorCode = 0;
    QString errorString;
};

// What an engine page tells the web view that shows it, on the main loop.
class EnginePageHost {
public:
    virtual ~EnginePageHost() = default;
    // Asked before each navigation of the page and its frames; false refuses it. A redirect
    // of the load under way comes with redirect set.
    virtual bool acceptNavigation(const Request& request, bool redirect) = 0;
    virtual void loadingChanged(const EngineLoad& load) = 0;
    virtual void progressChanged(int percent) = 0;
    virtual void titleChanged(const QString& title) = 0;
};

}  // namespace web
