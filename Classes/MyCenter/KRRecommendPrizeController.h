#pragma once

#include "Base/BaseViewController.h"

// The invitations, so far only their bar and the way back.
class KRRecommendPrizeController : public BaseViewController {
    Q_OBJECT
public:
    KRRecommendPrizeController();
    ~KRRecommendPrizeController() override;

protected:
    void viewDidLoad() override;
};
