#pragma once

#include "Core/WeakDelegate.h"
#include "UI/Controllers/ViewController.h"

namespace ui {
class Button;
}

class ChildPageViewDelegate {
public:
    virtual ~ChildPageViewDelegate() = default;
    virtual void authBtnClicked(ui::Button* sender) { Q_UNUSED(sender); }
    virtual void enterBtnClicked() {}
};

// One page of the app's page guide: a full page in the page's own colour. The last page
// carries the two ways out, to certification and into the app.
class ChildPageViewController : public ui::ViewController {
    Q_OBJECT
public:
    static constexpr qint64 kPageCount = 4;

    explicit ChildPageViewController(qint64 pageIndex);

    qint64 pageIndex() const { return pageIndex_; }
    ChildPageViewDelegate* childPageViewDelegate() const { return delegate_.get(); }
    void setChildPageViewDelegate(ChildPageViewDelegate* delegate) { delegate_.reset(delegate); }

    static QColor backgroundColorForPage(qint64 pageIndex);
    bool isLastPage() const { return pageIndex_ == kPageCount - 1; }
    // Built with the view; null on the other pages.
    ui::Button* authButton() const { return authButton_; }
    ui::Button* enterButton() const { return enterButton_; }

protected:
    void viewDidLoad() override;

private:
    qint64 pageIndex_;
    core::WeakDelegate<ChildPageViewDelegate> delegate_;
    ui::Button* authButton_ = nullptr;
    ui::Button* enterButton_ = nullptr;
};
