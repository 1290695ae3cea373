#pragma once

#include "Base/BaseViewController.h"

// The courier-company picker "您所在的快递公司". So far only the screen and the flags its
// openers set: where the flow that opened it began.
class KRCompanySelectController : public BaseViewController {
    Q_OBJECT
public:
    KRCompanySelectController();
    ~KRCompanySelectController() override;

    bool isFromCompleteInfo() const { return isFromCompleteInfo_; }
    void setIsFromCompleteInfo(bool from) { isFromCompleteInfo_ = from; }
    bool isFromPersonalDetailInfo() const { return isFromPersonalDetailInfo_; }
    void setIsFromPersonalDetailInfo(bool from) { isFromPersonalDetailInfo_ = from; }

protected:
    void viewDidLoad() override;

private:
    bool isFromCompleteInfo_ = false;
    bool isFromPersonalDetailInfo_ = false;
};
