#pragma once

#include "Core/WeakDelegate.h"
#include "UI/Views/View.h"

#include <QColor>
#include <QFont>
#include <initializer_list>

namespace ui {
class Button;
class Label;
class PickerView;
}  // namespace ui

class KRSelectPickerView;

class KRSelectPickerViewDelegate {
public:
    virtual ~KRSelectPickerViewDelegate() = default;
    virtual void cancelPickerView(KRSelectPickerView* view) { Q_UNUSED(view); }
    virtual void savePickerView(KRSelectPickerView* view) { Q_UNUSED(view); }
    virtual void changeToInputViewFromPickerView(KRSelectPickerView* view) { Q_UNUSED(view); }
};

// The bottom selection panel: a wheel under a bar with cancel, title and save, over a
// backdrop its owner dims. It only reports taps; the owner feeds the wheel, places the
// panel and takes it away.
class KRSelectPickerView : public ui::View {
    Q_OBJECT
public:
    static constexpr qreal kPanelHeight = 262;
    static constexpr qreal kBarHeight = 46;

    explicit KRSelectPickerView(const QRectF& frame);

    // The face and colour of a row on the app's region and bank wheels; the picker draws a
    // name smaller when this face would cut it.
    static QFont rowFont();
    static QColor rowColor();

    QString title() const { return title_; }
    void setTitle(const QString& title);
    void setUpExchangeButtonWithTitle(const QString& title, const QString& imageName);
    void setDelegate(KRSelectPickerViewDelegate* delegate) { delegate_.reset(delegate); }
    KRSelectPickerViewDelegate* delegate() const { return delegate_.get(); }
    // Reloads the wheels from the data source, then turns the first ones to the positions,
    // unanimated, each taken modulo the rows the source counts for it; a wheel without rows
    // stays.
    void turnWheelsTo(std::initializer_list<qint64> positions);

    ui::PickerView* pickerView() const { return pickerView_; }
    ui::View* backView() const { return backView_; }
    ui::View* pickerBackView() const { return pickerBackView_; }
    ui::View* titleBarView() const { return titleBarView_; }
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Button* cancelButton() const { return cancelButton_; }
    ui::Button* saveButton() const { return saveButton_; }
    ui::Button* changeStatusButton() const { return changeStatusButton_; }

    void pickerCancelClick();
    void pickerSaveClick();
    void exchangeButtonClick();
    void onClickBackView() { pickerCancelClick(); }

    void layoutSubviews() override;

private:
    KRSelectPickerViewDelegate* closingDelegate();

    QString title_;
    core::WeakDelegate<KRSelectPickerViewDelegate> delegate_;
    ui::View* backView_;
    ui::View* pickerBackView_;
    ui::View* titleBarView_;
    ui::Label* titleLabel_;
    ui::Button* cancelButton_;
    ui::Button* saveButton_;
    ui::Button* changeStatusButton_;
    ui::PickerView* pickerView_;
};
