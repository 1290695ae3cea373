#pragma once

#include "UI/Lists/ScrollView.h"
#include "ViewController.h"

#include "Core/WeakDelegate.h"

namespace ui {

class PageViewController;

class PageViewControllerDataSource {
public:
    virtual ~PageViewControllerDataSource() = default;
    // The page on either side of page, or nullptr at that end.
    virtual ViewController* viewControllerBeforeViewController(PageViewController* pageView,
                                                               ViewController* page) = 0;
    virtual ViewController* viewControllerAfterViewController(PageViewController* pageView,
                                                              ViewController* page) = 0;
};

class PageViewControllerDelegate {
public:
    virtual ~PageViewControllerDelegate() = default;
    // A swipe came to rest; completed is false when it went back to the page it left.
    virtual void didFinishAnimating(PageViewController* pageView, ViewController* current,
                                    bool completed) {
        Q_UNUSED(pageView);
        Q_UNUSED(current);
        Q_UNUSED(completed);
    }
};

// Pages side by side that the user swipes through one at a time, horizontally. Only the
// current page and its two neighbours are laid out; the data source names the neighbours
// each time a swipe settles. The controller owns every page it was handed, so a data
// source may keep its pages and hand them out again.
class PageViewController : public ViewController, public ScrollViewDelegate {
    Q_OBJECT
public:
    PageViewController();

    PageViewControllerDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(PageViewControllerDataSource* dataSource);
    PageViewControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PageViewControllerDelegate* delegate) { delegate_.reset(delegate); }

    // The page shown (the first of the list; a scrolling page view shows one at a time).
    void setViewControllers(const QList<ViewController*>& controllers);
    QList<ViewController*> viewControllers() const;
    ScrollView* scrollView();

    void scrollViewDidEndDragging(ScrollView* scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ScrollView* scrollView) override;

protected:
    void loadView() override;
    QList<ViewController*> appearanceChildren() const override;

private:
    void adopt(ViewController* page);
    // Lays out the current page between its neighbours and scrolls to it.
    void layoutPages();
    void settled();

    core::WeakDelegate<PageViewControllerDataSource> dataSource_;
    core::WeakDelegate<PageViewControllerDelegate> delegate_;
    ScrollView* scroll_ = nullptr;
    QPointer<ViewController> current_;
    // The pages laid out now, left to right.
    QList<QPointer<ViewController>> slots_;
};

}  // namespace ui
