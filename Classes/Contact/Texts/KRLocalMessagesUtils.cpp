/*
 * Keeps the templates as one JSON array in the user defaults. createMessages and
 * addMessageWithDictionary both build a complete list and store it through setMessagesWithArray,
 * which applies the size limit. A missing list and an empty one are different states: only an
 * existing list can be appended to.
 */
#include "KRLocalMessagesUtils.h"

#include "Defaults/Defaults.h"

namespace krlocalmessages {

const QString kMessage = QStringLiteral("message");

// In this order, each ending where the sent text goes on with the courier's phone number.
const QStringList& builtInMessages() {
    static const QStringList messages = {
        QStringLiteral("您的快递已经放在前台，请及时领取。快递Quillo电话"),
        QStringLiteral("请您在18:30之前，到小区门口领取包裹，询"),
        QStringLiteral("您的快递正在派送中，请准备收件。若不能来取件，请联系"),
    };
    return messages;
}

}  // namespace krlocalmessages

std::optional<QJsonArray> KRLocalMessagesUtils::getMessages() {
    const QJsonValue stored = defaults::value(kMessagesKey);
    if (stored.isUndefined() || stored.isNull()) {
        return std::nullopt;
    }
    // A stored value of another type becomes an empty array here, so the caller sees an empty list
    // and not a missing one.
    return stored.toArray();
}

void KRLocalMessagesUtils::setMessagesWithArray(const QJsonValue& list) {
    if (!list.isArray()) {
        return;
    }
    defaults::remove(kMessagesKey);
    QJsonArray kept;
    for (const QJsonValue& entry : list.toArray()) {
        if (kept.size() == kMaxMessages) {
            break;
        }
        kept.append(entry);
    }
    defaults::setValue(kMessagesKey, kept);
    defaults::synchronize();
}

void KRLocalMessagesUtils::createMessages() {
    if (!defaults::value(kMessagesKey).isUndefined() || allDeleted()) {
        return;
    }
    QJsonArray list;
    for (const QString& message : krlocalmessages::builtInMessages()) {
        list.append(QJsonObject{{krlocalmessages::kMessage, message}});
    }
    setMessagesWithArray(list);
}

void KRLocalMessagesUtils::addMessageWithDictionary(const QJsonObject& entry) {
    const std::optional<QJsonArray> stored = getMessages();
    if (!stored) {
        return;
    }
    QJsonArray list = *stored;
    const QStringList keys = entry.keys();
    // QJsonObject returns its keys sorted, so this tests for the alphabetically last key: an entry
    // with "id" and "message" is added, one with "message" and "time" is not.
    if (!keys.isEmpty() && keys.last() == krlocalmessages::kMessage) {
        list.append(entry);
    }
    // The newest entry stays at the end: the oldest at the front make room for it.
    while (list.size() > kMaxMessages) {
        list.removeFirst();
    }
    setMessagesWithArray(list);
}

bool KRLocalMessagesUtils::allDeleted() {
    return defaults::value(kDeletedKey).toBool();
}
