/*
 * Copies one broadcast's title, text and date out of its JSON object, leaving all three null for
 * any other value.
 */
#include "KRHomeMessage.h"

#include "Base/Utils/KRValue.h"

#include <QJsonObject>

KRHomeMessage::KRHomeMessage(const QJsonValue& dictionary) {
    if (!dictionary.isObject()) {
        return;
    }
    const QJsonObject d = dictionary.toObject();
    title = KRValue::textValue(d.value(QStringLiteral("title")));
    msg = KRValue::textValue(d.value(QStringLiteral("msg")));
    date = KRValue::textValue(d.value(QStringLiteral("date")));
}
