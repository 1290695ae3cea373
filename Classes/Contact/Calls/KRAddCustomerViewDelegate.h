#pragma once

#include "KRCustomerInfo.h"

// Whoever opened the customer editor: told about a saved customer. Optional. Must be a
// QObject; it is held weakly.
class KRAddCustomerViewDelegate {
public:
    virtual ~KRAddCustomerViewDelegate() = default;
    virtual void addCustomeWithModelInfo(const KRCustomerInfo& customer) { Q_UNUSED(customer); }
};
