#pragma once

#include "Network/KRRequestDelegate.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace ui {
class Label;
}

// The unread-message dot of the home screen and the grab list: the request asks for the
// system messages newer than the stored "Red_Bubble_Time"; the answer, kept under
// "Red_Bubble_Info", shows the dot while it counts one or more. Reading the system messages
// moves the time on and drops the answer. Each screen that asks keeps one of these for its
// request.
class KRRedBubble {
public:
    // The parameters of a new request: "nlTime" when a time is stored and is not blank.
    QJsonObject ask();
    // A result shows or hides the dot by its "nNum" and is stored; none changes nothing, and
    // neither does one asked before the courier last read the messages: it counts what
    // reading has cleared since.
    void answered(ui::Label* dot, const KRResult& result);

    // The courier has read the system messages, newestTime being the newest one's "time":
    // counting starts after it, and the stored answer goes.
    static void read(const QJsonValue& newestTime);
    // The mark goes altogether, for another courier, who does not count from this one's
    // reading.
    static void forget();

    // Whether the stored answer counts one message or more.
    static bool unread();
    // A new dot, hidden, placed over the bar's "my" item of a screen's view.
    static ui::Label* dot();
    // The dot as the stored answer has it; hidden when none is stored.
    static void showStored(ui::Label* dot);

    static inline const QString kInfoKey = QStringLiteral("Red_Bubble_Info");
    static inline const QString kTimeKey = QStringLiteral("Red_Bubble_Time");

private:
    // How often the mark was cleared when this screen last asked.
    quint64 askedAt_ = 0;
};
