#pragma once

#include "UI/Controls/Control.h"

#include <QPointer>

namespace ui {

class ActivityIndicator;
class Label;
class ScrollView;

// Pull-to-refresh over the top of a scroll view: pulled past its height and let go, it
// holds the content open, spins and sends ValueChanged; the owner calls endRefreshing()
// when the new data is in.
class RefreshControl : public Control {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 60;

    // Rides on the scroll view as its subview.
    explicit RefreshControl(ScrollView* scrollView);

    bool isRefreshing() const { return refreshing_; }
    void beginRefreshing();
    void endRefreshing();
    void setTitle(const QString& title);
    // How far the content is pulled down past its top, in points.
    qreal pulled() const;

private:
    void follow();
    void released();

    QPointer<ScrollView> scroll_;
    ActivityIndicator* spinner_;
    Label* title_;
    bool refreshing_ = false;
};

}  // namespace ui
