/*
 * Wraps a Qt text edit in a view that asks its delegate about each user edit and changes height
 * with its text. Typed or pasted text goes to requestEdit(), which asks, changes the document,
 * then runs grow() and selectionMoved() before reporting the change. setText() and
 * setAttributedText() ask nobody but end in the same two calls. Delegate callbacks may destroy the
 * view, so methods that go on after one watch it through a QPointer. quiet_ holds selection
 * reports back while the document is between two states.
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
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <QtMath>
#include <memory>

namespace ui {

namespace {

// The cursor may stand before or after its anchor; selectionStart() and selectionEnd() put the two
// in order, so the length is never negative. Dragging back from 7 to 3 gives start 3, length 4.
TextInputFilter::Selection selectionOf(const QTextEdit* area) {
    const QTextCursor c = area->textCursor();
    return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

// Holds selection reports back for as long as it lives.
class QuietSelection {
public:
    explicit QuietSelection(int& depth) : depth_(depth) { ++depth_; }
    ~QuietSelection() { --depth_; }
    QuietSelection(const QuietSelection&) = delete;
    QuietSelection& operator=(const QuietSelection&) = delete;

private:
    int& depth_;
};

}  // namespace

// The editor inside a text view: every change of text is routed through the view first.
class AreaEditor : public RoutedEditor<QTextEdit, TextView> {
public:
    explicit AreaEditor(TextView* owner) : RoutedEditor(owner, true) {
        setAcceptRichText(false);
        // Qt's own undo would change the document without going through requestEdit().
        setUndoRedoEnabled(false);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(0);
        viewport()->setAutoFillBackground(false);
    }

protected:
    QString currentText() const override { return toPlainText(); }
    TextInputFilter::Selection currentSelection() const override { return selectionOf(this); }
    QString selectedPart() const override { return textCursor().selectedText(); }
    int positionAt(const QPoint& point) override { return cursorForPosition(point).position(); }

    // Whatever else would put text in through Qt's editor (its own paste, if anything called
    // it) asks as well. Drops never come: the editor takes none.
    void insertFromMimeData(const QMimeData* source) override {
        // The base method is not called, so the text gets in only if requestEdit() lets it; data
        // without text is dropped.
        if (source && source->hasText()) {
            const auto s = selectionOf(this);
            routeEdit(TextEdit{s.start, s.length, source->text()});
        }
    }
};

// The height given here becomes baseHeight_, the floor under every later fittingHeight(); resizing
// the view afterwards does not move it.
TextView::TextView(const QRectF& frame)
    : View(frame),
      area_(new AreaEditor(this)),
      font_(fonts::systemFont(16)),
      baseHeight_(frame.height()) {
    area_->setFont(font_);
    // A plain cursor move and a change of selection come by different signals, and one action may
    // raise both; selectionMoved() drops the repeat.
    connect(area_, &QTextEdit::cursorPositionChanged, this, [this] { selectionMoved(); });
    connect(area_, &QTextEdit::selectionChanged, this, [this] { selectionMoved(); });
    layoutSubviews();
}

TextView::~TextView() {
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
    QPointer<TextView> self(this);
    {
        // setPlainText() puts the cursor at the start before moveCursor() takes it to the end, and
        // the delegate should not hear of that stop. The scope closes before grow(), because a
        // delegate called there may destroy the view and quiet_ with it.
        QuietSelection quiet(quiet_);
        area_->setPlainText(text);
        area_->moveCursor(QTextCursor::End);
    }
    grow();
    if (self) {
        selectionMoved();
    }
}

void TextView::setAttributedText(const AttributedText& text) {
    QPointer<TextView> self(this);
    {
        QuietSelection quiet(quiet_);
        // fittingHeight() measures with font_ and lineSpacing_, so both are stored as well as
        // applied.
        font_ = text.font;
        area_->setFont(font_);
        lineSpacing_ = text.paragraph.lineSpacing;
        area_->setPlainText(text.text);
        QTextCursor all(area_->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat block;
        block.setLineHeight(lineSpacing_, QTextBlockFormat::LineDistanceHeight);
        block.setAlignment(text.paragraph.alignment);
        all.mergeBlockFormat(block);
        QTextCharFormat base;
        base.setFont(font_);
        if (text.color.isValid()) {
            base.setForeground(text.color);
        }
        // The base look goes first: ranges merged later override only the properties they set.
        all.mergeCharFormat(base);
        const int size = int(text.text.size());
        for (const TextRange& range : text.ranges) {
            // Clamping keeps both ends inside the text. With 10 characters, location 8 and length
            // 5 give 8 to 10; location 12 gives 10 to 10, which is skipped.
            const int from = qBound(0, range.location, size);
            const int to = qBound(from, range.location + range.length, size);
            if (to == from) {
                continue;
            }
            QTextCursor part(area_->document());
            part.setPosition(from);
            part.setPosition(to, QTextCursor::KeepAnchor);
            part.mergeCharFormat(TextLayout::formatOf(range));
        }
        area_->moveCursor(QTextCursor::End);
    }
    grow();
    if (self) {
        selectionMoved();
    }
}

TextInputFilter::Selection TextView::selectedRange() const {
    return selectionOf(area_);
}

void TextView::setSelectedRange(int location, int length) {
    // characterCount() includes the closing paragraph separator, so "abc" counts 4 and the last
    // cursor position is 3. A negative length ends up as a bare cursor at from.
    const int size = int(area_->document()->characterCount()) - 1;
    const int from = qBound(0, location, size);
    const int to = qBound(from, location + length, size);
    QTextCursor cursor(area_->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    area_->setTextCursor(cursor);
}

void TextView::selectionMoved() {
    if (quiet_ > 0) {
        return;
    }
    const TextInputFilter::Selection now = selectionOf(area_);
    if (now.start == reported_.start && now.length == reported_.length) {
        return;
    }
    // Noted before the delegate hears it, so a move of its own is reported as a new one.
    reported_ = now;
    if (delegate_) {
        delegate_->textViewDidChangeSelection(this);
    }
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
    // grow() returns early when the height stays the same, so the editor has to be placed here.
    layoutSubviews();
    grow();
}

void TextView::setLineLimits(int minimum, int maximum) {
    // The limits are forced into 1 <= minimum <= maximum, which qBound() in fittingHeight() relies
    // on: (4, 2) becomes 4 and 4.
    minLines_ = qMax(1, minimum);
    maxLines_ = qMax(minLines_, maximum);
    grow();
}

void TextView::layoutSubviews() {
    const QRectF b = bounds();
    area_->setGeometry(QRectF(inset_.left(), inset_.top(),
                              qMax<qreal>(0, b.width() - inset_.left() - inset_.right()),
                              qMax<qreal>(0, b.height() - inset_.top() - inset_.bottom()))
                           .toAlignedRect());
}

qreal TextView::fittingHeight() const {
    const qreal line = QFontMetricsF(font_).lineSpacing() + lineSpacing_;
    const qreal vertical = inset_.top() + inset_.bottom();
    // Count the laid-out lines at the editor's width, whatever the editor shows now.
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font_);
    doc.setPlainText(text());
    doc.setTextWidth(qMax<qreal>(1, frame().width() - inset_.left() - inset_.right()));
    // The document lays its blocks out only when asked for its size; before that a block
    // counts no lines, and a long line that wraps would count as one.
    doc.size();
    int lines = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        lines += qMax(1, block.layout()->lineCount());
    }
    // With a base height of 40, lines of 20, insets of 10 in all and limits 1 to 3, five lines
    // count as 3: minimum is max(40, 30) = 40, and the result is 40 + 2 * 20 = 80.
    lines = qBound(minLines_, lines, maxLines_);
    const qreal minimum = qMax(baseHeight_, minLines_ * line + vertical);
    return qMax(minimum, minimum + (lines - minLines_) * line);
}

QSizeF TextView::sizeThatFits(const QSizeF& size) const {
    const qreal width = size.width() > 0 ? size.width() : frame().width();
    // A clone keeps the ranges' fonts and the line spacing, and can be laid out at another width
    // without disturbing the editor.
    std::unique_ptr<QTextDocument> doc(area_->document()->clone());
    doc->setDocumentMargin(0);
    doc->setDefaultFont(font_);
    doc->setTextWidth(qMax<qreal>(1, width - inset_.left() - inset_.right()));
    return QSizeF(width, qCeil(doc->size().height()) + inset_.top() + inset_.bottom());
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
    if (!self || !Keyboard::take(this)) {
        return false;
    }
    area_->setFocus();
    if (delegate_) {
        delegate_->textViewDidBeginEditing(this);
    }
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
    // A view destroyed by its delegate no longer holds the keyboard, so giving it up counts as
    // done.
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

// Returns false when the delegate refuses or destroys the view while being asked, and true once
// the text is in, whatever later callbacks do.
bool TextView::requestEdit(const TextEdit& edit) {
    QPointer<TextView> self(this);
    if (delegate_ &&
        !delegate_->textViewShouldChangeText(this, edit.start, edit.length, edit.replacement)) {
        return false;
    }
    if (!self) {
        return false;
    }
    {
        QuietSelection quiet(quiet_);
        QTextCursor cursor(area_->document());
        cursor.setPosition(edit.start);
        // Selecting the stretch first makes one insertText() serve all edits: length 0 inserts, an
        // empty replacement deletes.
        cursor.setPosition(edit.start + edit.length, QTextCursor::KeepAnchor);
        cursor.insertText(edit.replacement);
        area_->setTextCursor(cursor);
    }
    grow();
    if (self) {
        selectionMoved();
    }
    if (self && delegate_) {
        delegate_->textViewDidChange(this);
    }
    return true;
}

}  // namespace ui
