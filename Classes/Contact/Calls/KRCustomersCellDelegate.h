#pragma once

#include "UI/Lists/IndexPath.h"

// The list holding customer rows: told of a tap on a row's call button (1) or message
// button (2). Optional. Must be a QObject; it is held weakly.
class KRCustomersCellDelegate {
public:
    virtual ~KRCustomersCellDelegate() = default;
    virtual void krCustomersTableViewCell(const ui::IndexPath& path, int button) {
        Q_UNUSED(path);
        Q_UNUSED(button);
    }
};
