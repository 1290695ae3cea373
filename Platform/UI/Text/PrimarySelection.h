#pragma once

#include <QString>

namespace ui {

// The text a middle click pastes into a text input: the X11 selection (what was last
// selected anywhere) where the platform keeps one, as on a Linux desktop. Where it keeps
// none (the offscreen platform), a text of the process's own stands in for it, so the way in
// can be driven all the same.
class PrimarySelection {
public:
    static QString text();
    static void setText(const QString& text);
};

}  // namespace ui
