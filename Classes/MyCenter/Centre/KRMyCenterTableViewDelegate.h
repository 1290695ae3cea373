#pragma once

#include <QtGlobal>

// The "my" page hears its menu and its personal panel through this. It must be a QObject;
// it is held weakly.
class KRMyCenterTableViewDelegate {
public:
    virtual ~KRMyCenterTableViewDelegate() = default;
    // Menu index 0 to 5, the hotline of the second section last.
    virtual void KRMCTV_onClickShowMoreMsgWithIndex(int index) { Q_UNUSED(index); }
    virtual void KRMCTV_onClickShowPersonalDetailInfo() {}
};
