#pragma once

#include "Clock/Timer.h"
#include "UI/View.h"

#include <QPointer>

namespace ui {
class ImageView;
class Label;
class Window;
}  // namespace ui

// The success overlay of the money screens (card deleted, card bound, cash-out sent): a white
// box with a tick and a green title over the dimmed key window. It fades in over 0.15 s,
// stays for 16 ticks of 0.1 s, fades out over 0.15 s and then leaves the window. While it
// shows it takes every touch.
class KRBankSucceeView : public ui::View {
    Q_OBJECT
public:
    explicit KRBankSucceeView(const QString& title);
    ~KRBankSucceeView() override;

    // On the key window of its creation; nothing while it is already showing.
    void show();
    bool isShowing() const { return isShowing_; }

    QString titleText() const;
    ui::View* viewCurrent() const { return viewCurrent_; }

    static constexpr int kTickMs = 100;
    static constexpr int kShownTicks = 16;
    static constexpr double kFadeSeconds = 0.15;

private:
    void setup();
    void onAlertTimer();

    QString isTitle_;
    QPointer<ui::Window> window_;
    ui::View* viewCurrent_ = nullptr;
    ui::ImageView* imageIcon_ = nullptr;
    ui::Label* lblTitle_ = nullptr;
    clk::Timer timer_;
    int ticks_ = 0;
    bool isShowing_ = false;
};
