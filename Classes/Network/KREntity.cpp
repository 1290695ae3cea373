/*
 * Takes one call's outcome from its request to the delegate: newRequest() makes the request that
 * reports back here, request() judges the reply, and sendResult() hands on the verdict. request_
 * ties them together, since a reply counts only while its sender is still the request held there.
 */
#include "KREntity.h"

#include "Base/Utils/KRValue.h"
#include "DictionaryRequest.h"
#include "KRServiceConstants.h"
#include "Store/HDeviceIdentifier.h"
#include "Store/KRLastCourier.h"

KREntity::KREntity(const KROperation& operation, KREntityDelegate* delegate)
    : operation_(operation), delegate_(delegate), session_(KRLastCourier::session()) {}

KREntity::~KREntity() = default;

void KREntity::request(KRRequest* request, const KRResult& result, const KRError& error) {
    if (request != request_.get()) {
        return;  // the outcome of a replaced call
    }
    if (error || !result) {
        sendResult(std::nullopt, error);
        return;
    }
    const qint64 code = DictionaryRequest::replyCode(*result);
    if (code == 200) {
        sendResult(result, KRError());
        return;
    }
    // The request has already put "数据异常" in place of a missing or empty message.
    sendResult(std::nullopt, KRError(KRValue::textValue(result->value(KRReplyMessageKey)), code));
}

void KREntity::sendResult(const KRResult& result, const KRError& error) {
    // Held until the report returns: the receiver may replace this entity meanwhile.
    const std::shared_ptr<KREntity> self = weak_from_this().lock();
    if (KREntityDelegate* delegate = delegate_.get()) {
        delegate->entity(this, result, error);
    }
}

KRRequest* KREntity::newRequest() {
    // Held before the caller can send it, so even an immediate reply matches request_; the
    // previous request is destroyed here.
    request_ = std::make_unique<KRRequest>(this);
    return request_.get();
}

QJsonValue KREntity::deviceIdentifier() {
    const QString id = HDeviceIdentifier::deviceIdentifier();
    return id.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(id);
}

void KREntity::addUntilMissing(QJsonObject& body, const QStringList& keys,
                               const std::function<QJsonValue(const QString&)>& valueOf) {
    for (const QString& key : keys) {
        const QJsonValue value = valueOf(key);
        // Only Undefined ends the list; a JSON null or an empty string is still added. With keys
        // a, b, c and no value for b, the body gains a alone.
        if (value.isUndefined()) {
            return;
        }
        body[key] = value;
    }
}
