#pragma once

#include <QJsonValue>
#include <QString>

// The service's main parameters (price per minute of a call placed through the service,
// invitation reward), kept in the user defaults under "localMainParam". They outlive logout.
class KRLocalMainParamUtils {
public:
    // Replaces the parameters from a main-parameter reply: "callMoney" (0 when the reply has
    // none) and "award" (only when the reply has one). Anything but a dictionary is ignored.
    static void setMainParam(const QJsonValue& param);
    // Fen per minute; 0 before any reply.
    static qint64 getCallMoney();
    // The reward text; "XX" before any reply, no value (a null text) when the stored
    // parameters have none.
    static QString getAward();
    // Sets "callMoney" of the stored parameters; does nothing when none are stored.
    static void updateCallMoney(qint64 callMoney);
};
