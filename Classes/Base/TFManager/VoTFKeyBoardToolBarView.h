#pragma once

#include "UI/Views/View.h"

#include <functional>

namespace ui {
class Button;
class Label;
}  // namespace ui

// The bar above the keyboard of a managed form: previous and next on the left, the edited
// field's placeholder as a hint in the middle, done on the right.
class VoTFKeyBoardToolBarView : public ui::View {
    Q_OBJECT
public:
    using ClickBlock = std::function<void()>;
    static constexpr qreal kHeight = 44;

    explicit VoTFKeyBoardToolBarView(const QRectF& frame = QRectF(0, 0, 375, kHeight));

    // A new bar, owned by the caller.
    static VoTFKeyBoardToolBarView* keyBoardToolBarView();

    ui::Button* preBtn() const { return preBtn_; }
    ui::Button* nextBtn() const { return nextBtn_; }
    ui::Button* doneBtn() const { return doneBtn_; }
    ui::Label* msgLabel() const { return msgLabel_; }

    void setPreClickBlock(ClickBlock block) { preClickBlock_ = std::move(block); }
    void setNextClickBlock(ClickBlock block) { nextClickBlock_ = std::move(block); }
    void setDoneClickBlock(ClickBlock block) { doneClickBlock_ = std::move(block); }

    void preBtnClick();
    void nextBtnClick();
    void doneBtnClick();

    bool isFirst() const { return isFirst_; }
    void setIsFirst(bool isFirst);
    bool isLast() const { return isLast_; }
    void setIsLast(bool isLast);
    bool hideToggleBtnsForSingleTF() const { return hideToggle_; }
    void setHideToggleBtnsForSingleTF(bool hide);
    QString msg() const { return msg_; }
    void setMsg(const QString& msg);

    void layoutSubviews() override;

private:
    ui::Button* preBtn_;
    ui::Button* nextBtn_;
    ui::Button* doneBtn_;
    ui::Label* msgLabel_;
    ClickBlock preClickBlock_;
    ClickBlock nextClickBlock_;
    ClickBlock doneClickBlock_;
    bool isFirst_ = false;
    bool isLast_ = false;
    bool hideToggle_ = false;
    QString msg_;
};
