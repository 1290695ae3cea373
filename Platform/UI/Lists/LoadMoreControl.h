#pragma once

#include "UI/Controls/Control.h"

#include <QPointer>

namespace ui {

class ActivityIndicator;
class Label;
class ScrollView;

// Load-more under the end of a scroll view's content: dragged past the end and let go, it
// shows itself below the content, spins and sends ValueChanged; the owner calls
// endLoading() when the next page is in, or endLoadingWithNoMoreData() when the list has
// reached its end: then it takes no pull until endLoading() makes it idle again.
class LoadMoreControl : public Control {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 44;

    explicit LoadMoreControl(ScrollView* scrollView);

    bool isLoading() const { return loading_; }
    void beginLoading();
    void endLoading();
    void endLoadingWithNoMoreData();
    bool noMoreData() const { return noMoreData_; }
    void setTitle(const QString& title);

private:
    void follow();
    void released();

    QPointer<ScrollView> scroll_;
    ActivityIndicator* spinner_;
    Label* title_;
    bool loading_ = false;
    bool noMoreData_ = false;
};

}  // namespace ui
