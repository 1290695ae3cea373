/*
 * A text field built around a Qt line editor that never changes its text on its own for typed or
 * pasted input: the editor hands each edit to requestEdit(), which asks the delegate, applies it
 * and sends EditingChanged. Becoming and resigning first responder follow the same pattern of
 * asking, changing state, then telling. Delegate calls may destroy the field, so these methods
 * watch themselves through a QPointer.
 */
#include "TextField.h"

#include "Fonts/Fonts.h"
#include "Keyboard.h"
#include "RoutedEditor.h"
#include "UI/Controls/Button.h"
#include "UI/Views/Image.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace ui {

namespace {

constexpr qreal kFieldPadding = 7;  // text inset of a rounded field
constexpr qreal kClearSide = 19;    // the clear button's circle
constexpr qreal kClearRoom = kClearSide + 8;

// With nothing selected, the selection is the cursor's position with length 0, so an edit made
// from it inserts.
TextInputFilter::Selection selectionOf(const QLineEdit* line) {
    if (line->hasSelectedText()) {
        return {line->selectionStart(), int(line->selectedText().size())};
    }
    return {line->cursorPosition(), 0};
}

// Drawn on the first call, then shared by all fields.
Image clearImage() {
    static const Image image = Image::drawn(QSizeF(kClearSide, kClearSide), 2, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(180, 180, 186));
        p.drawEllipse(QRectF(0, 0, kClearSide, kClearSide));
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6.5, 6.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 6.5), QPointF(6.5, 12.5));
    });
    return image;
}

}  // namespace

// The editor inside a field: every change of text is routed through the field first.
class FieldEditor : public RoutedEditor<QLineEdit, TextField> {
public:
    // The false marks a one-line input: a paste is brought onto one line before it reaches the
    // field.
    explicit FieldEditor(TextField* owner) : RoutedEditor(owner, false) {
        setFrame(false);
        setDragEnabled(false);
    }

protected:
    QString currentText() const override { return text(); }
    TextInputFilter::Selection currentSelection() const override { return selectionOf(this); }
    QString selectedPart() const override { return selectedText(); }
    int positionAt(const QPoint& point) override { return cursorPositionAt(point); }
};

TextField::TextField(const QRectF& frame)
    : Control(frame),
      line_(new FieldEditor(this)),
      clear_(new Button),
      font_(fonts::systemFont(17)) {
    line_->setFont(font_);
    clear_->setImage(clearImage());
    // Hidden before the first layout, so an empty field gives the editor the full width.
    clear_->setHidden(true);
    clear_->addAction(ControlEvent::TouchUpInside, this, [this] { clearPressed(); });
    addSubview(clear_);
    layoutSubviews();
}

// A field destroyed while editing gives the keyboard up without asking or telling its delegate.
TextField::~TextField() {
    if (isFirstResponder()) {
        Keyboard::release(this);
    }
}

bool TextField::hasMarkedText() const {
    return line_->hasMarkedText();
}

QLineEdit* TextField::editor() const {
    return line_;
}

QString TextField::text() const {
    return line_->text();
}

// Text set from code goes straight in: the delegate is not asked and no EditingChanged is sent.
void TextField::setText(const QString& text) {
    line_->setText(text);
    refreshClearButton();
}

QString TextField::placeholder() const {
    return line_->placeholderText();
}

void TextField::setPlaceholder(const QString& placeholder, const QColor& color) {
    line_->setPlaceholderText(placeholder);
    line_->setPlaceholderColor(color);
}

void TextField::setFont(const QFont& font) {
    font_ = font;
    line_->setFont(font);
}

void TextField::setTextColor(const QColor& color) {
    line_->setPaletteTextColor(color);
}

void TextField::setTextAlignment(Qt::Alignment alignment) {
    // Callers choose the horizontal alignment; the vertical centring is added here.
    line_->setAlignment(alignment | Qt::AlignVCenter);
}

void TextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    line_->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setBorderStyle(BorderStyle style) {
    border_ = style;
    if (style == BorderStyle::RoundedRect) {
        setBackgroundColor(Qt::white);
        setCornerRadius(5);
        setBorder(0.5, QColor(204, 204, 204));
    } else {
        setBorder(0, QColor());
        setCornerRadius(0);
    }
    // The style decides the side padding, so the editor has to be placed again.
    layoutSubviews();
}

void TextField::setClearButtonMode(ClearButtonMode mode) {
    clearMode_ = mode;
    refreshClearButton();
}

bool TextField::isClearButtonShown() const {
    return !clear_->hidden();
}

// Whatever the mode, an empty field shows no button. It must run after each change of text, mode
// or editing_, the three things it reads.
void TextField::refreshClearButton() {
    bool show = false;
    switch (clearMode_) {
        case ClearButtonMode::Never:
            break;
        case ClearButtonMode::WhileEditing:
            show = editing_;
            break;
        case ClearButtonMode::UnlessEditing:
            show = !editing_;
            break;
        case ClearButtonMode::Always:
            show = true;
            break;
    }
    show = show && !text().isEmpty();
    // True when the button's state differs from the one wanted; only then does the editor's width
    // change and need a new layout.
    if (show == clear_->hidden()) {
        clear_->setHidden(!show);
        layoutSubviews();
    }
}

// The editor gets what padding and button leave: a rounded field 200 wide with the button shown
// puts it at 7, 200 - 14 - 27 = 159 wide. The rectangle is widened to whole pixels, as widget
// geometry is in integers, and a field too narrow gives width 0, not a negative one.
void TextField::layoutSubviews() {
    const QRectF b = bounds();
    const qreal pad = border_ == BorderStyle::RoundedRect ? kFieldPadding : 0;
    const qreal room = clear_->hidden() ? 0 : kClearRoom;
    clear_->setFrame(QRectF(b.width() - kClearRoom, 0, kClearRoom, b.height()));
    line_->setGeometry(
        QRectF(pad, 0, qMax<qreal>(0, b.width() - 2 * pad - room), b.height()).toAlignedRect());
}

// True means the field has, or had, the keyboard; when it already has it, nobody is asked or told
// again.
bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) {
        return true;
    }
    QPointer<TextField> self(this);
    if (delegate_ && !delegate_->textFieldShouldBeginEditing(this)) {
        return false;
    }
    // The check comes first so that a field destroyed by its delegate is never handed to the
    // keyboard.
    if (!self || !Keyboard::take(this)) {
        return false;
    }
    // Set before refreshClearButton(), which reads it. The editor's focus policy refuses clicks
    // and Tab, so it gets focus from this call.
    editing_ = true;
    line_->setFocus();
    refreshClearButton();
    if (delegate_) {
        delegate_->textFieldDidBeginEditing(this);
    }
    if (!self) {
        return true;
    }
    sendActions(ControlEvent::EditingDidBegin);
    // Touches no member, so it needs no check that the field outlived the actions.
    Keyboard::announce();
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) {
        return true;
    }
    QPointer<TextField> self(this);
    // A refusal leaves editing, focus and keyboard as they were.
    if (delegate_ && !delegate_->textFieldShouldEndEditing(this)) {
        return false;
    }
    if (!self) {
        return true;
    }
    // All state is settled before the delegate hears of the end, so it sees a field no longer
    // editing.
    editing_ = false;
    line_->deselect();
    line_->clearFocus();
    Keyboard::release(this);
    refreshClearButton();
    if (delegate_) {
        delegate_->textFieldDidEndEditing(this);
    }
    if (self) {
        sendActions(ControlEvent::EditingDidEnd);
    }
    return true;
}

// Returns whether the edit was applied. A delegate that wants a different text can set it itself
// and refuse the edit.
bool TextField::requestEdit(const TextEdit& edit) {
    QPointer<TextField> self(this);
    if (delegate_ && !delegate_->textFieldShouldChangeCharacters(this, edit.start, edit.length,
                                                                 edit.replacement)) {
        return false;
    }
    if (!self) {
        return false;
    }
    line_->setText(TextInputFilter::applied(line_->text(), edit));
    // QLineEdit::setText() moves the cursor to the end, so it is put back behind the new
    // characters: two put in at 3 leave it at 5.
    line_->setCursorPosition(edit.start + int(edit.replacement.size()));
    refreshClearButton();
    // Comes last, as a receiver may destroy the field.
    sendActions(ControlEvent::EditingChanged);
    return true;
}

// With autoReturn_ set, the editor swallows Return while the field is empty.
bool TextField::returnKeyDisabled() const {
    return autoReturn_ && text().isEmpty();
}

void TextField::returnPressed() {
    if (delegate_) {
        delegate_->textFieldShouldReturn(this);
    }
}

void TextField::clearPressed() {
    if (delegate_ && !delegate_->textFieldShouldClear(this)) {
        return;
    }
    setText(QString());
    // setText() sends nothing itself, so the clearing is announced here; the delegate was asked
    // only whether to clear, not about a change of characters.
    sendActions(ControlEvent::EditingChanged);
}

}  // namespace ui
