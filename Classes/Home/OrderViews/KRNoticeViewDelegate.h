#pragma once

class KRNoticeView;

// The notice pop-up's "查看订单"; optional. Must be a QObject; held weakly.
class KRNoticeViewDelegate {
public:
    virtual ~KRNoticeViewDelegate() = default;
    // The caller tells the order by the pop-up's tag.
    virtual void KRNV_onClickLookOrderDetailInfo(KRNoticeView* view) { (void)view; }
};
