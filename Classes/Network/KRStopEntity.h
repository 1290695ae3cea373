#pragma once

#include "KRConnect.h"
#include "KREntity.h"

// Stop: closes the socket through an attempt of its own and reports an empty result at
// once, without waiting for the close. Makes no server call and cannot fail; what the
// attempt hears afterwards is ignored.
class KRStopEntity : public KREntity, public KRConnectDelegate {
    Q_OBJECT
public:
    using KREntity::KREntity;

    void entityWithParam(const QJsonObject& param) override;

    KRConnect* connectAttempt() const { return connect_.get(); }

private:
    std::shared_ptr<KRConnect> connect_;
};
