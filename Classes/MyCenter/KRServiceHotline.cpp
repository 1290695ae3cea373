/*
 * Reads the hotline from the settings at each call; a setting of 12-34 gives 1234 as its digits.
 */
#include "KRServiceHotline.h"

#include "Settings/Settings.h"

namespace KRServiceHotline {

QString number() {
    return settings::text(QStringLiteral("app.serviceHotline"));
}

QString digits() {
    QString digits;
    for (const QChar c : number()) {
        if (c.isDigit()) {
            digits += c;
        }
    }
    return digits;
}

}  // namespace KRServiceHotline
