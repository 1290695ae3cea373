#pragma once

#include "KeyboardType.h"
#include "PrimarySelection.h"
#include "TextInputFilter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>

namespace ui {

// A Qt text editor inside one of our text inputs (Owner): it takes focus only through the
// owner's responder rules, takes keys only while the owner has the keyboard, and hands
// every change of text to the owner, which asks its delegate and applies it. Every way text
// comes in (a key, an input-method commit, a paste, the X11 selection pasted by a middle
// click) goes through routeEdit(): what the owner's keyboard lets in of what it holds
// (enteredOn()), then the owner; Qt's editors would insert the middle click's selection by
// themselves, past the owner. Drops are not taken at all: a phone's text inputs have none.
//
// Owner provides isFirstResponder(), becomeFirstResponder(), requestEdit(const TextEdit&),
// returnPressed(), returnKeyDisabled(), keyboardType() and textContentType(); the editor
// provides its text, selection and the text position under a point.
template <class Base, class Owner>
class RoutedEditor : public Base {
public:
    RoutedEditor(Owner* owner, bool multiline) : Base(owner), owner_(owner), multiline_(multiline) {
        Base::setFocusPolicy(Qt::NoFocus);
        Base::setContextMenuPolicy(Qt::NoContextMenu);
        Base::setAcceptDrops(false);
        Base::setAttribute(Qt::WA_TranslucentBackground);
        Base::setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    }

    // The placeholder's colour (an invalid colour: the usual light grey) and the text's.
    void setPlaceholderColor(const QColor& color) {
        setPaletteColor(QPalette::PlaceholderText, color.isValid() ? color : QColor(199, 199, 205));
    }
    void setPaletteTextColor(const QColor& color) { setPaletteColor(QPalette::Text, color); }
    // An input method is composing text that is not yet committed.
    bool hasMarkedText() const { return marked_; }

protected:
    virtual QString currentText() const = 0;
    virtual TextInputFilter::Selection currentSelection() const = 0;
    virtual QString selectedPart() const = 0;
    // The text position nearest to a point of the editor (its viewport's, for a scroll area).
    virtual int positionAt(const QPoint& point) = 0;

    void mousePressEvent(QMouseEvent* event) override {
        if (passesPress(event)) {
            Base::mousePressEvent(event);
        }
    }
    // The second press of a double click is a second tap, under the same rules as the first.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (passesPress(event)) {
            Base::mouseDoubleClickEvent(event);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::MiddleButton) {
            Base::mouseReleaseEvent(event);
            return;
        }
        event->accept();
        if (owner_->isFirstResponder()) {
            pasteAt(positionAt(event->position().toPoint()), PrimarySelection::text());
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (!owner_->isFirstResponder()) {
            event->ignore();  // no keyboard, no typing
            return;
        }
        event->accept();
        const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (returnKey && owner_->returnKeyDisabled()) {
            return;
        }
        const auto outcome =
            TextInputFilter::forKey(*event, currentText(), currentSelection(),
                                    QGuiApplication::clipboard()->text(), multiline_);
        switch (outcome.kind) {
            case TextInputFilter::Kind::PassThrough:
                Base::keyPressEvent(event);
                break;
            case TextInputFilter::Kind::Cut:
                QGuiApplication::clipboard()->setText(selectedPart());
                routeEdit(outcome.edit);
                break;
            case TextInputFilter::Kind::Edit:
                routeEdit(outcome.edit);
                break;
            case TextInputFilter::Kind::Return:
                owner_->returnPressed();
                break;
            case TextInputFilter::Kind::Block:
                break;
        }
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        if (!owner_->isFirstResponder()) {
            event->ignore();
            return;
        }
        // Only the default keyboard has input methods that compose: on the others nothing is
        // marked, and a commit comes in as the keyboard lets in any text that comes at once.
        const bool composes = owner_->keyboardType() == KeyboardType::Default;
        QInputMethodEvent preedit(
            composes ? event->preeditString() : QString(),
            composes ? event->attributes() : QList<QInputMethodEvent::Attribute>());
        marked_ = !preedit.preeditString().isEmpty();
        const auto outcome = TextInputFilter::forInputMethod(*event, currentSelection());
        if (outcome.kind == TextInputFilter::Kind::PassThrough) {
            Base::inputMethodEvent(&preedit);
            event->accept();
            return;
        }
        QPointer<Base> self(this);
        routeEdit(outcome.edit);
        if (self) {
            // The composition still going on is shown; the committed part is settled.
            Base::inputMethodEvent(&preedit);
        }
        event->accept();
    }

    // Whether Qt's editor gets a press: only once the owner has the keyboard (a field that may
    // not edit takes no press at all), and never the middle button's, whose paste comes with
    // the release.
    bool passesPress(QMouseEvent* event) {
        if (!owner_->isFirstResponder() && !owner_->becomeFirstResponder()) {
            event->accept();
            return false;
        }
        if (event->button() == Qt::MiddleButton) {
            event->accept();
            return false;
        }
        return true;
    }

    // Hands a change to the owner with what the keyboard lets in of it, on one line in a
    // one-line input whichever way it came. A change that brought characters and keeps none,
    // or that a pad refuses whole, is no change: a selection stays rather than give way to
    // nothing.
    bool routeEdit(TextEdit edit) {
        if (!edit.replacement.isEmpty()) {
            const std::optional<QString> entered = enteredOn(
                owner_->keyboardType(), TextInputFilter::pasted(edit.replacement, multiline_),
                owner_->textContentType());
            if (!entered || entered->isEmpty()) {
                return false;
            }
            edit.replacement = *entered;
        }
        return owner_->requestEdit(edit);
    }

    // Text put in at a position, not over the selection, as a middle click puts it.
    bool pasteAt(int position, const QString& text) {
        if (text.isEmpty()) {
            return false;
        }
        return routeEdit(TextEdit{position, 0, text});
    }

    Owner* owner_;

private:
    void setPaletteColor(QPalette::ColorRole role, const QColor& color) {
        QPalette palette = Base::palette();
        palette.setColor(role, color);
        Base::setPalette(palette);
    }

    bool multiline_;
    bool marked_ = false;
};

}  // namespace ui
