#pragma once

#include "KRStopEntity.h"

// Logout: removes the stored courier record, then closes the socket as stop does. The record
// goes first, so the start operation hears the disconnection with nobody logged in and
// neither reports it nor reconnects.
class KRLogoutEntity : public KRStopEntity {
    Q_OBJECT
public:
    using KRStopEntity::KRStopEntity;

    void entityWithParam(const QJsonObject& param) override;
};
