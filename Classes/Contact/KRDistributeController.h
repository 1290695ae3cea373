#pragma once

#include "Base/BaseViewController.h"

// The dispatch hub "派件", so far only its bar and the way back.
class KRDistributeController : public BaseViewController {
    Q_OBJECT
public:
    KRDistributeController();
    ~KRDistributeController() override;

protected:
    void viewDidLoad() override;
};
