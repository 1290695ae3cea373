/*
 * Runs the swiped page guide from its first page to its dismissal. The constructor makes the
 * pages, viewDidLoad shows the first, and the page view then asks for neighbours by index and
 * reports where it stopped, which moves the dots. Both page buttons end in leave(), which runs
 * once per guide. commonStart is a separate path that puts a picture guide over the key window.
 */
#include "AppPageViewController.h"

#include "Base/ViewFade.h"
#include "Base/Views/KRGuideView.h"
#include "Defaults/Defaults.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/PageControl.h"
#include "UI/Views/Window.h"

#include <QPointer>

AppPageViewController::AppPageViewController() {
    for (qint64 i = 0; i < ChildPageViewController::kPageCount; ++i) {
        auto* page = new ChildPageViewController(i);
        // Ours until the page view first shows it and takes it over.
        page->setParent(this);
        page->setChildPageViewDelegate(this);
        // Appended in index order, so a page's position in the list equals its pageIndex();
        // neighbour() relies on that.
        pages_.append(page);
    }
}

void AppPageViewController::viewDidLoad() {
    ui::View* root = view();
    const QRectF b = root->bounds();
    pageView_ = new ui::PageViewController;
    addChildViewController(pageView_);
    ui::View* pagesView = pageView_->view();
    pagesView->setFrame(b);
    pagesView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    root->addSubview(pagesView);
    pageView_->setDataSource(this);
    pageView_->setDelegate(this);
    pageView_->setViewControllers({pages_.first()});

    // The dots only show where the user is; turning pages is the swipe's business.
    dots_ = new ui::PageControl(QRectF(b.width() / 2 - 50, b.height() - 52, 100, 37));
    dots_->setAutoresizingMask(ui::FlexibleLeftMargin | ui::FlexibleRightMargin |
                               ui::FlexibleTopMargin);
    dots_->setUserInteractionEnabled(false);
    dots_->setNumberOfPages(int(pages_.size()));
    root->addSubview(dots_);
}

ChildPageViewController* AppPageViewController::neighbour(ui::ViewController* page,
                                                          qint64 step) const {
    const auto* child = qobject_cast<ChildPageViewController*>(page);
    // QList::value gives nullptr outside the list, which marks both ends: page 0 with step -1 asks
    // for index -1 and gets no page.
    return child ? pages_.value(child->pageIndex() + step) : nullptr;
}

ui::ViewController* AppPageViewController::viewControllerBeforeViewController(
    ui::PageViewController*, ui::ViewController* page) {
    return neighbour(page, -1);
}

ui::ViewController* AppPageViewController::viewControllerAfterViewController(
    ui::PageViewController*, ui::ViewController* page) {
    return neighbour(page, 1);
}

void AppPageViewController::didFinishAnimating(ui::PageViewController*, ui::ViewController* current,
                                               bool) {
    // The dots follow the page reported as current, whether or not the turn was completed.
    if (const auto* child = qobject_cast<ChildPageViewController*>(current)) {
        dots_->setCurrentPage(int(child->pageIndex()));
    }
}

void AppPageViewController::authBtnClicked(ui::Button*) {
    // No certification screen hangs off the guide: the way to it is through the app.
    leave();
}

void AppPageViewController::enterBtnClicked() {
    leave();
}

void AppPageViewController::leave() {
    // A second tap during the fade would start another fade and tell the delegate twice; the flag
    // is not reset.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    // Stored before the fade, so the guide counts as seen even if it is destroyed before the fade
    // ends.
    defaults::setValue(QStringLiteral("AppPageViewShowed_1"), true);
    QPointer<AppPageViewController> self(this);
    ViewFade::fadeOutAndHide(view(), kFadeSeconds, [self] {
        if (self && self->delegate_) {
            self->delegate_->AppPageViewDidDismissed();
        }
    });
}

void AppPageViewController::commonStart() {
    ui::Window* window = ui::Window::keyWindow();
    // A missing default reads as false, so the picture guide appears only where "firstLaunched" is
    // stored as true.
    if (!window || !defaults::value(QStringLiteral("firstLaunched")).toBool()) {
        return;
    }
    auto* guide = KRGuideView::initGuideViewWithPageCount(ChildPageViewController::kPageCount);
    guide->setFrame(window->bounds());
    const ui::Image image = ui::Image::named(QStringLiteral("立即按下.png"));
    const QSizeF size = image.size();
    const QRectF page = guide->bounds();
    // Centred on the last page in the scroll view's content coordinates: with 3 pages 320 wide and
    // a picture 120 wide, x is 640 + 100 = 740.
    auto* start = new ui::Button(
        QRectF(page.width() * (guide->pageCount() - 1) + (page.width() - size.width()) / 2,
               page.height() - 120, size.width(), size.height()));
    start->setImage(image);
    QPointer<KRGuideView> target(guide);
    start->addAction(ui::ControlEvent::TouchUpInside, guide, [target] {
        if (target) {
            target->startapp();
        }
    });
    // Added to the scroll view rather than the guide, so the button moves with the last page
    // instead of floating over all of them.
    guide->scrollView()->addSubview(start);
    window->addSubview(guide);
}
