#pragma once

#include "KRError.h"
#include "KRRequestDelegate.h"

class KREntity;

// Hears what a request entity reports: a result, an error, or (the image upload) both. A
// delegate must be a QObject; it is held weakly.
class KREntityDelegate {
public:
    virtual ~KREntityDelegate() = default;
    virtual void entity(KREntity* entity, const KRResult& result, const KRError& error) {
        Q_UNUSED(entity);
        Q_UNUSED(result);
        Q_UNUSED(error);
    }
};
