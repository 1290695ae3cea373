#pragma once

#include <QFont>

// The one system font of the phone stand-in: a CJK font installed by set-up, named by its file
// so that text measures the same on every machine (the system's font list serves it when that
// holds the file, the file itself otherwise). Sizes are in points, and one point is one logical
// pixel.
namespace fonts {

QString systemFamily();
QFont systemFont(qreal size);
QFont boldSystemFont(qreal size);
// A font the phone carries by name, or its stand-in installed by set-up: "DBLCDTempBlack",
// the digits of a calculator's display, is a seven-segment font; "Helvetica Light" and
// "HelveticaNeue-UltraLight", the thin faces of big numbers, are one extra-light face, with
// the system font drawing the characters it lacks. A name without one gives the system font.
QFont fontWithName(const QString& name, qreal size);

}  // namespace fonts
