#pragma once

#include "Core/WeakDelegate.h"
#include "Home/OrderViews/KRNoticeViewDelegate.h"
#include "UI/Views/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// The order notice pop-up over the whole screen: a white card with an icon, a title by
// notice type, one line of message, "一会处理" and "查看订单". The caller puts it on the key
// window, sets its tag (which event it tells of) and its delegate. Faded out it stays where
// it is, hidden.
class KRNoticeView : public ui::View {
    Q_OBJECT
public:
    explicit KRNoticeView(const QRectF& frame);

    KRNoticeViewDelegate* noticeViewDelegate() const { return delegate_.get(); }
    void setNoticeViewDelegate(KRNoticeViewDelegate* delegate) { delegate_.reset(delegate); }

    // Title by type: 0 "追单提醒", 1 and 2 "新订单提醒", 3 "订单已关闭"; another type keeps
    // the title. Fades in (again) on top of the key window.
    void showNoticeViewWithMsg(const QString& message, qint64 noticeType);
    void dismissNoticeView();
    bool isShowing() const;

    QString titleText() const;
    QString messageText() const;
    ui::View* noticeWrapperView() const { return card_; }
    ui::Button* laterButton() const { return later_; }
    ui::Button* lookButton() const { return look_; }

    static constexpr double kFadeSeconds = 0.35;

private:
    void onClickConfirmNotice();

    core::WeakDelegate<KRNoticeViewDelegate> delegate_;
    ui::View* card_ = nullptr;
    ui::ImageView* icon_ = nullptr;
    ui::Label* title_ = nullptr;
    ui::Label* message_ = nullptr;
    ui::Button* later_ = nullptr;
    ui::Button* look_ = nullptr;
};
