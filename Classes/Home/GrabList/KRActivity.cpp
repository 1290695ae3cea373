/*
 * Describes to the model mapper how an activity is read: one table leads from property name to
 * reply key, the other from property name to member. Both must spell the names alike.
 */
#include "KRActivity.h"

QHash<QString, QString> KRActivity::modelCustomPropertyMapper() {
    static const QHash<QString, QString> table{
        {QStringLiteral("activityId"), QStringLiteral("acId")},
        {QStringLiteral("activityImage"), QStringLiteral("img")},
        {QStringLiteral("activityUrl"), QStringLiteral("url")},
        {QStringLiteral("activityDescribe"), QStringLiteral("des")},
        {QStringLiteral("activityTime"), QStringLiteral("time")},
    };
    return table;
}

std::span<const KRModelField<KRActivity>> KRActivity::fields() {
    using F = KRModelField<KRActivity>;
    // Static because the returned span only points at the array, which must outlive the call.
    static const F kFields[] = {
        {"activityId", &KRActivity::activityId},
        {"activityImage", &KRActivity::activityImage},
        {"activityUrl", &KRActivity::activityUrl},
        {"activityDescribe", &KRActivity::activityDescribe},
        {"activityTime", &KRActivity::activityTime},
    };
    return kFields;
}
