#pragma once

// The owner of a grab list; optional. Must be a QObject; held weakly.
class KROrderListDelegate {
public:
    virtual ~KROrderListDelegate() = default;
    // The courier went off work; the list pops itself right after.
    virtual void KROLD_didStopRushOrder() {}
};
