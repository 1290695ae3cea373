#pragma once

#include <QString>

class QInputMethodEvent;
class QKeyEvent;

namespace ui {

// One change to a text: the range [start, start + length) gives way to replacement.
struct TextEdit {
    int start = 0;
    int length = 0;
    QString replacement;
};

// Works out what a key press or an input-method event would do to a text input, so that
// every change (typing, paste, cut, delete, input-method commit) can be put to the input's
// delegate before it happens. Keys that only move the cursor or select pass through.
class TextInputFilter {
public:
    enum class Kind {
        PassThrough,  // let the editor handle it: it changes no text
        Edit,         // ask, then apply the edit
        Cut,          // copy the selection, then ask and apply the edit that removes it
        Return,       // the return key of a one-line input
        Block,        // changes text in a way inputs do not offer (undo, word deletion)
    };
    struct Outcome {
        Kind kind = Kind::PassThrough;
        TextEdit edit;
    };
    struct Selection {
        int start = 0;  // the cursor when nothing is selected
        int length = 0;
    };

    static Outcome forKey(const QKeyEvent& event, const QString& text, Selection selection,
                          const QString& clipboard, bool multiline);
    // The part of an input-method event that changes text (its commit); the pre-edit
    // string is the editor's to show.
    static Outcome forInputMethod(const QInputMethodEvent& event, Selection selection);
    // Text pasted into a one-line input keeps to one line.
    static QString pasted(const QString& clipboard, bool multiline);
    static QString applied(const QString& text, const TextEdit& edit);
};

}  // namespace ui
