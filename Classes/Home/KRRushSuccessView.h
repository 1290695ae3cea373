#pragma once

#include "Clock/Timer.h"
#include "UI/View.h"

#include <QPointer>

namespace ui {
class Label;
class Window;
}  // namespace ui

// The short toast after a successful grab: a dark box with a tick and the text in the middle
// of the key window. It fades in over 0.15 s, stays for 16 ticks of 0.1 s and fades out over
// 0.15 s, about 1.85 s in all, then leaves the window. It lets touches through to the screen
// under it.
class KRRushSuccessView : public ui::View {
    Q_OBJECT
public:
    explicit KRRushSuccessView(const QString& title);
    ~KRRushSuccessView() override;

    // On the key window; nothing while it is already showing.
    void show();
    bool isShowing() const { return isShowing_; }

    QString titleText() const;
    ui::View* viewCurrent() const { return box_; }

    static constexpr int kTickMs = 100;
    static constexpr int kShownTicks = 16;
    static constexpr double kFadeSeconds = 0.15;

private:
    void setup();
    void onAlertTimer();

    QString isTitle_;
    QPointer<ui::Window> window_;
    ui::View* box_ = nullptr;
    ui::Label* title_ = nullptr;
    clk::Timer timer_;
    int ticks_ = 0;
    bool isShowing_ = false;
};
