/*
 * Decides what a key press or an input-method event would do to a text, and returns that as an
 * Outcome without changing anything itself. forKey() tries its cases in a fixed order and the
 * first match wins, so shortcuts are settled before deletion, return and typed characters.
 * applied() works out the text an edit would leave. No state is kept between calls.
 */
#include "TextInputFilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTextBoundaryFinder>

namespace ui {

namespace {

// Empty text gives false, so keys that produce no characters are not taken for typing. One control
// character spoils the whole string, except a tab in multiline text.
bool printable(const QString& text, bool multiline) {
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control && !(multiline && c == QLatin1Char('\t'))) {
            return false;
        }
    }
    return !text.isEmpty();
}

TextInputFilter::Outcome edit(TextInputFilter::Selection s, const QString& replacement) {
    return {TextInputFilter::Kind::Edit, TextEdit{s.start, s.length, replacement}};
}

}  // namespace

// The pair "\r\n" has to be replaced before its single characters: "a\r\nb" becomes "a b", where
// the other order would leave two blanks.
QString TextInputFilter::pasted(const QString& clipboard, bool multiline) {
    if (multiline) {
        return clipboard;
    }
    QString line = clipboard;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

// Ranges outside the text are clamped, not refused: on "abc", start 5 and length 2 become 3 and 0,
// so the replacement is appended.
QString TextInputFilter::applied(const QString& text, const TextEdit& e) {
    QString result = text;
    const int start = qBound(0, e.start, int(text.size()));
    const int length = qBound(0, e.length, int(text.size()) - start);
    result.replace(start, length, e.replacement);
    return result;
}

TextInputFilter::Outcome TextInputFilter::forKey(const QKeyEvent& event, const QString& text,
                                                 Selection s, const QString& clipboard,
                                                 bool multiline) {
    if (event.matches(QKeySequence::Paste)) {
        return edit(s, pasted(clipboard, multiline));
    }
    if (event.matches(QKeySequence::Cut)) {
        return s.length > 0 ? Outcome{Kind::Cut, TextEdit{s.start, s.length, QString()}}
                            : Outcome{Kind::Block, {}};
    }
    if (event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo) ||
        event.matches(QKeySequence::DeleteStartOfWord) ||
        event.matches(QKeySequence::DeleteEndOfWord) ||
        event.matches(QKeySequence::DeleteEndOfLine) ||
        event.matches(QKeySequence::DeleteCompleteLine)) {
        return {Kind::Block, {}};
    }
    const int key = event.key();
    // The word and line deletions were blocked above; tested later, such a chord could pass here
    // for a plain Backspace or Delete.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (s.length > 0) {
            return edit(s, QString());
        }
        // A whole character goes, surrogate pairs and combining marks included.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        finder.setPosition(s.start);
        const int other =
            key == Qt::Key_Backspace ? finder.toPreviousBoundary() : finder.toNextBoundary();
        // The finder answers -1 when there is no boundary further on, as with Backspace at the
        // start of the text or Delete at its end.
        if (other < 0 || other == s.start) {
            return {Kind::Block, {}};
        }
        // With the cursor at 2 behind a surrogate pair, Backspace finds boundary 0 and removes [0,
        // 2).
        const int from = qMin(other, s.start);
        return edit(Selection{from, qAbs(other - s.start)}, QString());
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        return multiline ? edit(s, QStringLiteral("\n")) : Outcome{Kind::Return, {}};
    }
    const Qt::KeyboardModifiers shortcut = Qt::ControlModifier | Qt::MetaModifier;
    // Alt is not in the shortcut mask, so characters typed with it still count as text.
    if (printable(event.text(), multiline) && !(event.modifiers() & shortcut)) {
        return edit(s, event.text());
    }
    // Has to come before the check below, which would block Tab for its control character.
    if (key == Qt::Key_Tab && !multiline) {
        return {Kind::PassThrough, {}};
    }
    // Control characters that are no known shortcut would edit behind the delegate's back.
    if (!event.text().isEmpty() && !(event.modifiers() & shortcut)) {
        return {Kind::Block, {}};
    }
    return {Kind::PassThrough, {}};
}

TextInputFilter::Outcome TextInputFilter::forInputMethod(const QInputMethodEvent& event,
                                                         Selection s) {
    // Only the pre-edit string changes here. An empty commit with a replacement length is a
    // deletion and goes on.
    if (event.commitString().isEmpty() && event.replacementLength() == 0) {
        return {Kind::PassThrough, {}};
    }
    // A selection is what the commit replaces; the event's own range is then ignored.
    if (s.length > 0) {
        return edit(s, event.commitString());
    }
    // The event counts its range from the cursor: cursor 5, start -2 and length 2 give [3, 5).
    return edit(Selection{qMax(0, s.start + event.replacementStart()), event.replacementLength()},
                event.commitString());
}

}  // namespace ui
