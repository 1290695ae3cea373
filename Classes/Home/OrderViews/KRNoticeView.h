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

    // The parts, all made with the pop-up. A part set here is the one the pop-up uses from
    // then on; it is the caller's to place.
    ui::View* backWrapperView() const { return backWrapperView_; }
    void setBackWrapperView(ui::View* view) { backWrapperView_ = view; }
    ui::View* noticeWrapperView() const { return noticeWrapperView_; }
    void setNoticeWrapperView(ui::View* view) { noticeWrapperView_ = view; }
    ui::ImageView* noticeImageView() const { return noticeImageView_; }
    void setNoticeImageView(ui::ImageView* view) { noticeImageView_ = view; }
    ui::Label* noticeTitleLabel() const { return noticeTitleLabel_; }
    void setNoticeTitleLabel(ui::Label* label) { noticeTitleLabel_ = label; }
    ui::Label* noticeContentLabel() const { return noticeContentLabel_; }
    void setNoticeContentLabel(ui::Label* label) { noticeContentLabel_ = label; }
    ui::Button* noticeCancelButton() const { return noticeCancelButton_; }
    void setNoticeCancelButton(ui::Button* button) { noticeCancelButton_ = button; }
    ui::Button* noticeConfirmButton() const { return noticeConfirmButton_; }
    void setNoticeConfirmButton(ui::Button* button) { noticeConfirmButton_ = button; }
    ui::View* topSeparateLine() const { return topSeparateLine_; }
    void setTopSeparateLine(ui::View* line) { topSeparateLine_ = line; }
    ui::View* verticalSeparateLine() const { return verticalSeparateLine_; }
    void setVerticalSeparateLine(ui::View* line) { verticalSeparateLine_ = line; }
    ui::Button* laterButton() const { return noticeCancelButton_; }
    ui::Button* lookButton() const { return noticeConfirmButton_; }

    // "一会处理": fades out only. "查看订单": fades out and tells the delegate.
    void onClickCancelNotice();
    void onClickConfirmNotice();

    static constexpr double kFadeSeconds = 0.35;

private:
    core::WeakDelegate<KRNoticeViewDelegate> delegate_;
    ui::View* backWrapperView_ = nullptr;
    ui::View* noticeWrapperView_ = nullptr;
    ui::ImageView* noticeImageView_ = nullptr;
    ui::Label* noticeTitleLabel_ = nullptr;
    ui::Label* noticeContentLabel_ = nullptr;
    ui::Button* noticeCancelButton_ = nullptr;
    ui::Button* noticeConfirmButton_ = nullptr;
    ui::View* topSeparateLine_ = nullptr;
    ui::View* verticalSeparateLine_ = nullptr;
};
