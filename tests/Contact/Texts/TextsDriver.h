#pragma once

#include "UiSupport.h"

#include <QPointF>
#include <QString>
#include <QStringList>

class QWidget;
namespace ui {
class TextView;
class View;
class Window;
}  // namespace ui

namespace krtest::texts {

// The courier record the texts are built around: company "顺达快递", phone 13800000000.
inline const QString kPrefix = QStringLiteral("【Tolvena】顺达快递, ");
inline const QString kTail = QStringLiteral(" 13800000000。");

// Keys on whatever input has the keyboard, as the courier types them.
void typeKeys(const QString& text);
void pressBackspace();
void pressDelete();
void pressReturn();
void paste(const QString& text);
// A middle click at the start of the input that has the keyboard, with the text as the X11
// selection: the desktop's other paste.
void middleClick(const QString& selection);

using krtest::tapOn;
// The window point over the character at position of a text view.
QPointF pointAtCharacter(ui::TextView* view, int position);

using krtest::hudTexts;
// Lets shown messages go and slides settle.
void settle(int ms = 400);

}  // namespace krtest::texts
