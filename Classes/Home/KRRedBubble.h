#pragma once

#include "Network/KRRequestDelegate.h"

#include <QJsonObject>
#include <QString>

namespace ui {
class Label;
}

// The unread-message dot of the home screen and the grab list: the request asks for the
// system messages newer than the stored "Red_Bubble_Time"; the answer, kept under
// "Red_Bubble_Info", shows the dot while it counts one or more.
class KRRedBubble {
public:
    // "nlTime" when a time is stored and is not blank.
    static QJsonObject requestParam();
    // A result shows or hides the dot by its "nNum" and is stored; none changes nothing.
    static void answered(ui::Label* dot, const KRResult& result);
    // A new dot, hidden, placed over the bar's "my" item of a screen's view.
    static ui::Label* dot();
    // The dot as the stored answer has it; hidden when none is stored.
    static void showStored(ui::Label* dot);

    static inline const QString kInfoKey = QStringLiteral("Red_Bubble_Info");
    static inline const QString kTimeKey = QStringLiteral("Red_Bubble_Time");
};
