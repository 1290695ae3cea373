/*
 * Keeps the leading dialable characters of a phone text and opens them as a "tel:" URL through the
 * shared application.
 */
#include "KRTelephone.h"

#include "Application/Application.h"

#include <QUrl>

QString KRTelephone::dialableNumber(const QString& phone) {
    QString kept;
    for (const QChar c : phone) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || QStringView(u"+*#-()").contains(c)) {
            kept.append(c);
        } else if (!c.isSpace()) {
            // Blanks skip this branch and the scan goes on, so "010 12;34" gives "01012".
            break;
        }
    }
    return kept;
}

bool KRTelephone::dial(const QString& phone) {
    const QString number = dialableNumber(phone);
    if (number.isEmpty()) {
        return false;
    }
    return app::Application::shared().openURL(QUrl(QStringLiteral("tel:") + number));
}
