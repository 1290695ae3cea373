#pragma once

#include "Base/BaseViewController.h"

// The courier's scan records as the service holds them; so far only its bar and the way back.
class KRScanListViewController : public BaseViewController {
    Q_OBJECT
public:
    KRScanListViewController();
    ~KRScanListViewController() override;

protected:
    void viewDidLoad() override;
};
