#pragma once

#include "WebView/EnginePage.h"

#include <QWebEnginePage>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace web {

// The engine's page in its view, asking its host before every navigation.
class QtEnginePage : public QWebEnginePage, public EnginePage {
public:
    explicit QtEnginePage(EnginePageHost* host);
    ~QtEnginePage() override;

    // Once per process, before the first page: the app schemes and how the engine draws.
    static void startEngine(const QStringList& schemes);

    QWidget* widget() override;
    void load(const QUrl& url) override;
    void trigger(Action action) override;
    bool canGoBack() const override;
    bool canGoForward() const override;
    QUrl url() const override;
    QString title() const override;
    void runScript(const QString& script, std::function<void(const QVariant&)> done) override;
    void setShowsScrollBars(bool shows) override;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void onLoadingChanged(const QWebEngineLoadingInfo& info);

    EnginePageHost* host_;
    QWebEngineView* view_;
};

}  // namespace web
