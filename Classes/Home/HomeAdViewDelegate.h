#pragma once

#include <QString>

// Taps on the advertisement banner; optional. Must be a QObject; held weakly.
class HomeAdViewDelegate {
public:
    virtual ~HomeAdViewDelegate() = default;
    virtual void HAVD_onClickShowAd(const QString& adUrl) { (void)adUrl; }
};
