/*
 * Keeps one small dictionary in the user defaults and reads it anew at each call. setMainParam()
 * rebuilds it from a reply and drops entries other than the two known ones, while
 * updateCallMoney() changes one entry and leaves the rest.
 */
#include "KRLocalMainParamUtils.h"

#include "Defaults/Defaults.h"
#include "Base/Utils/KRValue.h"

#include <QJsonObject>

namespace {

const QString kParamKey = QStringLiteral("localMainParam");
const QString kCallMoney = QStringLiteral("callMoney");
const QString kAward = QStringLiteral("award");

}  // namespace

void KRLocalMainParamUtils::setMainParam(const QJsonValue& param) {
    if (!param.isObject()) {
        return;
    }
    const QJsonObject reply = param.toObject();
    const QJsonValue callMoney = reply.value(kCallMoney);
    const QJsonValue award = reply.value(kAward);
    // Built new and not merged: a reply without "award" also drops the reward stored before.
    QJsonObject stored{
        {kCallMoney, callMoney.isNull() || callMoney.isUndefined() ? QJsonValue(0) : callMoney}};
    if (!award.isNull() && !award.isUndefined()) {
        stored.insert(kAward, award);
    }
    defaults::setValue(kParamKey, stored);
}

qint64 KRLocalMainParamUtils::getCallMoney() {
    return KRValue::integerValue(defaults::value(kParamKey).toObject().value(kCallMoney));
}

QString KRLocalMainParamUtils::getAward() {
    const QJsonValue stored = defaults::value(kParamKey);
    if (!stored.isObject()) {
        return QStringLiteral("XX");
    }
    return KRValue::textValue(stored.toObject().value(kAward));
}

void KRLocalMainParamUtils::updateCallMoney(qint64 callMoney) {
    const QJsonValue stored = defaults::value(kParamKey);
    // Creating a dictionary here would leave one without "award", and getAward() would no longer
    // answer "XX".
    if (!stored.isObject()) {
        return;
    }
    QJsonObject param = stored.toObject();
    param.insert(kCallMoney, callMoney);
    defaults::setValue(kParamKey, param);
}
