#pragma once

#include "KeyboardType.h"
#include "TextInputFilter.h"
#include "UI/Controls/Control.h"

#include "Core/WeakDelegate.h"

#include <QPointer>

class QLineEdit;

namespace ui {

class Button;
class TextField;

// Every answer is optional; the defaults let everything happen.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField* field) {
        Q_UNUSED(field);
        return true;
    }
    virtual void textFieldDidBeginEditing(TextField* field) { Q_UNUSED(field); }
    virtual bool textFieldShouldEndEditing(TextField* field) {
        Q_UNUSED(field);
        return true;
    }
    virtual void textFieldDidEndEditing(TextField* field) { Q_UNUSED(field); }
    // Asked before every change the user makes (typing, paste, cut, delete, input-method
    // commit): the characters [location, location + length) would become replacement.
    virtual bool textFieldShouldChangeCharacters(TextField* field, int location, int length,
                                                 const QString& replacement) {
        Q_UNUSED(field);
        Q_UNUSED(location);
        Q_UNUSED(length);
        Q_UNUSED(replacement);
        return true;
    }
    virtual bool textFieldShouldClear(TextField* field) {
        Q_UNUSED(field);
        return true;
    }
    virtual bool textFieldShouldReturn(TextField* field) {
        Q_UNUSED(field);
        return true;
    }
};

enum class ReturnKeyType { Default, Done, Next, Search, Send, Go };

// A one-line text input. It takes the keyboard when tapped (if its delegate agrees) and
// puts every change the user makes to its delegate first. Setting the text in code asks
// no one. User changes send EditingChanged.
class TextField : public Control {
    Q_OBJECT
public:
    enum class BorderStyle { None, RoundedRect };
    enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };

    explicit TextField(const QRectF& frame = QRectF());
    ~TextField() override;

    QString text() const;
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder, const QColor& color = QColor());
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    void setTextColor(const QColor& color);
    void setTextAlignment(Qt::Alignment alignment);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    void setBorderStyle(BorderStyle style);
    ClearButtonMode clearButtonMode() const { return clearMode_; }
    void setClearButtonMode(ClearButtonMode mode);
    bool isClearButtonShown() const;
    // What the user can type or paste; text set in code is not limited.
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    // What the field holds, where that tells how a text pasted into it is read.
    TextContentType textContentType() const { return contentType_; }
    void setTextContentType(TextContentType type) { contentType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    // The return key does nothing while the field is empty.
    void setEnablesReturnKeyAutomatically(bool enables) { autoReturn_ = enables; }

    // Shown in place of the keyboard and above it while the field is edited. The field does
    // not own them: whoever made them keeps them, so one bar may serve several fields.
    View* inputView() const override { return inputView_.data(); }
    void setInputView(View* view) { inputView_ = view; }
    View* inputAccessoryView() const override { return accessory_.data(); }
    void setInputAccessoryView(View* view) { accessory_ = view; }

    bool isEditing() const { return editing_; }
    // An input method is still composing (marked text not yet committed).
    bool hasMarkedText() const;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    TextFieldDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TextFieldDelegate* delegate) { delegate_.reset(delegate); }

    // The editor inside, for tests that type into it.
    QLineEdit* editor() const;

    void layoutSubviews() override;

private:
    template <class, class>
    friend class RoutedEditor;
    bool requestEdit(const TextEdit& edit);
    void returnPressed();
    bool returnKeyDisabled() const;
    void clearPressed();
    void refreshClearButton();

    class FieldEditor* line_;
    Button* clear_;
    core::WeakDelegate<TextFieldDelegate> delegate_;
    QPointer<View> inputView_;
    QPointer<View> accessory_;
    QFont font_;
    BorderStyle border_ = BorderStyle::None;
    ClearButtonMode clearMode_ = ClearButtonMode::Never;
    KeyboardType keyboardType_ = KeyboardType::Default;
    TextContentType contentType_ = TextContentType::Unspecified;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool secure_ = false;
    bool editing_ = false;
    bool autoReturn_ = false;
};

}  // namespace ui
