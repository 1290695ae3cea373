#pragma once

#include "Core/WeakDelegate.h"
#include "Order/Detail/KRCompletedTakeViewDelegate.h"
#include "UI/Controllers/ScreenTie.h"
#include "UI/Views/View.h"

#include <QPointer>

namespace clk {
class Timer;
}
namespace ui {
class Button;
class ImageView;
class Label;
class Window;
}  // namespace ui

// The full-window alert of the pick-up: a dimmed window under a white card. The confirm style
// has a title, a message and two buttons (or one green one carrying the cancel title) and
// stays until a button is tapped; the icon style has an icon, a title and a message and
// closes by itself after a delay. Made, shown once and discarded: the window holds it while
// it is up. It speaks for its delegate's screen and goes with it: when that screen leaves or
// is deleted, the alert leaves the window at once and tells nobody; the confirm style goes so
// as soon as another screen covers its own, while the icon style runs its course.
class KRCompletedTakeView : public ui::View {
    Q_OBJECT
public:
    enum class State { Made, Appearing, Showing, Closing, Removed };

    static constexpr double kFadeSeconds = 0.35;
    static constexpr double kSelfCloseSeconds = 0.15;
    static constexpr int kTickMs = 100;
    static constexpr double kShortestDelay = 0.5;
    static constexpr double kLongestDelay = 3;

    // Confirm style on the key window; an empty nextTitle gives the one-button layout.
    KRCompletedTakeView(const QString& title, const QString& message,
                        KRCompletedTakeViewDelegate* delegate, const QString& cancelTitle,
                        const QString& nextTitle);
    // Icon style on the key window; an empty icon name shows no icon.
    KRCompletedTakeView(const QString& iconName, const QString& title, const QString& message,
                        KRCompletedTakeViewDelegate* delegate);
    ~KRCompletedTakeView() override;

    // Fades in over 0.35 s; showing once the fade has ended.
    void show();
    // Shows at once and closes by itself after seconds, kept within 0.5 to 3, counted in
    // 0.1 s ticks.
    void showDelay(double seconds);
    // Fades out over 0.35 s and leaves the window; also from the middle of the fade-in.
    void dismissAlert() { removeSuperview(); }
    // The closing fade itself.
    void removeSuperview();

    State state() const { return state_; }
    bool isShowing() const { return state_ == State::Showing; }
    int takeViewType() const { return takeViewType_; }
    KRCompletedTakeViewDelegate* delegate() const { return delegate_.get(); }
    // The texts it was made with; none where its style has no such part.
    QString isIconName() const { return iconName_; }
    QString isTitle() const { return titleText_; }
    QString isMessage() const { return messageText_; }
    QString isCancelTitle() const { return cancelTitle_; }
    QString isNextTitle() const { return nextTitle_; }
    // The icon style's countdown while it runs, else null.
    clk::Timer* timerDelay() const { return timerDelay_; }

    ui::View* viewCurrent() const { return card_; }
    ui::Button* buttonBlack() const { return backdrop_; }
    ui::Button* btnCompleted() const { return btnCompleted_; }
    ui::Button* btnCancel() const { return btnCancel_; }
    ui::Label* titleLabel() const { return title_; }
    ui::Label* messageLabel() const { return message_; }
    ui::ImageView* iconView() const { return icon_; }

    void onClickWithClear();
    void onClickWithCompleted();

private:
    KRCompletedTakeView(int type, KRCompletedTakeViewDelegate* delegate);
    void setup();
    void setup_delay();
    qreal placeMessage(qreal top, qreal lineSpacing);
    void centreCard(qreal height);
    void onAlertTimer();
    void fadeOut(double seconds, bool tellClosed);
    void tell(int buttonIndex);
    void appear();
    // Ties the alert to its delegate's screen; false (and the alert taken down) when that screen
    // has left already.
    bool tieToScreen(ui::ScreenTie::Until until);
    void takeDown();

    core::WeakDelegate<KRCompletedTakeViewDelegate> delegate_;
    QPointer<ui::Window> window_;
    int takeViewType_ = 0;
    State state_ = State::Made;
    double objDelay_ = 0;
    QString iconName_;
    QString titleText_;
    QString messageText_;
    QString cancelTitle_;
    QString nextTitle_;

    ui::Button* backdrop_ = nullptr;
    ui::View* card_ = nullptr;
    ui::ImageView* icon_ = nullptr;
    ui::Label* title_ = nullptr;
    ui::Label* message_ = nullptr;
    ui::Button* btnCompleted_ = nullptr;
    ui::Button* btnCancel_ = nullptr;
    clk::Timer* timerDelay_ = nullptr;
    ui::ScreenTie screenTie_;
};
