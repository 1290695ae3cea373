#pragma once

class KRCompletedTakeView;

// Hears how the pick-up alert closed: 1 for the confirming button, 0 for the cancel button
// and for the icon style's closing by itself. Must be a QObject; held weakly.
class KRCompletedTakeViewDelegate {
public:
    virtual ~KRCompletedTakeViewDelegate() = default;
    virtual void completedTakeView(KRCompletedTakeView* view, int buttonIndex) {
        (void)view;
        (void)buttonIndex;
    }
};
