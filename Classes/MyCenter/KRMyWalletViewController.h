#pragma once

#include "Base/BaseViewController.h"

// The wallet, so far only its bar and the way back.
class KRMyWalletViewController : public BaseViewController {
    Q_OBJECT
public:
    KRMyWalletViewController();
    ~KRMyWalletViewController() override;

protected:
    void viewDidLoad() override;
};
