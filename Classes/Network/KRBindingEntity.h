#pragma once

#include "KREntity.h"

// The push-route bindings: {"on": 1} adds a listener on the row's route, while 0, a missing
// "on" or no parameter at all removes every listener of that route. Each message pushed on the
// route then comes back as a result with "code" 200, for as long as this entity lives.
class KRBindingEntity : public KREntity {
    Q_OBJECT
public:
    using KREntity::KREntity;

    void entityWithParam(const QJsonObject& param) override;
    // A route's messages go to whoever is signed in on the socket they come on.
    bool answersForOneSession() const override { return false; }

protected:
    void bind(bool on);
};
