/*
 * Builds one menu entry from a dictionary by passing three keys through the same text conversion;
 * an absent key reaches it as an undefined value.
 */
#include "KRPersonalList.h"

#include "Base/Utils/KRValue.h"

KRPersonalList KRPersonalList::personalListWithDict(const QJsonObject& dict) {
    KRPersonalList entry;
    entry.indexName = KRValue::textValue(dict.value(QStringLiteral("indexName")));
    entry.indexIcon = KRValue::textValue(dict.value(QStringLiteral("indexIcon")));
    entry.indexComment = KRValue::textValue(dict.value(QStringLiteral("indexComment")));
    return entry;
}
