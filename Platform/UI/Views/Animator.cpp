/*
 * Moves values over time: callers hand in start and end values with a function that shows them,
 * and a single-shot timer steps them all. While animate() runs its callback, track() collects
 * moves into the group being captured, which then joins the shared engine's running list. Each
 * tick() brings pauses up to date, applies the eased values, drops groups that are over, sets the
 * timer again and only then calls completions. Removing a move merely marks it, so code called
 * from a step can replace or stop moves without disturbing the loop.
 */
#include "Animator.h"

#include "Clock/Clock.h"
#include "Clock/Timer.h"

#include <QColor>
#include <QEasingCurve>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <algorithm>
#include <list>
#include <memory>
#include <vector>

namespace ui {

namespace {

// The longest wait between steps while anything moves; schedule() shortens it when a group ends
// sooner.
constexpr int kFrameMs = 16;

struct Track {
    QPointer<QObject> target;
    const QObject* key;  // identity even after the target is gone
    int property;
    QVariant from;
    QVariant to;
    Animator::Apply apply;
    bool removed = false;  // replaced or stopped; dropped with its group

    // A destroyed target makes its move dead but does not mark it removed, so the group still runs
    // to its end and can report finished as true.
    bool live() const { return !removed && target; }
};

struct Group {
    std::vector<Track> tracks;
    qint64 startMs = 0;  // when the move begins (after any delay), on the monotonic reading
    int durationMs = 0;
    QEasingCurve easing;
    Animator::Completion completion;
    // Set when any single move is removed; the others carry on to their end, but the completion
    // then gets false.
    bool interrupted = false;
    bool ended = false;      // every move was removed; the completion is on its way
    qint64 pausedAtMs = -1;  // when one of its targets was paused, while it stays so
    qint64 endMs() const { return startMs + durationMs; }
};

// The address alone could match a new object allocated where a destroyed one stood, so target is
// checked along with key.
struct Paused {
    const QObject* key;
    QPointer<QObject> target;
};

struct Engine {
    // A list of pointers, so a group appended while tick() is iterating leaves the iterator and
    // references to other groups valid.
    std::list<std::unique_ptr<Group>> running;
    std::vector<Paused> paused;
    std::vector<std::pair<Animator::Completion, bool>> pendingCompletions;
    // The group that track() adds to, null outside animate(). It is not in running yet, so
    // removeTrack() does not see its moves.
    Group* capturing = nullptr;
    clk::Timer* timer = nullptr;

    void schedule();
    void tick();
    bool held(const Group& g) const;
    // Pauses brought up to date, then the next step scheduled.
    void refreshPauses();
    void updatePauses();
};

Engine& engine() {
    static Engine e;
    return e;
}

// Seconds as whole milliseconds, never negative.
int msOf(double seconds) {
    // Rounds to the nearest millisecond: 0.25 gives 250, 0.0004 gives 0, and a negative time is
    // clamped to 0.
    return std::max(0, int(seconds * 1000 + 0.5));
}

QEasingCurve easingFor(AnimationCurve curve) {
    switch (curve) {
        case AnimationCurve::EaseIn:
            return QEasingCurve(QEasingCurve::InQuad);
        case AnimationCurve::EaseOut:
            return QEasingCurve(QEasingCurve::OutQuad);
        case AnimationCurve::Linear:
            return QEasingCurve(QEasingCurve::Linear);
        case AnimationCurve::EaseInOut:
            break;
    }
    return QEasingCurve(QEasingCurve::InOutQuad);
}

// Sets the timer for the nearest thing to do, or stops it when there is nothing. The timer fires
// once per start, so whatever adds work must call this again.
void Engine::schedule() {
    if (!timer) {
        timer = new clk::Timer();
        timer->setSingleShot(true);
        QObject::connect(timer, &clk::Timer::timeout, [] { engine().tick(); });
    }
    if (running.empty() && pendingCompletions.empty()) {
        timer->stop();
        return;
    }
    const qint64 now = clk::monotonicMs();
    const bool moving = std::any_of(running.begin(), running.end(),
                                    [](const auto& g) { return g->pausedAtMs < 0; });
    if (!moving && pendingCompletions.empty()) {
        // Only paused moves: nothing to step until one resumes.
        timer->stop();
        return;
    }
    // Waiting completions are due at once. Otherwise a step comes after 16 ms, or earlier if a
    // group ends first: with 5 ms left the wait is 5, and a group already past its end gives 0
    // rather than a negative wait.
    qint64 due = pendingCompletions.empty() ? now + kFrameMs : now;
    for (const auto& g : running) {
        if (g->pausedAtMs < 0) {
            due = std::min(due, std::max(now, g->endMs()));
        }
    }
    // Restarting also moves the timer onto whichever clock is installed now.
    timer->start(static_cast<int>(due - now));
}

// Applies the values of g's live moves at time now.
void applyAt(const Group& g, qint64 now) {
    const bool last = now >= g.endMs();
    // During the delay nothing is applied, so the old look stays. The duration test also guards
    // the division below.
    if (!last && (now < g.startMs || g.durationMs <= 0)) {
        return;
    }
    // A move started at 1000 lasting 200 is at progress 0.25 when now is 1050; InQuad turns that
    // into 0.0625.
    const qreal p = last ? 1 : g.easing.valueForProgress(qreal(now - g.startMs) / g.durationMs);
    for (size_t i = 0; i < g.tracks.size(); ++i) {
        // Checked afresh for each move, because applying an earlier one may have removed this one
        // or destroyed its target.
        if (g.tracks[i].live()) {
            const Track& t = g.tracks[i];
            t.apply(last ? t.to : Animator::interpolate(t.from, t.to, p));
        }
    }
}

// One live move whose target, or any ancestor of it, is paused holds the whole group, so its moves
// stay in step and share one end time.
bool Engine::held(const Group& g) const {
    if (paused.empty()) {
        return false;
    }
    for (const Track& t : g.tracks) {
        if (!t.live()) {
            continue;
        }
        for (const QObject* o = t.target; o; o = o->parent()) {
            if (std::any_of(paused.begin(), paused.end(),
                            [o](const Paused& p) { return p.target && p.key == o; })) {
                return true;
            }
        }
    }
    return false;
}

void Engine::refreshPauses() {
    updatePauses();
    schedule();
}

// Freezes the groups that a paused target holds and lets go of those it no longer does,
// shifting them by the time they stood still.
void Engine::updatePauses() {
    const qint64 now = clk::monotonicMs();
    paused.erase(
        std::remove_if(paused.begin(), paused.end(), [](const Paused& p) { return !p.target; }),
        paused.end());
    for (auto& group : running) {
        Group& g = *group;
        if (g.ended) {
            continue;
        }
        const bool hold = held(g);
        if (hold && g.pausedAtMs < 0) {
            g.pausedAtMs = now;
            // Shows the exact place at the moment of pausing, not that of the last step. A group
            // already past its end is left alone, since applyAt() would jump it to its final value
            // while paused; it finishes on the first step after resuming.
            if (now < g.endMs()) {
                applyAt(g, now);
            }
        } else if (!hold && g.pausedAtMs >= 0) {
            // Start 1000, duration 400, paused at 1100 and released at 1600: the start becomes
            // 1500 and the end 1900, leaving the same 300 ms as before the pause.
            g.startMs += now - g.pausedAtMs;
            g.pausedAtMs = -1;
        }
    }
}

void Engine::tick() {
    updatePauses();
    const qint64 now = clk::monotonicMs();
    std::vector<std::pair<Animator::Completion, bool>> done;
    // Taken out first, so completions queued by the steps below wait for the next tick, which
    // schedule() then makes due at once.
    done.swap(pendingCompletions);
    // Applying a value may reach back here (a scroll offset tells its delegate, which moves
    // other views): removals only mark, and groups leave the list only in this loop.
    for (auto it = running.begin(); it != running.end();) {
        Group& g = **it;
        if (g.ended) {
            // Its completion was already moved to pendingCompletions when its last move was
            // removed.
            it = running.erase(it);
            continue;
        }
        if (g.pausedAtMs >= 0) {
            ++it;
            continue;
        }
        const bool last = now >= g.endMs();
        applyAt(g, now);
        // Asked again after applying: the step itself may have removed the group's last move,
        // which has already queued the completion with false.
        if (last && !g.ended) {
            done.emplace_back(std::move(g.completion), !g.interrupted);
            it = running.erase(it);
            continue;
        }
        ++it;
    }
    schedule();
    // Completions last: they may start new animations.
    for (auto& [completion, finished] : done) {
        if (completion) {
            completion(finished);
        }
    }
}

// Removes a running move of (key, property); its group ends unfinished once it holds no
// other move.
void removeTrack(const QObject* key, int property) {
    Engine& e = engine();
    for (auto& group : e.running) {
        Group& g = *group;
        if (g.ended) {
            continue;
        }
        auto t = std::find_if(g.tracks.begin(), g.tracks.end(), [&](const Track& tr) {
            // Compares the stored address rather than target, which reads null once the object is
            // gone.
            return !tr.removed && tr.key == key && tr.property == property;
        });
        if (t == g.tracks.end()) {
            continue;
        }
        t->removed = true;
        g.interrupted = true;
        if (std::none_of(g.tracks.begin(), g.tracks.end(),
                         [](const Track& tr) { return !tr.removed; })) {
            g.ended = true;
            // Queued rather than called, so code that stops or replaces a move is not re-entered
            // by a completion in the middle of its work.
            e.pendingCompletions.emplace_back(std::move(g.completion), false);
            e.schedule();
        }
        return;
    }
}

}  // namespace

void Animator::animate(double seconds, const std::function<void()>& changes, Completion completion,
                       AnimationCurve curve, double delay) {
    Engine& e = engine();
    auto group = std::make_unique<Group>();
    group->durationMs = msOf(seconds);
    group->startMs = clk::monotonicMs() + msOf(delay);
    group->easing = easingFor(curve);
    group->completion = std::move(completion);

    // Kept so that animate() can be nested: moves set by an inner call go to the inner group, and
    // the outer one collects again afterwards.
    Group* outer = e.capturing;
    e.capturing = group.get();
    if (changes) {
        changes();
    }
    e.capturing = outer;

    if (group->tracks.empty()) {
        if (group->completion) {
            auto c = std::move(group->completion);
            // Only the delay is waited for, not the duration, and the result is true since nothing
            // was interrupted.
            clk::after(msOf(delay), nullptr, [c = std::move(c)] { c(true); });
        }
        return;
    }
    e.running.push_back(std::move(group));
    // With something paused, the new group may have to be frozen from the start, so pauses are
    // worked out before scheduling.
    if (e.paused.empty()) {
        e.schedule();
    } else {
        e.refreshPauses();
    }
}

void Animator::pause(const QObject* target) {
    Engine& e = engine();
    if (!target || isPaused(target)) {
        return;
    }
    // The cast is needed only because QPointer holds a non-const pointer here; the object is not
    // changed through it.
    e.paused.push_back({target, const_cast<QObject*>(target)});
    e.refreshPauses();
}

void Animator::resume(const QObject* target) {
    Engine& e = engine();
    e.paused.erase(std::remove_if(e.paused.begin(), e.paused.end(),
                                  [target](const Paused& p) { return p.key == target; }),
                   e.paused.end());
    e.refreshPauses();
}

bool Animator::isPaused(const QObject* target) {
    const auto& paused = engine().paused;
    return std::any_of(paused.begin(), paused.end(),
                       [target](const Paused& p) { return p.target && p.key == target; });
}

bool Animator::track(QObject* target, int property, const QVariant& from, const QVariant& to,
                     Apply apply) {
    Engine& e = engine();
    removeTrack(target, property);
    if (!e.capturing) {
        return false;
    }
    // Nothing is scheduled here; animate() does that once the callback has returned and the group
    // is in the running list.
    e.capturing->tracks.push_back({target, target, property, from, to, std::move(apply)});
    return true;
}

void Animator::stop(QObject* target, int property) {
    removeTrack(target, property);
}

// Counts moves still in their delay or paused, but not those of a group still being captured.
bool Animator::isMoving(const QObject* target, int property) {
    for (const auto& g : engine().running) {
        for (const Track& t : g->tracks) {
            if (!t.removed && t.key == target && t.property == property) {
                return true;
            }
        }
    }
    return false;
}

bool Animator::isCapturing() {
    return engine().capturing != nullptr;
}

int Animator::runningCount() {
    int n = 0;
    // Unlike isMoving(), leaves out moves whose target has been destroyed.
    for (const auto& g : engine().running) {
        n += int(std::count_if(g->tracks.begin(), g->tracks.end(),
                               [](const Track& t) { return t.live(); }));
    }
    return n;
}

// The type of the end value picks the way of mixing. Numbers come back as double even when both
// ends are int, so 0 to 5 at 0.5 gives 2.5.
QVariant Animator::interpolate(const QVariant& from, const QVariant& to, qreal p) {
    auto mix = [p](qreal a, qreal b) { return a + (b - a) * p; };
    switch (to.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
            return mix(from.toDouble(), to.toDouble());
        case QMetaType::QPointF: {
            const QPointF a = from.toPointF(), b = to.toPointF();
            return QPointF(mix(a.x(), b.x()), mix(a.y(), b.y()));
        }
        case QMetaType::QRectF: {
            const QRectF a = from.toRectF(), b = to.toRectF();
            return QRectF(mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()),
                          mix(a.height(), b.height()));
        }
        case QMetaType::QColor: {
            const QColor a = from.value<QColor>(), b = to.value<QColor>();
            // An invalid colour has no meaningful components to mix, so the start is held until
            // progress reaches 1.
            if (!a.isValid() || !b.isValid()) {
                return p < 1 ? from : to;
            }
            return QColor::fromRgbF(
                float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                float(mix(a.blueF(), b.blueF())), float(mix(a.alphaF(), b.alphaF())));
        }
        // Mixes the six affine entries one by one, not the angle: a half turn takes m11 from 1 to
        // -1 and so through 0 midway, flattening the picture instead of rotating it. Perspective
        // entries are not carried over.
        case QMetaType::QTransform: {
            const QTransform a = from.value<QTransform>(), b = to.value<QTransform>();
            return QTransform(mix(a.m11(), b.m11()), mix(a.m12(), b.m12()), mix(a.m21(), b.m21()),
                              mix(a.m22(), b.m22()), mix(a.dx(), b.dx()), mix(a.dy(), b.dy()));
        }
        // Types that cannot be mixed keep the start value and switch to the end value in one jump
        // at progress 1.
        default:
            return p < 1 ? from : to;
    }
}

}  // namespace ui
