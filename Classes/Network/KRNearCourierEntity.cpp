/*
 * Asks for nearby couriers over one of two transports and gives both replies the same shape.
 * entityWithParam() picks the transport from the stored login and builds a body with the code that
 * transport needs. The reply comes back through request(), which rebuilds a successful one entry
 * by entry with courierEntry() and leaves the reporting to KRCommonEntity.
 */
#include "KRNearCourierEntity.h"

#include "Base/Utils/KRCenterCoordinate.h"
#include "Base/Utils/KRValue.h"
#include "DictionaryRequest.h"
#include "KRServiceConstants.h"
#include "Store/KRLocalUserInfoUtils.h"

#include <QJsonArray>

namespace {

// The action the version check is posted to also reads code 10005.
constexpr int kHttpAction = 5;

}  // namespace

KRNearCourierEntity::KRNearCourierEntity(KREntityDelegate* delegate)
    : KRCommonEntity(operationRow(), delegate) {}

const KROperation& KRNearCourierEntity::operationRow() {
    // Type -1 lies outside the table's range, so KROperationTable::find() cannot return this row.
    // Being static, it outlives the entities built on it.
    static const KROperation row{-1,
                                 "",
                                 "KRNearCourierEntity",
                                 10005,
                                 "1.0.0",
                                 KRTransport::Http,
                                 kHttpAction,
                                 KREntityKind::Common,
                                 {},
                                 true,
                                 1001};
    return row;
}

void KRNearCourierEntity::entityWithParam(const QJsonObject& param) {
    // The stored login decides, not the state of the socket. It also fixes the code: 1001 over the
    // socket, 10005 over HTTP.
    const bool overSocket = KRLocalUserInfoUtils::userLoggedIn();
    QJsonObject body{{QStringLiteral("corIdList"), param.value(QStringLiteral("companyIdList"))},
                     {KRReplyCodeKey, overSocket ? operation().socketCode : operation().code},
                     {KRVersionKey, QString::fromLatin1(operation().version)}};
    // Without a companyIdList from the caller the key is left out of the body.
    if (body.value(QStringLiteral("corIdList")).isUndefined()) {
        body.remove(QStringLiteral("corIdList"));
    }
    KRRequest* request = newRequest();
    if (overSocket) {
        // The request adds the position itself on the socket.
        request->socketRequstWithType(0, body);
        return;
    }
    const KRCenterCoordinate::Coordinate here = KRCenterCoordinate::getMyLocationCoordinate();
    // With no usable coordinate the request still goes out, without lon and lat.
    if (KRRequest::locationEnable(here)) {
        body[QStringLiteral("lon")] = here.longitude;
        body[QStringLiteral("lat")] = here.latitude;
    }
    request->httpRequestWithType(operation().index, body);
}

void KRNearCourierEntity::request(KRRequest* request, const KRResult& result,
                                  const KRError& error) {
    // Failures, replies other than 200 and answers to another request pass on untouched, so
    // couList is renamed only in a successful reply.
    if (request != requestProperty() || error || !result ||
        DictionaryRequest::replyCode(*result) != 200) {
        KRCommonEntity::request(request, result, error);
        return;
    }
    QJsonArray couriers;
    for (const QJsonObject& courier :
         KRValue::dictionariesOf(result->value(QStringLiteral("couList")))) {
        couriers.append(courierEntry(courier));
    }
    // Works on a copy, so the reply's other keys reach the delegate as they came.
    QJsonObject reply = *result;
    reply.remove(QStringLiteral("couList"));
    reply[QStringLiteral("courierList")] = couriers;
    KRCommonEntity::request(request, reply, error);
}

QJsonObject KRNearCourierEntity::courierEntry(const QJsonObject& courier) {
    const QJsonValue positions = courier.value(QStringLiteral("positionList"));
    const QString companyId = KRValue::textValue(courier.value(QStringLiteral("corId")));
    const QString courierId = KRValue::textValue(courier.value(QStringLiteral("userId")));
    // Each key is present whatever the service left out: an array for the positions, text for the
    // rest. A logo address is built only from a company id that is not empty.
    return {
        {QStringLiteral("positionList"), positions.isArray() ? positions : QJsonArray()},
        {QStringLiteral("courierID"), courierId.isNull() ? QStringLiteral("") : courierId},
        {QStringLiteral("companyID"), companyId.isNull() ? QStringLiteral("") : companyId},
        {QStringLiteral("companyLogo"),
         companyId.isEmpty() ? QStringLiteral("") : KRCompanyLogoAddress(companyId)},
    };
}
