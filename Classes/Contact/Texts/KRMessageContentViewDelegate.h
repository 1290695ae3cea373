#pragma once

// Told when the courier taps the edit button of a text box in the preview state. Must be a
// QObject; it is held weakly.
class KRMessageContentViewDelegate {
public:
    virtual ~KRMessageContentViewDelegate() = default;
    virtual void onClickEditMessageButton() {}
};
