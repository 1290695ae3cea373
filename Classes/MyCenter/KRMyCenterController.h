#pragma once

#include "Base/BaseViewController.h"

// The courier's "my" page, so far only its bar and the way back.
class KRMyCenterController : public BaseViewController {
    Q_OBJECT
public:
    KRMyCenterController();
    ~KRMyCenterController() override;

protected:
    void viewDidLoad() override;
};
