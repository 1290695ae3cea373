#pragma once

#include "Model/KRModelMapper.h"

#include <QJsonValue>
#include <QString>
#include <span>

// One call placed through the service, as its records list it.
class KRCallRecordList {
public:
    KRCallRecordList() = default;
    // From a reply dictionary ("caller", "called", "beginCallTime", "calledName", or the
    // field names themselves); anything but a dictionary leaves every field empty.
    explicit KRCallRecordList(const QJsonValue& dict);
    static std::span<const KRModelField<KRCallRecordList>> fields();

    QString calledName;
    QString callerPhone;
    QString calledPhone;
    // Milliseconds since 1970, as the service sends them.
    QString beginCallTime;
};
