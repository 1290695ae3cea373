#pragma once

#include "Base/BaseViewController.h"

// The system notifications, so far only the bar and the way back.
class KRSystemMessageNotificationController : public BaseViewController {
    Q_OBJECT
public:
    KRSystemMessageNotificationController();
    ~KRSystemMessageNotificationController() override;

protected:
    void viewDidLoad() override;
};
