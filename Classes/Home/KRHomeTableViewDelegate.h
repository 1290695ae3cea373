#pragma once

// What the home page's head asks to open; all optional. Must be a QObject; held weakly.
class KRHomeTableViewDelegate {
public:
    virtual ~KRHomeTableViewDelegate() = default;
    // 1 beginner's guide, 2 reward activities, 3 my orders.
    virtual void KRHTVD_onClickShowMoreControllerWithTag(int tag) { (void)tag; }
    virtual void KRHTVD_onClickImproveInfomation() {}
    virtual void KRHTVD_onClickGoRedPacketWebView() {}
};
