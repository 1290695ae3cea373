#pragma once

#include "Base/BaseViewController.h"

// The scanning hub "巴枪扫描": for now only its bar and the way back; the dispatch hub opens
// it once the service grants the permission.
class KRScanController : public BaseViewController {
    Q_OBJECT
public:
    KRScanController();
    ~KRScanController() override;

protected:
    void viewDidLoad() override;
};
