#pragma once

#include "Base/BaseViewController.h"

// The call recordings "录音记录": for now only its bar and the way back.
class KRRecordListController : public BaseViewController {
    Q_OBJECT
public:
    KRRecordListController();
    ~KRRecordListController() override;

protected:
    void viewDidLoad() override;
};
