#pragma once

#include "Core/WeakDelegate.h"
#include "UI/Text/TextField.h"
#include "UI/Views/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class KRSiteInputView;

class KRSiteInputViewDelegate {
public:
    virtual ~KRSiteInputViewDelegate() = default;
    virtual void cancelSiteInputView(KRSiteInputView* view) = 0;
    // The text as typed: the host decides what an empty or blank one means.
    virtual void saveSiteInputView(KRSiteInputView* view, const QString& text) = 0;
    virtual void changeToPickerViewInInputView(KRSiteInputView* view) = 0;
};

// The panel for a site typed by hand: a bar with "取消", a title and "保存", one line of text
// and a switch back to the site list, over a backdrop its host dims. It only reports; the
// host checks the text, moves the panel (which lies in the bottom 130 points of a frame 135
// taller than the screen) and takes it away.
class KRSiteInputView : public ui::View, public ui::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr qreal kPanelHeight = 130;
    // How far the host lifts the view to show the panel on the screen's bottom edge.
    static constexpr qreal kRise = 135;

    explicit KRSiteInputView(const QRectF& frame);

    void setDelegate(KRSiteInputViewDelegate* delegate) { delegate_.reset(delegate); }
    KRSiteInputViewDelegate* delegate() const { return delegate_.get(); }

    ui::View* backView() const { return backView_; }
    ui::View* textBackView() const { return textBackView_; }
    ui::View* titleBarView() const { return titleBarView_; }
    ui::Button* cancelButton() const { return cancelButton_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Button* saveButton() const { return saveButton_; }
    ui::TextField* inputTextField() const { return inputTextField_; }
    ui::View* lineView() const { return lineView_; }
    ui::Button* exchangeButton() const { return exchangeButton_; }

    void pickerCancelClick();
    void pickerSaveClick();
    void exchangeButtonClick();
    void onClickBackView() { pickerCancelClick(); }

    void layoutSubviews() override;

private:
    void createView();

    core::WeakDelegate<KRSiteInputViewDelegate> delegate_;
    ui::View* backView_ = nullptr;
    ui::View* textBackView_ = nullptr;
    ui::View* titleBarView_ = nullptr;
    ui::Button* cancelButton_ = nullptr;
    ui::Label* titleLabel_ = nullptr;
    ui::Button* saveButton_ = nullptr;
    ui::TextField* inputTextField_ = nullptr;
    ui::View* lineView_ = nullptr;
    ui::Button* exchangeButton_ = nullptr;
};
