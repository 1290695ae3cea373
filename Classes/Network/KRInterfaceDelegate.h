#pragma once

#include "KRError.h"
#include "KRRequestDelegate.h"

class KRInterface;

// The caller of the facade: hears each outcome with the facade that carried the call, so a
// caller holding several facades tells its calls apart by that argument. Must be a QObject;
// it is held weakly, and once it has left (core::Presence: a screen taken off its stack or
// dismissed, still sliding away) it hears nothing more, as if destroyed.
class KRInterfaceDelegate {
public:
    virtual ~KRInterfaceDelegate() = default;
    virtual void interface(KRInterface* interface, const KRResult& result, const KRError& error) {
        Q_UNUSED(interface);
        Q_UNUSED(result);
        Q_UNUSED(error);
    }
};
