/*
 * Checks when a paged scroll view lets its own drag run alongside another gesture. The answer
 * depends on three things the cases vary: the kind of view the other recognizer is attached to,
 * that recognizer's state, and how far the content is scrolled. Each case asks the scroll view
 * directly and then through its pan recognizer, and both must agree.
 */
#include "Base/Views/KRNotificationScrollView.h"
#include "UI/Controllers/NavigationContainerView.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Gestures/GestureRecognizer.h"
#include "UI/Gestures/PanGestureRecognizer.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A recognizer put in any state, as if a touch had driven it there.
class Forced : public ui::GestureRecognizer {
public:
    void force(State state) { setState(state); }
};

TEST(NotificationScrollViewTest, RunsTogetherWithTheSwipeBackAtItsLeftEdgeOrPastAScreen) {
    enum class Owner { Plain, Container, NavigationStack };
    using State = ui::GestureRecognizer::State;
    struct Case {
        const char* name;
        Owner owner;
        State state;
        qreal offsetX;
        bool together;
    };
    // Two separate grounds for true. On a navigation view, offset 0 with the gesture in Possible
    // or Began is enough, while Changed is too late. On any view, an offset of at least one width,
    // 375, is enough, whatever the state: 374.5 fails and 375 passes.
    const Case cases[] = {
        {"swipe back just begun at the left edge", Owner::Container, State::Began, 0, true},
        {"swipe back beginning now", Owner::Container, State::Possible, 0, true},
        {"the stack's own view", Owner::NavigationStack, State::Began, 0, true},
        {"swipe back under way", Owner::Container, State::Changed, 0, false},
        {"swipe back, scrolled a little", Owner::Container, State::Began, 10, false},
        {"swipe back, scrolled a screen", Owner::Container, State::Began, 375, true},
        {"other gesture at the left edge", Owner::Plain, State::Began, 0, false},
        {"other gesture just short of a screen", Owner::Plain, State::Changed, 374.5, false},
        {"other gesture a screen in", Owner::Plain, State::Changed, 375, true},
        {"other gesture further in", Owner::Plain, State::Began, 800, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRNotificationScrollView scroll(QRectF(0, 0, 375, 300));
        // Four screens wide, so offsets up to 1500 - 375 = 1125 are real scroll positions, the 800
        // case included.
        scroll.setContentSize(QSizeF(375 * 4, 300));
        scroll.setContentOffset(QPointF(c.offsetX, 0));

        ui::NavigationController stack(new ui::ViewController);
        std::unique_ptr<ui::View> owner;
        ui::View* host = nullptr;
        switch (c.owner) {
            case Owner::Plain:
                owner = std::make_unique<ui::View>();
                host = owner.get();
                break;
            case Owner::Container:
                owner = std::make_unique<ui::NavigationContainerView>();
                host = owner.get();
                break;
            case Owner::NavigationStack:
                // The stack supplies this view itself, so owner stays empty here.
                host = stack.view();
                break;
        }
        auto* other = new Forced;
        // Attached before the question is put, since the view that holds the recognizer is what
        // tells a swipe back from other gestures.
        host->addGestureRecognizer(other);
        other->force(c.state);

        EXPECT_EQ(scroll.gestureRecognizerShouldRecognizeSimultaneously(other), c.together);
        // The window asks the scroll view's drag the same question.
        EXPECT_EQ(scroll.panGestureRecognizer()->mayRunWith(other), c.together);
    }
}

}  // namespace
