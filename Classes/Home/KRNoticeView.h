#pragma once

#include "Core/WeakDelegate.h"
#include "Home/KRNoticeViewDelegate.h"
#include "UI/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// The order notice pop-up: a title by notice type, a message, "一会处理" and "查看订单".
// Hidden until shown; the caller puts it where it belongs.
class KRNoticeView : public ui::View {
    Q_OBJECT
public:
    explicit KRNoticeView(const QRectF& frame);

    void setNoticeViewDelegate(KRNoticeViewDelegate* delegate) { delegate_.reset(delegate); }

    // Title by type: 0 "追单提醒", 1 and 2 "新订单提醒", 3 "订单已关闭"; another type keeps
    // the title. Fades in on top of the key window.
    void showNoticeViewWithMsg(const QString& message, qint64 noticeType);
    bool isShowing() const;

    QString titleText() const;
    QString messageText() const;
    ui::Button* laterButton() const { return later_; }
    ui::Button* lookButton() const { return look_; }

    static constexpr double kFadeSeconds = 0.3;

private:
    void fadeOut();

    core::WeakDelegate<KRNoticeViewDelegate> delegate_;
    ui::Label* title_ = nullptr;
    ui::Label* message_ = nullptr;
    ui::Button* later_ = nullptr;
    ui::Button* look_ = nullptr;
};
