/*
 * Fills a call record from a JSON value through the mapper and one shared table of fields. A value
 * that is not an object returns before the mapper runs.
 */
#include "KRCallRecordList.h"

#include <QJsonObject>

KRCallRecordList::KRCallRecordList(const QJsonValue& dict) {
    if (!dict.isObject()) {
        return;
    }
    const QJsonObject object = dict.toObject();
    // A key named as the field sets it too; the reply's own keys are read last.
    KRModelMapper::fill(*this, fields(), object);
    KRModelMapper::fill(*this, fields(), object,
                        {{QStringLiteral("callerPhone"), QStringLiteral("caller")},
                         {QStringLiteral("calledPhone"), QStringLiteral("called")}});
}

std::span<const KRModelField<KRCallRecordList>> KRCallRecordList::fields() {
    using M = KRCallRecordList;
    // Static because the returned span only points at the array, which must outlive the call.
    static const KRModelField<M> kFields[] = {
        {"calledName", &M::calledName},
        {"callerPhone", &M::callerPhone},
        {"calledPhone", &M::calledPhone},
        {"beginCallTime", &M::beginCallTime},
    };
    return kFields;
}
