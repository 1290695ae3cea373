#pragma once

#include <QtGlobal>

// The table of the "my" page hears the tap on the personal panel through this. It must be a
// QObject; it is held weakly.
class KRMyCenterHeaderViewDelegate {
public:
    virtual ~KRMyCenterHeaderViewDelegate() = default;
    virtual void KRMCHVD_onClickShowPersonalDetailInfo() {}
};
