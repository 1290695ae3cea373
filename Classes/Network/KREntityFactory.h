#pragma once

#include "KREntity.h"

#include <memory>

// Makes the entity of an operation for one call, by the kind in its row of the operation
// table. Every class name stays the row's; operations of one shape share one implementation.
class KREntityFactory {
public:
    // A new entity with the delegate, or none for an operation whose entity does not exist
    // yet (start, login, logout and stop, which manage the connection).
    static std::shared_ptr<KREntity> entityWithDelegate(const KROperation& operation,
                                                        KREntityDelegate* delegate);
};
