#pragma once

#include "KREntity.h"

// The shape most operations share, driven by their row of the operation table: the caller's
// parameters plus "code", "ver" and the row's extra keys, sent over the row's transport
// (socket request or notify on "c.h.r", or an HTTP action).
class KRCommonEntity : public KREntity {
    Q_OBJECT
public:
    using KREntity::KREntity;

    void entityWithParam(const QJsonObject& param) override;

protected:
    // The body handed to the request.
    virtual QJsonObject bodyWithParam(const QJsonObject& param) const;
    // The dictionaries laid over one another in order: a later one's key wins.
    static QJsonObject merged(std::initializer_list<QJsonObject> layers);
    // "code" and "ver" of the row.
    QJsonObject codeAndVersion() const;
    // The row's extra keys that have a value: "devId", and the device's "brand", "release"
    // and "model" when not blank.
    QJsonObject extraKeys() const;
    // "code" and "ver", the row's keys other than the device keys in order up to the first
    // missing value (valueOf answers those; "devId" is filled in here), then the device keys
    // that are not blank. The service reads the first part as a list that ends there.
    QJsonObject listBody(const std::function<QJsonValue(const QString&)>& valueOf) const;

private:
    static bool isDeviceKey(const QString& key);
    // The device identifier or the device's own value of key; undefined when there is none.
    static QJsonValue extraValue(const QString& key);
};
