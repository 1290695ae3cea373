#pragma once

#include <QString>
#include <QUrl>

namespace web {

class WebView;

enum class NavigationType { LinkClicked, FormSubmitted, BackForward, Reload, Other };

// A request the web view is about to load.
struct Request {
    QUrl url;
    // The page shown when the request was made; empty for the first load and for history
    // steps, when the engine no longer tells which page is shown.
    QUrl pageUrl;
    NavigationType type = NavigationType::Other;
    bool mainFrame = true;
};

struct LoadError {
    enum Code : int {
        Failed = 1,      // the engine could not load it (see description)
        HttpStatus = 2,  // the server answered with an error status (httpStatus)
        Cancelled = 3,   // stopped before it finished
        AppScheme = 4,   // an app scheme's address, which is never loaded
    };
    int code = Failed;
    int httpStatus = 0;
    QString description;
};

// What a web view tells its owner. Every operation is optional.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    // Asked before each request of the main page and its frames, links, scripts, history
    // steps and the owner's own loads alike. A refused request leaves no further trace.
    virtual bool shouldStartLoad(WebView* view, const Request& request) {
        Q_UNUSED(view);
        Q_UNUSED(request);
        return true;
    }
    virtual void didStartLoad(WebView* view) { Q_UNUSED(view); }
    virtual void didFinishLoad(WebView* view) { Q_UNUSED(view); }
    virtual void didFailLoad(WebView* view, const LoadError& error) {
        Q_UNUSED(view);
        Q_UNUSED(error);
    }
    // The engine's estimate for the page being loaded, from 0 to 1.
    virtual void progressChanged(WebView* view, double progress) {
        Q_UNUSED(view);
        Q_UNUSED(progress);
    }
    virtual void titleChanged(WebView* view, const QString& title) {
        Q_UNUSED(view);
        Q_UNUSED(title);
    }
};

}  // namespace web
