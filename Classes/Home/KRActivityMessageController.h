#pragma once

#include "Base/BaseViewController.h"

// The activity messages, so far only the bar and the way back.
class KRActivityMessageController : public BaseViewController {
    Q_OBJECT
public:
    KRActivityMessageController();
    ~KRActivityMessageController() override;

protected:
    void viewDidLoad() override;
};
