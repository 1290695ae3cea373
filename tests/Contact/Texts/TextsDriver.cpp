/*
 * Turns typing, pasting and clicking into Qt events for the tests. The key functions go through
 * driver::send, which finds the input that has the keyboard and delivers the event at once, so its
 * effect can be checked on return. An input must therefore have the keyboard before any of them is
 * called.
 */
#include "TextsDriver.h"

#include "UI/Text/Keyboard.h"
#include "UI/Text/PrimarySelection.h"
#include "UI/Text/TextField.h"
#include "UI/Text/TextView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>

namespace krtest::texts {

namespace driver {

// Gives the Qt widget inside the first responder, or null when there is no responder or it is
// neither a text field nor a text view.
QWidget* keyboardEditor() {
    ui::View* responder = ui::Keyboard::firstResponder();
    if (auto* field = qobject_cast<ui::TextField*>(responder)) {
        return field->editor();
    }
    if (auto* view = qobject_cast<ui::TextView*>(responder)) {
        return view->editor();
    }
    return nullptr;
}

void send(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* editor = keyboardEditor();
    // The assertion leaves only this function; the calling test goes on with the failure recorded.
    ASSERT_NE(editor, nullptr) << "no input has the keyboard";
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(editor, &press);
}

// Upper and lower case give the same key, as on a keyboard: 'c' and 'C' are both Key_A + 2, and
// the event's text tells them apart. Characters outside Latin-1 become 0 in toLatin1() and end as
// Key_unknown, unless they are digits.
int keyFor(QChar c) {
    if (c.isDigit()) {
        return Qt::Key_0 + c.digitValue();
    }
    if (c.toLatin1() >= 'A' && c.toLatin1() <= 'Z') {
        return Qt::Key_A + (c.toLatin1() - 'A');
    }
    if (c.toLatin1() >= 'a' && c.toLatin1() <= 'z') {
        return Qt::Key_A + (c.toLatin1() - 'a');
    }
    return c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_unknown);
}

}  // namespace driver

void typeKeys(const QString& text) {
    for (const QString& keyText : krtest::keyTexts(text)) {
        // The first unit alone picks the key, while the event carries the whole piece of text.
        driver::send(driver::keyFor(keyText.at(0)), keyText);
    }
}

void pressBackspace() {
    driver::send(Qt::Key_Backspace, QString());
}

void pressDelete() {
    driver::send(Qt::Key_Delete, QString());
}

void pressReturn() {
    driver::send(Qt::Key_Return, QStringLiteral("\r"));
}

void paste(const QString& text) {
    // The clipboard has to be filled before Ctrl+V is sent, and it keeps the text afterwards.
    QGuiApplication::clipboard()->setText(text);
    driver::send(Qt::Key_V, QString(), Qt::ControlModifier);
}

void middleClick(const QString& selection) {
    QWidget* editor = driver::keyboardEditor();
    ASSERT_NE(editor, nullptr) << "no input has the keyboard";
    if (auto* area = qobject_cast<QAbstractScrollArea*>(editor)) {
        // A scroll area such as QTextEdit takes its mouse events on the viewport; a line edit
        // takes them itself.
        editor = area->viewport();
    }
    ui::PrimarySelection::setText(selection);
    const QPointF start(1, editor->height() / 2.0);
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, start, editor->mapToGlobal(start), Qt::MiddleButton,
                          type == QEvent::MouseButtonPress ? Qt::MiddleButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(editor, &click);
    }
    ui::PrimarySelection::setText(QString());
}

QPointF pointAtCharacter(ui::TextView* view, int position) {
    // A separate cursor on the same document, so measuring does not move the one in the editor.
    QTextCursor cursor(view->editor()->document());
    cursor.setPosition(position);
    const QRect at = view->editor()->cursorRect(cursor);
    // Just right of the cursor before the character, half way down its line.
    const QPoint inside(at.left() + 3, at.center().y());
    // cursorRect() is in viewport coordinates, and mapTo() needs the window to be an ancestor, so
    // the view must already be in one.
    return view->editor()->viewport()->mapTo(view->window(), inside);
}

void settle(int ms) {
    // Time moves first, so that objects given up when a slide ends are deleted in the same call.
    advanceClock(ms);
    flushDeletes();
}

}  // namespace krtest::texts
