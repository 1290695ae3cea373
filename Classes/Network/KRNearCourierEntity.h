#pragma once

#include "KRCommonEntity.h"

// The couriers near a point, for the companies the caller names ("companyIdList", sent as
// "corIdList"). A logged-in courier asks over the socket; anybody else asks the action server,
// with the current coordinate when there is one. The reply's "couList" comes back as a
// "courierList" of entries a map can show: "positionList", "courierID", "companyID" and
// "companyLogo". No operation type carries it: it is made directly with its delegate.
class KRNearCourierEntity : public KRCommonEntity {
    Q_OBJECT
public:
    explicit KRNearCourierEntity(KREntityDelegate* delegate = nullptr);

    void entityWithParam(const QJsonObject& param) override;
    void request(KRRequest* request, const KRResult& result, const KRError& error) override;

    // Its own row: HTTP code and version, with the socket's code beside them.
    static const KROperation& operationRow();
    // One courier of the reply as an entry of "courierList".
    static QJsonObject courierEntry(const QJsonObject& courier);
};
