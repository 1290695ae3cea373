#pragma once

#include "Base/BaseViewController.h"
#include "MyCenter/SocialShareUtils.h"
#include "UI/Controls/ProgressView.h"
#include "UI/Gestures/GestureRecognizer.h"
#include "UI/Overlays/ActionSheet.h"
#include "WebView/WebViewDelegate.h"

#include <QPointer>

namespace ui {
class ActivityIndicator;
class Button;
}  // namespace ui
namespace web {
class WebView;
}

// One page of the service shown inside the app, with a load spinner and progress bar, back
// through the page's own history, and a share bridge: a service page asks to be shared by
// loading "share::<page path>::<after-share path>" (KRShareLink).
class KRWebViewController : public BaseViewController,
                            public web::WebViewDelegate,
                            public ui::ActionSheetDelegate,
                            public ui::GestureRecognizerDelegate,
                            public SocialShareDelegate {
    Q_OBJECT
public:
    KRWebViewController();
    ~KRWebViewController() override;

    // Set by the opener before the screen is shown.
    QString URLString;
    QString navTitle;
    void setURLString(const QString& address) { URLString = address; }
    void setNavTitle(const QString& title) { navTitle = title; }
    // Whether an address the service sends (an activity's page) is opened here: a page of the
    // web, read as the page itself is loaded, so blanks or brackets written into it are taken
    // as written. An address of another scheme (a script, a file, another app) is not followed.
    static bool opensAddress(const QString& address);

    web::WebView* webView() const { return webView_; }
    // What stands between the page and the screen and estimates the load's progress: the
    // page engine's view does both itself, so it is the web view.
    web::WebView* progressProxy() const { return webView_; }
    ui::View* webHost() const { return webHost_; }
    ui::ActivityIndicator* activityIndicator() const { return activityIndicator_; }
    ui::ProgressView* progressView() const { return progressView_; }
    ui::ActionSheet* shareSheet() const { return shareSheet_; }
    QString needShareURL() const { return needShareURL_; }
    QString shareSuccessedLoadURL() const { return shareSuccessedLoadURL_; }

    void shareVorlisha();

    // A back, forward and reload bar along the bottom of the screen, over the page. Nothing
    // builds it, so the screen shows none; once built, each page event updates it.
    ui::View* toolBar() const { return toolBar_; }
    ui::Button* backBarButtonItem() const { return backBarButtonItem_; }
    ui::Button* forwardBarButtonItem() const { return forwardBarButtonItem_; }
    ui::Button* refreshBarButtonItem() const { return refreshBarButtonItem_; }
    void toolBarInitialize();
    // Back and forward take a tap only while the page history has a step that way.
    void updateToolbarItems();

    // Web view.
    bool shouldStartLoad(web::WebView* view, const web::Request& request) override;
    void didStartLoad(web::WebView* view) override;
    void didFinishLoad(web::WebView* view) override;
    void didFailLoad(web::WebView* view, const web::LoadError& error) override;
    void progressChanged(web::WebView* view, double progress) override;
    // Share sheet.
    void actionSheetDidDismissWithButtonIndex(ui::ActionSheet* sheet, int index) override;
    // Edge swipe beside the page's own touch handling.
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer* recognizer,
                                                        ui::GestureRecognizer* other) override;
    // After a share the page goes on to the address its share link named, if it named one.
    void shareMessageSucceed() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void onClickLeftItem() override;
    void onClickSecondLeftItem() override;

private:
    void webViewInitialize();

    web::WebView* webView_ = nullptr;
    ui::View* webHost_ = nullptr;
    ui::ActivityIndicator* activityIndicator_ = nullptr;
    QPointer<ui::ProgressView> progressView_;
    QPointer<ui::ActionSheet> shareSheet_;
    ui::View* toolBar_ = nullptr;
    ui::Button* backBarButtonItem_ = nullptr;
    ui::Button* forwardBarButtonItem_ = nullptr;
    ui::Button* refreshBarButtonItem_ = nullptr;
    QString needShareURL_;
    QString shareSuccessedLoadURL_;
};
