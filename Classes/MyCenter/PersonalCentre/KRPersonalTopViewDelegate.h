#pragma once

class KRPersonalTopViewDelegate {
public:
    virtual ~KRPersonalTopViewDelegate() = default;
    // The courier asked to change the avatar.
    virtual void headImageChangeClick() {}
};
