#pragma once

#include "Base/BaseViewController.h"

class KRSpeechToTextView;

// A screen holding one speech panel at its bottom; it starts nothing itself.
class KRSpeechController : public BaseViewController {
    Q_OBJECT
public:
    static constexpr qreal kPanelHeight = 216;

    KRSpeechToTextView* speechView() const { return speechView_; }

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    KRSpeechToTextView* speechView_ = nullptr;
};
