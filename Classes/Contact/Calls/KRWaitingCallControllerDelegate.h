#pragma once

// The screen that opened a call: told when the call has ended, so that it clears the number
// it was showing. Must be a QObject; it is held weakly.
class KRWaitingCallControllerDelegate {
public:
    virtual ~KRWaitingCallControllerDelegate() = default;
    virtual void removePhoneNumberInNumberInputView() {}
};
