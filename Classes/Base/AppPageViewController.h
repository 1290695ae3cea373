#pragma once

#include "ChildPageViewController.h"
#include "Core/WeakDelegate.h"
#include "UI/Controllers/PageViewController.h"

namespace ui {
class PageControl;
}

class AppPageViewDelegate {
public:
    virtual ~AppPageViewDelegate() = default;
    // The guide has faded out; whoever showed it takes it away.
    virtual void AppPageViewDidDismissed() {}
};

// The app's page guide: coloured pages swiped through above a row of dots, left from the
// last page. Leaving remembers that the guide was seen ("AppPageViewShowed_1"), fades the
// guide out and then tells the delegate.
class AppPageViewController : public ui::ViewController,
                              public ChildPageViewDelegate,
                              public ui::PageViewControllerDataSource,
                              public ui::PageViewControllerDelegate {
    Q_OBJECT
public:
    static constexpr double kFadeSeconds = 0.5;

    AppPageViewController();

    AppPageViewDelegate* appPageViewDelegate() const { return delegate_.get(); }
    void setAppPageViewDelegate(AppPageViewDelegate* delegate) { delegate_.reset(delegate); }

    // On a first launch: the picture guide over the key window, left by its start button or
    // a tap on its last page.
    void commonStart();

    // Built with the view.
    ui::PageViewController* pageViewController() const { return pageView_; }
    ui::PageControl* pageControl() const { return dots_; }
    ChildPageViewController* page(qint64 index) const { return pages_.value(index); }

    void authBtnClicked(ui::Button* sender) override;
    void enterBtnClicked() override;

    ui::ViewController* viewControllerBeforeViewController(ui::PageViewController* pageView,
                                                           ui::ViewController* page) override;
    ui::ViewController* viewControllerAfterViewController(ui::PageViewController* pageView,
                                                          ui::ViewController* page) override;
    void didFinishAnimating(ui::PageViewController* pageView, ui::ViewController* current,
                            bool completed) override;

protected:
    void viewDidLoad() override;

private:
    ChildPageViewController* neighbour(ui::ViewController* page, qint64 step) const;
    void leave();

    core::WeakDelegate<AppPageViewDelegate> delegate_;
    QList<ChildPageViewController*> pages_;
    ui::PageViewController* pageView_ = nullptr;
    ui::PageControl* dots_ = nullptr;
    bool leaving_ = false;
};
