#pragma once

#include <QWebEngineUrlSchemeHandler>

namespace web {

// The engine lets a page navigate only to schemes that something serves. Web views refuse
// every app-scheme navigation before it loads, so this handler only answers a request that
// slipped past them, with a failure.
class AppSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override;
};

}  // namespace web
