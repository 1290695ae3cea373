#pragma once

#include "TextField.h"
#include "TextInputFilter.h"
#include "TextLayout.h"
#include "UI/Views/View.h"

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
    // After the cursor moved or the selection changed, by a touch, a key, an edit, new text
    // or setSelectedRange(); once per change, also when the delegate moves it again inside.
    virtual void textViewDidChangeSelection(TextView* view) { Q_UNUSED(view); }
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
    // Setting the text in code asks no one, but the view still grows to fit it. The cursor
    // then stands at the end.
    void setText(const QString& text);
    // Text with a font, line spacing and ranges that look apart; an invalid colour leaves the
    // text in the view's text colour. What is typed next to a range takes the look of the
    // character before it.
    void setAttributedText(const AttributedText& text);
    void setPlaceholder(const QString& placeholder, const QColor& color = QColor());
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    void setTextColor(const QColor& color);
    void setContentInset(const QMarginsF& inset);
    int minimumLines() const { return minLines_; }
    int maximumLines() const { return maxLines_; }
    void setLineLimits(int minimum, int maximum);
    // What the user can type or paste; text set in code is not limited.
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    // What the view holds, where that tells how a text pasted into it is read.
    TextContentType textContentType() const { return contentType_; }
    void setTextContentType(TextContentType type) { contentType_ = type; }
    // The return key does nothing while the view is empty.
    void setEnablesReturnKeyAutomatically(bool enables) { autoReturn_ = enables; }
    // The height the current text asks for, within the limits.
    qreal fittingHeight() const;
    // The whole text's height at the given width (the frame's when 0), whatever the limits.
    QSizeF sizeThatFits(const QSizeF& size) const override;

    // The selection, counted in UTF-16 units; its start is the cursor when nothing is
    // selected.
    TextInputFilter::Selection selectedRange() const;
    void setSelectedRange(int location, int length);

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
    void selectionMoved();

    class AreaEditor* area_;
    core::WeakDelegate<TextViewDelegate> delegate_;
    QFont font_;
    QMarginsF inset_;
    qreal baseHeight_;
    qreal lineSpacing_ = 0;
    // Selection reports wait while an edit or new text is being put in, then go out once.
    int quiet_ = 0;
    TextInputFilter::Selection reported_;
    int minLines_ = 1;
    int maxLines_ = 3;
    KeyboardType keyboardType_ = KeyboardType::Default;
    TextContentType contentType_ = TextContentType::Unspecified;
    bool autoReturn_ = false;
};

}  // namespace ui
