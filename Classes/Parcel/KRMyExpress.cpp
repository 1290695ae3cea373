/*
 * Holds one parcel's data, filled from JSON in two forms. The constructor reads keys spelled like
 * the fields themselves, while setDetailExpressResult reads the service's shorter keys and
 * overwrites what they cover, including the list of tracking steps.
 */
#include "KRMyExpress.h"

#include "Base/Utils/KRValue.h"

#include <QJsonArray>

namespace krmyexpress {

// Turns a null text into an empty one, so a field set through here is never a null QString.
QString textOf(const QJsonObject& dict, const char* key) {
    const QString text = KRValue::textValue(dict.value(QLatin1String(key)));
    return text.isNull() ? QStringLiteral("") : text;
}

float floatOf(const QJsonObject& dict, const char* key) {
    const QJsonValue value = dict.value(QLatin1String(key));
    // Catches JSON null only. A missing key is undefined, which isNull() does not match, so it
    // goes through KRValue::doubleValue.
    return value.isNull() ? 0.0f : float(KRValue::doubleValue(value));
}

}  // namespace krmyexpress

QJsonObject KRMyExpress::stepOf(const QJsonObject& entry) {
    QJsonObject step;
    // A step has all four keys afterwards, so readers need not test for them. A missing one
    // becomes empty text, while an explicit null is kept.
    for (const char* key : {"content", "remark", "status", "time"}) {
        const QJsonValue value = entry.value(QLatin1String(key));
        step.insert(QLatin1String(key),
                    value.isUndefined() ? QJsonValue(QStringLiteral("")) : value);
    }
    return step;
}

void KRMyExpress::setDetailExpressResult(const QJsonObject& reply) {
    using krmyexpress::textOf;
    detailExpressResult = reply;
    expressComment = textOf(reply, "comment");
    companyId = textOf(reply, "corId");
    companyName = textOf(reply, "corName");
    companyPhone = textOf(reply, "corPhone");
    expressNumber = textOf(reply, "expNum");
    sendName = textOf(reply, "sName");
    revName = textOf(reply, "rName");
    const QJsonValue status = reply.value(QStringLiteral("status"));
    // A null status counts as 2, which expressForStatu words as "已发货".
    expressStatus = status.isNull() ? 2 : KRValue::integerValue(status);
    courierLat = krmyexpress::floatOf(reply, "couLat");
    courierLon = krmyexpress::floatOf(reply, "couLon");
    // Cleared first so that a second reply replaces the steps instead of adding to them.
    processList.clear();
    for (const QJsonValue& entry : reply.value(QStringLiteral("procList")).toArray()) {
        if (entry.isObject()) {
            // Prepending reverses the service's order: A, B, C is stored as C, B, A. Entries that
            // are not objects are skipped.
            processList.prepend(stepOf(entry.toObject()));
        }
    }
}

KRMyExpress::KRMyExpress(const QJsonObject& dict) {
    using krmyexpress::textOf;
    // Going through the keys present leaves a field at its default when its key is missing, rather
    // than setting it to empty or 0.
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("expressType")) {
            expressType = KRValue::integerValue(it.value());
        } else if (key == QLatin1String("expressStatus")) {
            expressStatus = KRValue::integerValue(it.value());
        } else if (key == QLatin1String("companyId")) {
            companyId = textOf(dict, "companyId");
        } else if (key == QLatin1String("companyName")) {
            companyName = textOf(dict, "companyName");
        } else if (key == QLatin1String("companyLogo")) {
            companyLogo = textOf(dict, "companyLogo");
        } else if (key == QLatin1String("expressNumber")) {
            expressNumber = textOf(dict, "expressNumber");
        } else if (key == QLatin1String("companyPhone")) {
            companyPhone = textOf(dict, "companyPhone");
        } else if (key == QLatin1String("expressComment")) {
            expressComment = textOf(dict, "expressComment");
        }
    }
}

KRMyExpress KRMyExpress::myExpressWithDict(const QJsonObject& dict) {
    return KRMyExpress(dict);
}

QString KRMyExpress::expressForStatu(qint64 status) {
    switch (status) {
        case 1:
            return QStringLiteral("已揽收");
        case 2:
            return QStringLiteral("已发货");
        // Every status other than 1 and 2 reads as signed for, 0 and negative values included.
        default:
            return QStringLiteral("已签收");
    }
}

// Maps field names to the service's keys; companyId and companyLogo share "corId".
// setDetailExpressResult spells its keys out itself, so a renamed key has to change in both
// places.
const QMap<QString, QString>& KRMyExpress::replacedKeyFromPropertyName() {
    static const QMap<QString, QString> table{
        {"expressStatus", "status"}, {"companyId", "corId"},      {"companyName", "corName"},
        {"companyLogo", "corId"},    {"expressNumber", "expNum"}, {"sendName", "sName"},
        {"revName", "rName"},        {"expressDate", "time"},     {"companyPhone", "corPhone"},
        {"courierLon", "couLon"},    {"courierLat", "couLat"},    {"expressComment", "comment"},
        {"laLog", "laLog"},          {"sended", "send"},
    };
    return table;
}
