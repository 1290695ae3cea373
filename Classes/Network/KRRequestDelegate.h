#pragma once

#include "KRError.h"

#include <QJsonObject>
#include <optional>

class KRRequest;

// An outcome's result: a dictionary, or none. An empty dictionary is a result.
using KRResult = std::optional<QJsonObject>;

// Hears the outcome of a KRRequest. A delegate must be a QObject; it is held weakly.
class KRRequestDelegate {
public:
    virtual ~KRRequestDelegate() = default;
    virtual void request(KRRequest* request, const KRResult& result, const KRError& error) {
        Q_UNUSED(request);
        Q_UNUSED(result);
        Q_UNUSED(error);
    }
};
