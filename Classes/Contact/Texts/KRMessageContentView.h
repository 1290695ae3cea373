#pragma once

#include "KRMessageContentViewDelegate.h"

#include "Core/WeakDelegate.h"
#include "UI/Text/TextView.h"
#include "UI/Views/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// The box that shows the text to recipients: editable with a counter (state 0, the body
// editor), or as a preview with an edit button (state 1, the composer). Its parts are sized
// from the frame it was made with; its text view answers to the box until a user of the box
// takes it over.
class KRMessageContentView : public ui::View, public ui::TextViewDelegate {
    Q_OBJECT
public:
    static constexpr int kEditing = 0;
    static constexpr int kPreview = 1;

    KRMessageContentView(const QRectF& frame, int status);

    ui::TextView* contentTextView();
    ui::Button* editMessageButton();
    ui::Label* wordNumberLabel();

    KRMessageContentViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRMessageContentViewDelegate* delegate) { delegate_.reset(delegate); }

    // The counter reads "<count>/70".
    void changeWordNum(qint64 count);
    void onClickEditMessageButton();

private:
    void createViewWithEdit(int status);

    QRectF made_;
    ui::TextView* contentTextView_ = nullptr;
    ui::Button* editMessageButton_ = nullptr;
    ui::Label* wordNumberLabel_ = nullptr;
    core::WeakDelegate<KRMessageContentViewDelegate> delegate_;
};
