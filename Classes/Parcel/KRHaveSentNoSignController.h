#pragma once

#include "Base/BaseViewController.h"

// The day's sent-but-not-signed counts; so far only its bar and the way back.
class KRHaveSentNoSignController : public BaseViewController {
    Q_OBJECT
public:
    KRHaveSentNoSignController();
    ~KRHaveSentNoSignController() override;

protected:
    void viewDidLoad() override;
};
