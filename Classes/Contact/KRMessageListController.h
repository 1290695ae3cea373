#pragma once

#include "Base/BaseViewController.h"

// The sent-message records "短信记录": for now only its bar and the way back.
class KRMessageListController : public BaseViewController {
    Q_OBJECT
public:
    KRMessageListController();
    ~KRMessageListController() override;

protected:
    void viewDidLoad() override;
};
