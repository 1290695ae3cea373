/*
 * Puts a Qt text edit inside a view and lets a delegate decide over the user's edits and over
 * taking and leaving the keyboard. An edit runs through requestEdit(): ask, replace in the
 * document, grow(), report. grow() is also the common end of the setters that can alter the
 * height, and tells the delegate before and after a resize. Since a delegate may destroy the view
 * while being called, QPointer checks decide whether a method may go on.
 */
#include "TextView.h"

#include "Fonts/Fonts.h"
#include "Keyboard.h"
#include "RoutedEditor.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>

namespace ui {

namespace {

TextInputFilter::Selection selectionOf(const QTextEdit* area) {
    const QTextCursor c = area->textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

}  // namespace

// The editor inside a text view: every change of text is routed through the view first.
class AreaEditor : public RoutedEditor<QTextEdit, TextView> {
public:
    explicit AreaEditor(TextView* owner) : RoutedEditor(owner, true) {
        setAcceptRichText(false);
        setUndoRedoEnabled(false);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A margin would narrow the text against the width fittingHeight() lays out, which has
        // none.
        document()->setDocumentMargin(0);
        viewport()->setAutoFillBackground(false);
    }

protected:
    QString currentText() const override { return toPlainText(); }
    TextInputFilter::Selection currentSelection() const override { return selectionOf(this); }
    QString selectedPart() const override { return textCursor().selectedText(); }

    // Any other way in (a drop, a paste from elsewhere) asks as well.
    void insertFromMimeData(const QMimeData* source) override {
        if (source && source->hasText()) {
            const auto s = selectionOf(this);
            // Replaces the current selection through the owner, so its delegate can refuse;
            // nothing is inserted here directly.
            owner_->requestEdit(TextEdit{s.start, s.length, source->text()});
        }
    }
};

TextView::TextView(const QRectF& frame)
    : View(frame),
      area_(new AreaEditor(this)),
      font_(fonts::systemFont(16)),
      baseHeight_(frame.height()) {
    area_->setFont(font_);
    layoutSubviews();
}

TextView::~TextView() {
    // The keyboard must not hold on to a destroyed view; the delegate gets no end-editing calls
    // this way.
    if (isFirstResponder()) {
        Keyboard::release(this);
    }
}

QTextEdit* TextView::editor() const {
    return area_;
}

QString TextView::text() const {
    return area_->toPlainText();
}

void TextView::setText(const QString& text) {
    area_->setPlainText(text);
    grow();
}

void TextView::setPlaceholder(const QString& placeholder, const QColor& color) {
    area_->setPlaceholderText(placeholder);
    area_->setPlaceholderColor(color);
}

void TextView::setFont(const QFont& font) {
    font_ = font;
    area_->setFont(font);
    grow();
}

void TextView::setTextColor(const QColor& color) {
    area_->setPaletteTextColor(color);
}

void TextView::setContentInset(const QMarginsF& inset) {
    inset_ = inset;
    layoutSubviews();
    grow();
}

void TextView::setLineLimits(int minimum, int maximum) {
    minLines_ = qMax(1, minimum);
    maxLines_ = qMax(minLines_, maximum);
    grow();
}

void TextView::layoutSubviews() {
    const QRectF b = bounds();
    // Insets larger than the view leave an editor of zero size instead of a negative one, and
    // toAlignedRect() rounds outwards to the whole pixels a widget needs.
    area_->setGeometry(QRectF(inset_.left(), inset_.top(),
                              qMax<qreal>(0, b.width() - inset_.left() - inset_.right()),
                              qMax<qreal>(0, b.height() - inset_.top() - inset_.bottom()))
                           .toAlignedRect());
}

qreal TextView::fittingHeight() const {
    const qreal line = QFontMetricsF(font_).lineSpacing();
    const qreal vertical = inset_.top() + inset_.bottom();
    // Count the laid-out lines at the editor's width, whatever the editor shows now.
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font_);
    doc.setPlainText(text());
    doc.setTextWidth(qMax<qreal>(1, frame().width() - inset_.left() - inset_.right()));
    int lines = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        lines += qMax(1, block.layout()->lineCount());
    }
    lines = qBound(minLines_, lines, maxLines_);
    // The first height wins over a smaller minimum: base 50, lines of 18, insets of 12 and
    // minLines_ 2 give max(50, 48) = 50, and each line counted above two adds 18, up to maxLines_.
    const qreal minimum = qMax(baseHeight_, minLines_ * line + vertical);
    return qMax(minimum, minimum + (lines - minLines_) * line);
}

void TextView::grow() {
    const qreal height = fittingHeight();
    if (qFuzzyCompare(height, frame().height())) {
        return;
    }
    QPointer<TextView> self(this);
    if (delegate_) {
        delegate_->textViewWillChangeHeight(this, height);
    }
    if (!self) {
        return;
    }
    // The frame is read after the delegate was called, so a move made there is kept; only the
    // height is replaced.
    QRectF f = frame();
    f.setHeight(height);
    setFrame(f);
    if (delegate_) {
        delegate_->textViewDidChangeHeight(this, height);
    }
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) {
        return true;
    }
    QPointer<TextView> self(this);
    if (delegate_ && !delegate_->textViewShouldBeginEditing(this)) {
        return false;
    }
    // Keyboard::take() comes after the delegate's consent and may refuse too; focus moves only
    // when both agree.
    if (!self || !Keyboard::take(this)) {
        return false;
    }
    area_->setFocus();
    if (delegate_) {
        delegate_->textViewDidBeginEditing(this);
    }
    // Nothing of the view is used after the delegate call, which may have destroyed it.
    Keyboard::announce();
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) {
        return true;
    }
    QPointer<TextView> self(this);
    if (delegate_ && !delegate_->textViewShouldEndEditing(this)) {
        return false;
    }
    if (!self) {
        return true;
    }
    area_->clearFocus();
    Keyboard::release(this);
    if (delegate_) {
        delegate_->textViewDidEndEditing(this);
    }
    return true;
}

bool TextView::requestEdit(const TextEdit& edit) {
    QPointer<TextView> self(this);
    if (delegate_ &&
        !delegate_->textViewShouldChangeText(this, edit.start, edit.length, edit.replacement)) {
        return false;
    }
    if (!self) {
        return false;
    }
    QTextCursor cursor(area_->document());
    // Both ends must lie in the document, since setPosition() leaves the cursor where it was for a
    // position outside it. Replacing 3 characters at 2 by "x" leaves the cursor at 3.
    cursor.setPosition(edit.start);
    cursor.setPosition(edit.start + edit.length, QTextCursor::KeepAnchor);
    cursor.insertText(edit.replacement);
    area_->setTextCursor(cursor);
    grow();
    // grow() may have called the delegate twice, so self is checked again before the report.
    if (self && delegate_) {
        delegate_->textViewDidChange(this);
    }
    return true;
}

}  // namespace ui
