#pragma once

#include <QObject>
#include <QVariant>
#include <functional>

namespace ui {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// Animations of view properties, stepped by the clock layer (about 60 steps a second, plus
// one exactly at the end), so a test that advances a manual clock by the duration sees
// them finished. The model value of a property changes at once; what is shown moves from
// its current look to the new value.
class Animator {
public:
    using Completion = std::function<void(bool finished)>;
    using Apply = std::function<void(const QVariant&)>;

    // Runs changes; every animatable property they set (frame, alpha, transform, background
    // colour) moves to its new value over seconds. completion(finished) runs once when all
    // moves have ended; finished is false when one of them was replaced or stopped first.
    // With nothing to move, the completion runs on the next turn of the clock.
    static void animate(double seconds, const std::function<void()>& changes,
                        Completion completion = {},
                        AnimationCurve curve = AnimationCurve::EaseInOut, double delay = 0);

    // Inside animate(): registers one moving value of target, replacing any running move of
    // the same property, and answers true. Outside: stops any running move of that property
    // and answers false (the caller then applies the value at once).
    static bool track(QObject* target, int property, const QVariant& from, const QVariant& to,
                      Apply apply);
    // Stops a running move of that property where it stands (its group ends unfinished).
    static void stop(QObject* target, int property);
    static bool isMoving(const QObject* target, int property);
    static bool isCapturing();
    // Freezes the running moves of target and of everything it holds (its QObject children,
    // so a view's subviews) where they stand, with those started while it stays paused.
    // Resuming goes on from there: what was left of each move takes as long as it would
    // have, so completions come later by the time spent paused. Pausing twice is one pause.
    static void pause(const QObject* target);
    static void resume(const QObject* target);
    static bool isPaused(const QObject* target);
    // Moves running now: a test's check that nothing is left animating.
    static int runningCount();

    static QVariant interpolate(const QVariant& from, const QVariant& to, qreal progress);
};

}  // namespace ui
