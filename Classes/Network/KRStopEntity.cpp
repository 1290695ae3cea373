/*
 * Closes the connection through an attempt held in connect_, then answers straight away.
 */
#include "KRStopEntity.h"

void KRStopEntity::entityWithParam(const QJsonObject& param) {
    Q_UNUSED(param);
    connect_ = KRConnect::connectWithDelegate(this);
    connect_->disConnnect();
    sendResult(QJsonObject(), KRError());
}
