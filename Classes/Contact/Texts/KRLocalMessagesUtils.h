#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// The courier's own text-message templates, kept only on the phone in the user defaults:
// a list of entries {"message": body}, the body the composer sends first. At most 10; the
// three built-in ones are written once, unless the courier has ever deleted them all.
class KRLocalMessagesUtils {
public:
    static inline const QString kMessagesKey = QStringLiteral("localMessagesData");
    static inline const QString kDeletedKey = QStringLiteral("MESSAGEMODEL_DELETED");
    static constexpr int kMaxMessages = 10;

    // The stored list as it is; none when no list is stored.
    static std::optional<QJsonArray> getMessages();
    // Replaces the stored list with the first 10 entries of list; nothing (undefined or null)
    // or anything that is not a list leaves the stored list as it is.
    static void setMessagesWithArray(const QJsonValue& list);
    // Writes the built-in templates when no list is stored (an empty one counts as stored)
    // and the courier never deleted every template.
    static void createMessages();
    // Appends an entry whose keys end with "message" to a stored list, keeping its last 10.
    static void addMessageWithDictionary(const QJsonObject& entry);

    // Whether the courier once deleted the last template.
    static bool allDeleted();
};
