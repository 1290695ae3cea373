#pragma once

#include "UI/Lists/IndexPath.h"

// Told which field of a contact row was tapped: 0 the mobile number, 1 the waybill number.
// Must be a QObject; it is held weakly.
class KRCellSendMessageDelegate {
public:
    virtual ~KRCellSendMessageDelegate() = default;
    virtual void cellSendMessageView(int field, const ui::IndexPath& scanIndexPath) {
        Q_UNUSED(field);
        Q_UNUSED(scanIndexPath);
    }
};
