/*
 * Builds one page of a four-page guide. viewDidLoad paints the root view in the page's colour and,
 * on the last page alone, adds two outlined buttons side by side. A tap looks up the delegate at
 * that moment, so it may be set after the view has loaded, and a tap without one does nothing.
 */
#include "ChildPageViewController.h"

#include "UI/Controls/Button.h"
#include "UI/Views/View.h"

#include <QColor>

namespace {

ui::Button* outlinedButton(const QRectF& frame, const QString& title) {
    auto* button = new ui::Button(frame);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleColor(QColor(255, 255, 255, 150), ui::StateHighlighted);
    button->setBorder(1, Qt::white);
    // Half the height makes each end a semicircle: a height of 40 gives a radius of 20.
    button->setCornerRadius(frame.height() / 2);
    return button;
}

}  // namespace

ChildPageViewController::ChildPageViewController(qint64 pageIndex) : pageIndex_(pageIndex) {}

QColor ChildPageViewController::backgroundColorForPage(qint64 pageIndex) {
    static const QColor colors[kPageCount] = {
        QColor(0, 204, 153),
        QColor(74, 144, 226),
        QColor(255, 166, 38),
        QColor(242, 99, 88),
    };
    // An index out of range takes the nearest end's colour: -1 the first, 9 the last.
    return colors[qBound<qint64>(0, pageIndex, kPageCount - 1)];
}

void ChildPageViewController::viewDidLoad() {
    ui::View* root = view();
    root->setBackgroundColor(backgroundColorForPage(pageIndex_));
    if (!isLastPage()) {
        return;
    }
    const QRectF b = root->bounds();
    const qreal top = b.height() - 140;
    // The pair sits around the middle with a gap of 20: in a width of 320 the buttons span 30 to
    // 150 and 170 to 290.
    authButton_ = outlinedButton(QRectF(b.width() / 2 - 130, top, 120, 40), "立即认证");
    enterButton_ = outlinedButton(QRectF(b.width() / 2 + 10, top, 120, 40), "进入首页");
    authButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] {
        if (delegate_) {
            delegate_->authBtnClicked(authButton_);
        }
    });
    enterButton_->addAction(ui::ControlEvent::TouchUpInside, this, [this] {
        if (delegate_) {
            delegate_->enterBtnClicked();
        }
    });
    root->addSubview(authButton_);
    root->addSubview(enterButton_);
}
