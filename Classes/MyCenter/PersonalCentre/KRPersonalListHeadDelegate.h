#pragma once

class KRPersonalListHeadDelegate {
public:
    virtual ~KRPersonalListHeadDelegate() = default;
    // The header was tapped.
    virtual void personalListHeadDidClick() = 0;
    // The resubmit button was tapped.
    virtual void pushToSubmit() = 0;
};
