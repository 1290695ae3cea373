#pragma once

#include "Clock/Timer.h"
#include "UI/Views/View.h"

#include <QPointer>

namespace ui {
class Window;
}

// A short notice over the whole key window of its creation: it fades in over 0.15 s, stays
// for 16 ticks of 0.1 s, fades out over 0.15 s and then leaves the window. What it shows is
// the subclass's; whether it takes touches too.
class KRTimedOverlay : public ui::View {
    Q_OBJECT
public:
    ~KRTimedOverlay() override;

    // On the key window of its creation; nothing while it is already showing.
    void show();
    bool isShowing() const { return isShowing_; }
    // Seconds counted while fully shown, in steps of 0.1.
    float progress() const { return float(ticks_) / 10; }
    // The title it was made with, and its tick of 0.1 s.
    QString isTitle() const { return isTitle_; }
    const clk::Timer& timer() const { return timer_; }

    static constexpr int kTickMs = 100;
    static constexpr int kShownTicks = 16;
    static constexpr double kFadeSeconds = 0.15;

protected:
    explicit KRTimedOverlay(const QString& title);

    QString isTitle_;

private:
    void onAlertTimer();

    QPointer<ui::Window> window_;
    clk::Timer timer_;
    int ticks_ = 0;
    bool isShowing_ = false;
};
