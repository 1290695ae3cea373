/*
 * Shows one web page under the navigation bar and lets that page ask to be shared. viewDidLoad()
 * builds the page, progress bar and spinner, and the web view then reports each load through the
 * delegate methods. shouldStartLoad() picks share links out of the requests and keeps their two
 * addresses in needShareURL_ and shareSuccessedLoadURL_. The first is read when the courier picks
 * an entry of the share sheet, the second once the share has succeeded. The left button walks back
 * through the page's history before it leaves the screen.
 */
#include "Base/KRWebViewController.h"

#include "Base/CustomStringUtils.h"
#include "Base/KRShareLink.h"
#include "Console/Console.h"
#include "Fonts/Fonts.h"
#include "Http/Download.h"
#include "Settings/Settings.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controls/ActivityIndicator.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/ProgressView.h"
#include "UI/Gestures/ScreenEdgePanGestureRecognizer.h"
#include "UI/Views/Image.h"
#include "WebView/WebView.h"

namespace krwebview {

// Positions of the two titles in the list shareVorlisha() gives the sheet.
// actionSheetDidDismissWithButtonIndex() compares against them, so list and constants must change
// together.
constexpr int kFriendIndex = 0;
constexpr int kTimelineIndex = 1;
constexpr qreal kToolBarHeight = 44;

}  // namespace krwebview

KRWebViewController::KRWebViewController() = default;

KRWebViewController::~KRWebViewController() {
    // A QPointer reads null once its sheet is gone, and deleting null does nothing.
    delete shareSheet_;
    // The bar leaves the view whenever the screen is covered or left; off the view it is ours.
    if (progressView_ && !progressView_->superview()) {
        delete progressView_.data();
    }
}

void KRWebViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    adaptNavBarWithBgTag(2, CustomStringUtils::isBlankString(navTitle) ? QString() : navTitle, {});
    const ui::Image back = ui::Image::named("home_back");
    adaptLeftItemWithNormalImage(back, back);
    const ui::Image close = ui::Image::named("home_close_green");
    updateNavLeftSecondBarBtnWithNormalImage(close, close);
    // The close button stays hidden until onClickLeftItem() has gone back a page: before that, the
    // back button alone leaves the screen.
    updateNavLeftSecondBarBtnShow(false);
    webViewInitialize();

    activityIndicator_ = new ui::ActivityIndicator(ui::ActivityIndicator::Style::Gray);
    activityIndicator_->setFrame(QRectF(0, 0, 32, 32));
    activityIndicator_->setCenter(QPointF(ui::Screen::width() / 2, 240));
    view()->addSubview(activityIndicator_);

    // The page keeps the edge swipe back, beside its own touches; the pan-back that drags
    // the whole screen stays off, as the base screen left it.
    if (ui::ScreenEdgePanGestureRecognizer* edge = edgeSwipeGesture()) {
        edge->setDelegate(this);
        edge->setEnabled(true);
    }
}

// The text is parsed by QUrl just as webViewInitialize() parses URLString, so the check sees the
// same address that would be loaded.
bool KRWebViewController::opensAddress(const QString& address) {
    return http::Download::isFetchable(QUrl(address));
}

void KRWebViewController::webViewInitialize() {
    const QRectF screen = ui::Screen::bounds();
    // The page is a widget of the page engine, not one of our views: a host view gives it
    // its place in the screen.
    webHost_ =
        new ui::View(QRectF(0, kNavBarHeight, screen.width(), screen.height() - kNavBarHeight));
    view()->addSubview(webHost_);
    webView_ = new web::WebView(webHost_);
    webView_->setGeometry(0, 0, int(webHost_->frame().width()), int(webHost_->frame().height()));
    webView_->setShowsScrollBars(false);
    // The delegate is set before the first loadRequest() below, so that the opening page also
    // passes through shouldStartLoad() and reports its progress.
    webView_->setDelegate(this);
    webView_->show();

    // Built here but not yet put into the view: viewWillAppear() adds it and viewWillDisappear()
    // takes it out. It has to exist before the load starts, because progressChanged() uses it
    // without a check.
    progressView_ = new ui::ProgressView(QRectF(0, kNavBarHeight, screen.width(), 2));
    progressView_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
    // With a blank address nothing is loaded, and the screen comes up with an empty web view.
    if (!CustomStringUtils::isBlankString(URLString)) {
        webView_->loadRequest(QUrl(URLString));
    }
}

void KRWebViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    view()->addSubview(progressView_);
}

void KRWebViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    progressView_->removeFromSuperview();
}

// After pages A, B and C, two taps lead back to A and the third pops the screen. The close button
// appears with the first step back and is not hidden again here.
void KRWebViewController::onClickLeftItem() {
    if (webView_ && webView_->canGoBack()) {
        webView_->goBack();
        updateNavLeftSecondBarBtnShow(true);
    } else if (ui::NavigationController* nav = navigationController()) {
        nav->popViewController(true);
    }
}

// The base class is named outright because this class's own onClickLeftItem() would go back one
// page instead.
void KRWebViewController::onClickSecondLeftItem() {
    // Close: leave the screen whatever the page's own history holds.
    BaseViewController::onClickLeftItem();
}

// A request from a foreign page parses to a link with all flags false, so it neither opens the
// sheet nor changes the stored addresses. A service page's request without "::" also leaves the
// addresses of an earlier link in place. The sheet may go up before the addresses are stored,
// since shareVorlisha() reads neither of them. The load goes ahead in each case.
bool KRWebViewController::shouldStartLoad(web::WebView* view, const web::Request& request) {
    Q_UNUSED(view);
    const KRShareLink link = KRShareLink::parse(request.url, request.pageUrl);
    if (link.opensSheet) {
        shareVorlisha();
    }
    if (link.hasShareURL) {
        needShareURL_ = link.shareURL;
    }
    if (link.hasAfterShareURL) {
        shareSuccessedLoadURL_ = link.afterShareURL;
    }
    console::log(KRShareLink::loggable(request.url));
    return true;
}

void KRWebViewController::didStartLoad(web::WebView* view) {
    Q_UNUSED(view);
    activityIndicator_->startAnimating();
    updateToolbarItems();
}

void KRWebViewController::didFinishLoad(web::WebView* view) {
    Q_UNUSED(view);
    activityIndicator_->stopAnimating();
    updateToolbarItems();
}

// The error is not shown: a failed load only stops the spinner and refreshes the bar's buttons.
void KRWebViewController::didFailLoad(web::WebView* view, const web::LoadError& error) {
    Q_UNUSED(view);
    Q_UNUSED(error);
    activityIndicator_->stopAnimating();
    updateToolbarItems();
}

// A second call does nothing, and neither does one made before the view is loaded, as the bar
// needs a view to sit in.
void KRWebViewController::toolBarInitialize() {
    if (toolBar_ || !isViewLoaded()) {
        return;
    }
    const QRectF screen = ui::Screen::bounds();
    toolBar_ = new ui::View(QRectF(0, screen.height() - krwebview::kToolBarHeight, screen.width(),
                                   krwebview::kToolBarHeight));
    toolBar_->setBackgroundColor(QColor(253, 253, 253));
    toolBar_->setBorder(0.5, QColor(233, 233, 233));
    const qreal third = screen.width() / 3;
    // Each button takes a third of the width: on a screen 375 wide they start at 0, 125 and 250.
    // The web view's method is passed as a member pointer and called on webView_ at the time of
    // the tap.
    auto item = [this, third](int index, const QString& title, void (web::WebView::*step)()) {
        auto* button = new ui::Button(QRectF(index * third, 0, third, krwebview::kToolBarHeight));
        button->setTitle(title);
        button->setTitleFont(fonts::systemFont(15));
        button->setTitleColor(QColor(32, 198, 122));
        button->setTitleColor(QColor(188, 188, 188), ui::StateDisabled);
        button->addAction(ui::ControlEvent::TouchUpInside, this, [this, step] {
            if (webView_) {
                (webView_->*step)();
            }
        });
        toolBar_->addSubview(button);
        return button;
    };
    backBarButtonItem_ = item(0, QStringLiteral("后退"), &web::WebView::goBack);
    forwardBarButtonItem_ = item(1, QStringLiteral("前进"), &web::WebView::goForward);
    refreshBarButtonItem_ = item(2, QStringLiteral("刷新"), &web::WebView::reload);
    view()->addSubview(toolBar_);
    updateToolbarItems();
}

// Returns at once while no bar is built, so the load callbacks can call it regardless. Reload is
// left enabled whatever the history holds.
void KRWebViewController::updateToolbarItems() {
    if (!toolBar_ || !webView_) {
        return;
    }
    backBarButtonItem_->setEnabled(webView_->canGoBack());
    forwardBarButtonItem_->setEnabled(webView_->canGoForward());
}

void KRWebViewController::progressChanged(web::WebView* view, double progress) {
    Q_UNUSED(view);
    progressView_->setProgress(float(progress), true);
}

// Consulted for the edge swipe, whose delegate viewDidLoad() sets to this screen. Answering true
// for any pair lets the swipe run beside the page's recognizers.
bool KRWebViewController::gestureRecognizerShouldRecognizeSimultaneously(
    ui::GestureRecognizer* recognizer, ui::GestureRecognizer* other) {
    Q_UNUSED(recognizer);
    Q_UNUSED(other);
    return true;
}

// A share whose link named no address to go on to leaves the page where it is.
void KRWebViewController::shareMessageSucceed() {
    if (webView_ && !CustomStringUtils::isBlankString(shareSuccessedLoadURL_)) {
        webView_->loadRequest(QUrl(shareSuccessedLoadURL_));
    }
}

void KRWebViewController::shareVorlisha() {
    const QString chatApp = settings::text(QStringLiteral("sdk.chatAppName"));
    // Only one sheet is kept: a share link that comes while one is still there replaces it.
    delete shareSheet_;
    shareSheet_ = new ui::ActionSheet(
        QString(), this, QStringLiteral("取消"), QString(),
        {chatApp + QStringLiteral("好友"), chatApp + QStringLiteral("朋友圈")}, this);
    shareSheet_->showInView(view());
}

void KRWebViewController::actionSheetDidDismissWithButtonIndex(ui::ActionSheet* sheet, int index) {
    Q_UNUSED(sheet);
    unsigned platform = 0;
    if (index == krwebview::kFriendIndex) {
        platform = SocialShareUtils::kChatFriend;
    } else if (index == krwebview::kTimelineIndex) {
        platform = SocialShareUtils::kChatTimeline;
    } else {
        // Cancel, or any index other than the two entries, ends here with nothing shared.
        return;
    }
    // The page's three fields are read one after another; the share goes once all are in.
    auto item = std::make_shared<ShareMessageItem>();
    // The address is taken before the scripts run, so a share link that comes while they are out
    // does not alter this share.
    if (!CustomStringUtils::isBlankString(needShareURL_)) {
        item->url = needShareURL_;
    }
    // The answers come through callbacks, and the screen may be gone by then. Each callback checks
    // self before it touches the screen, while item is shared by them and outlives this method.
    QPointer<KRWebViewController> self(this);
    const auto read = [](const char* id) {
        // For "title" this gives document.getElementById('title').value, so the page offers its
        // texts in form fields with these ids.
        return QStringLiteral("document.getElementById('%1').value").arg(QLatin1String(id));
    };
    webView_->evaluateScript(read("title"), [=](const QVariant& title) {
        item->title = title.toString();
        if (!self) {
            return;
        }
        self->webView_->evaluateScript(read("message"), [=](const QVariant& message) {
            item->message = message.toString();
            if (!self) {
                return;
            }
            self->webView_->evaluateScript(read("image"), [=](const QVariant& image) {
                item->image = image.toString();
                if (!self) {
                    return;
                }
                SocialShareUtils* sharing = SocialShareUtils::shareInstance();
                // The delegate is set before the share starts, so that its success reaches
                // shareMessageSucceed() on this screen.
                sharing->setSocialShareDelegate(self);
                sharing->shareMessageWithPlatformType(platform, *item);
            });
        });
    });
}
