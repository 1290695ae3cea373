#pragma once

#include "TextField.h"
#include "TextInputFilter.h"
#include "View.h"

#include "Core/WeakDelegate.h"

#include <QMarginsF>

class QTextEdit;

namespace ui {

class TextView;

// Every answer is optional; the defaults let everything happen.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView* view) {
        Q_UNUSED(view);
        return true;
    }
    virtual void textViewDidBeginEditing(TextView* view) { Q_UNUSED(view); }
    virtual bool textViewShouldEndEditing(TextView* view) {
        Q_UNUSED(view);
        return true;
    }
    virtual void textViewDidEndEditing(TextView* view) { Q_UNUSED(view); }
    // Asked before every change the user makes, the return key's line break included.
    virtual bool textViewShouldChangeText(TextView* view, int location, int length,
                                          const QString& replacement) {
        Q_UNUSED(view);
        Q_UNUSED(location);
        Q_UNUSED(length);
        Q_UNUSED(replacement);
        return true;
    }
    virtual void textViewDidChange(TextView* view) { Q_UNUSED(view); }
    // Before and after the view grows or shrinks with its text.
    virtual void textViewWillChangeHeight(TextView* view, qreal height) {
        Q_UNUSED(view);
        Q_UNUSED(height);
    }
    virtual void textViewDidChangeHeight(TextView* view, qreal height) {
        Q_UNUSED(view);
        Q_UNUSED(height);
    }
};

// A text input of several lines that grows with its text, one line at a time, from its
// first height up to its maximum number of lines, then scrolls. It shows a placeholder
// while empty and, like a text field, puts every change the user makes to its delegate.
class TextView : public View {
    Q_OBJECT
public:
    explicit TextView(const QRectF& frame = QRectF());
    ~TextView() override;

    QString text() const;
    // Setting the text in code asks no one, but the view still grows to fit it.
    void setText(const QString& text);
    void setPlaceholder(const QString& placeholder, const QColor& color = QColor());
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    void setTextColor(const QColor& color);
    void setContentInset(const QMarginsF& inset);
    int minimumLines() const { return minLines_; }
    int maximumLines() const { return maxLines_; }
    void setLineLimits(int minimum, int maximum);
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    // The return key does nothing while the view is empty.
    void setEnablesReturnKeyAutomatically(bool enables) { autoReturn_ = enables; }
    // The height the current text asks for, within the limits.
    qreal fittingHeight() const;

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    TextViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TextViewDelegate* delegate) { delegate_.reset(delegate); }

    QTextEdit* editor() const;

    void layoutSubviews() override;

private:
    template <class, class>
    friend class RoutedEditor;
    friend class AreaEditor;
    bool requestEdit(const TextEdit& edit);
    // The return key of a text view breaks the line, through requestEdit().
    void returnPressed() {}
    bool returnKeyDisabled() const { return autoReturn_ && text().isEmpty(); }
    void grow();

    class AreaEditor* area_;
    core::WeakDelegate<TextViewDelegate> delegate_;
    QFont font_;
    QMarginsF inset_;
    qreal baseHeight_;
    int minLines_ = 1;
    int maxLines_ = 3;
    KeyboardType keyboardType_ = KeyboardType::Default;
    bool autoReturn_ = false;
};

}  // namespace ui
