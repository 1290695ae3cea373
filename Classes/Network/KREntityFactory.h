#pragma once

#include "KREntity.h"

#include <memory>

// Makes the entity of an operation for one call, by the kind in its row of the operation
// table. Every class name stays the row's; operations of one shape share one implementation.
class KREntityFactory {
public:
    // The entity of the operation with the delegate: a new one for every call, except the
    // start operation's single shared entity.
    static std::shared_ptr<KREntity> entityWithDelegate(const KROperation& operation,
                                                        KREntityDelegate* delegate);
};
