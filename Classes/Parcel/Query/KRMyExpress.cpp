/*
 * Fills a parcel object from JSON in two ways. The constructor takes a dictionary keyed by the
 * object's own field names, while a detail reply arrives under the service's shorter keys and
 * overwrites part of an existing object. Both convert through the same helpers, so a number may
 * arrive as text and the other way round. The table at the end pairs field names with service keys
 * for callers; neither way of filling reads it.
 */
#include "KRMyExpress.h"

#include "Base/Utils/KRValue.h"

#include <QHash>

namespace krmyexpress {

float floatOf(const QJsonObject& dict, const char* key) {
    // An explicit null becomes 0 here. A missing key is undefined, which isNull() does not report,
    // so it goes on to KRValue.
    const QJsonValue value = dict.value(QLatin1String(key));
    return value.isNull() ? 0.0f : float(KRValue::doubleValue(value));
}

// A field named by its own key takes the value as given: a text field a text (a number as its
// text), a number field a number (a text as the number it holds).
QString textOf(const QJsonValue& value) {
    // A null text is turned into an empty one, so the text fields set through here are not null
    // strings.
    const QString text = KRValue::textValue(value);
    return text.isNull() ? QStringLiteral("") : text;
}

QString textOf(const QJsonObject& dict, const char* key) {
    return textOf(dict.value(QLatin1String(key)));
}

qint64 integerOf(const QJsonValue& value) {
    return KRValue::integerValue(value);
}

float floatOf(const QJsonValue& value) {
    return float(KRValue::doubleValue(value));
}

}  // namespace krmyexpress

// Cuts an entry down to four keys, all present in the result. A missing one becomes an empty text,
// but an explicit null is passed on as null, so readers still have to expect it.
QJsonObject KRMyExpress::stepOf(const QJsonObject& entry) {
    QJsonObject step;
    for (const char* key : {"content", "remark", "status", "time"}) {
        const QJsonValue value = entry.value(QLatin1String(key));
        step.insert(QLatin1String(key),
                    value.isUndefined() ? QJsonValue(QStringLiteral("")) : value);
    }
    return step;
}

// Type, logo, date, laLog and sended are not touched and keep what they had before the reply.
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
    // An explicit null counts as 2, which expressForStatu() shows as "已发货".
    expressStatus = status.isNull() ? 2 : KRValue::integerValue(status);
    courierLat = krmyexpress::floatOf(reply, "couLat");
    courierLon = krmyexpress::floatOf(reply, "couLon");
    // Emptied first, so a second reply replaces the steps instead of adding to them.
    processList.clear();
    for (const QJsonObject& entry :
         KRValue::dictionariesOf(reply.value(QStringLiteral("procList")))) {
        // Prepending turns the order round: entries A, B, C of the reply are stored as C, B, A.
        processList.prepend(stepOf(entry));
    }
}

KRMyExpress::KRMyExpress(const QJsonObject& dict) {
    using Setter = void (*)(KRMyExpress&, const QJsonValue&);
    // Built once and shared by all objects; the lambdas capture nothing, so they convert to plain
    // function pointers. A new field needs an entry here to be read from a dictionary. Unlike a
    // detail reply, "processList" is taken in the order given, without stepOf().
    static const QHash<QString, Setter> setters{
        {"expressType",
         [](KRMyExpress& e, const QJsonValue& v) { e.expressType = krmyexpress::integerOf(v); }},
        {"expressStatus",
         [](KRMyExpress& e, const QJsonValue& v) { e.expressStatus = krmyexpress::integerOf(v); }},
        {"companyId",
         [](KRMyExpress& e, const QJsonValue& v) { e.companyId = krmyexpress::textOf(v); }},
        {"companyName",
         [](KRMyExpress& e, const QJsonValue& v) { e.companyName = krmyexpress::textOf(v); }},
        {"companyLogo",
         [](KRMyExpress& e, const QJsonValue& v) { e.companyLogo = krmyexpress::textOf(v); }},
        {"expressNumber",
         [](KRMyExpress& e, const QJsonValue& v) { e.expressNumber = krmyexpress::textOf(v); }},
        {"sendName",
         [](KRMyExpress& e, const QJsonValue& v) { e.sendName = krmyexpress::textOf(v); }},
        {"revName",
         [](KRMyExpress& e, const QJsonValue& v) { e.revName = krmyexpress::textOf(v); }},
        {"expressDate",
         [](KRMyExpress& e, const QJsonValue& v) { e.expressDate = krmyexpress::textOf(v); }},
        {"companyPhone",
         [](KRMyExpress& e, const QJsonValue& v) { e.companyPhone = krmyexpress::textOf(v); }},
        {"courierLon",
         [](KRMyExpress& e, const QJsonValue& v) { e.courierLon = krmyexpress::floatOf(v); }},
        {"courierLat",
         [](KRMyExpress& e, const QJsonValue& v) { e.courierLat = krmyexpress::floatOf(v); }},
        {"expressComment",
         [](KRMyExpress& e, const QJsonValue& v) { e.expressComment = krmyexpress::textOf(v); }},
        {"laLog", [](KRMyExpress& e, const QJsonValue& v) { e.laLog = krmyexpress::textOf(v); }},
        {"processList",
         [](KRMyExpress& e, const QJsonValue& v) { e.processList = KRValue::dictionariesOf(v); }},
        {"sended",
         [](KRMyExpress& e, const QJsonValue& v) { e.sended = krmyexpress::integerOf(v); }},
        {"detailExpressResult",
         [](KRMyExpress& e, const QJsonValue& v) { e.detailExpressResult = v.toObject(); }},
    };
    for (auto it = dict.begin(); it != dict.end(); ++it) {
        // An unknown key yields a null pointer and is skipped; fields the dictionary does not name
        // keep their initial values.
        if (const Setter set = setters.value(it.key())) {
            set(*this, it.value());
        }
    }
}

KRMyExpress KRMyExpress::myExpressWithDict(const QJsonObject& dict) {
    return KRMyExpress(dict);
}

// Every status other than 1 and 2, including 0, reads as "已签收".
QString KRMyExpress::expressForStatu(qint64 status) {
    switch (status) {
        case 1:
            return QStringLiteral("已揽收");
        case 2:
            return QStringLiteral("已发货");
        default:
            return QStringLiteral("已签收");
    }
}

// The table cannot be turned round, because "companyId" and "companyLogo" both stand for "corId".
// The fields expressType, processList and detailExpressResult have no entry, so a lookup for them
// finds nothing.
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
