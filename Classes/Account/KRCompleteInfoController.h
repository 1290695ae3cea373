#pragma once

#include "Base/BaseViewController.h"

// The first screen of the certification, so far only its bar and the way back.
class KRCompleteInfoController : public BaseViewController {
    Q_OBJECT
public:
    KRCompleteInfoController();
    ~KRCompleteInfoController() override;

protected:
    void viewDidLoad() override;
};
