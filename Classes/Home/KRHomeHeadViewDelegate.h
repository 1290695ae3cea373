#pragma once

// Taps on the home head; all optional. Must be a QObject; held weakly.
class KRHomeHeadViewDelegate {
public:
    virtual ~KRHomeHeadViewDelegate() = default;
    // 1 beginner's guide, 2 reward activities, 3 my orders.
    virtual void KRHHVD_onClickShowMoreWithTag(int tag) { (void)tag; }
    virtual void KRHHVD_onClickImproveInfomation() {}
    virtual void KRHHVD_onClickGoRedPacket() {}
};
