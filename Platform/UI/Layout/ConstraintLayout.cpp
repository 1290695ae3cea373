/*
 * Solves a container's equality constraints by passing known numbers along them, not with a
 * general equation solver, and writes the resulting frames. Each apply() builds a fresh Solver,
 * which holds eight optional values per view, and admits the constraints in list order, rolling
 * back one that contradicts those before it. Axes still open are then filled from the current
 * frames one at a time, with another spread after each, and place() writes the result. A filled
 * cell is not overwritten, only compared, so the order of constraints and fills decides which
 * value wins.
 */
#include "ConstraintLayout.h"

#include "Console/Console.h"
#include "UI/Views/View.h"

#include <QHash>
#include <array>
#include <cmath>
#include <optional>

namespace ui {

namespace {

// Per axis: leading edge, trailing edge, length, centre.
enum Slot { Lead, Trail, Length, Center, SlotsPerAxis };
using Values = std::array<std::optional<double>, 2 * SlotsPerAxis>;

// Horizontal attributes map to slots 0 to 3 and vertical ones to 4 to 7, so Bottom is 4 + 1 = 5.
// The -1 must be ruled out before indexing; takesPart() does that for both attributes.
int slotOf(LayoutAttribute a) {
    switch (a) {
        case LayoutAttribute::Left:
            return Lead;
        case LayoutAttribute::Right:
            return Trail;
        case LayoutAttribute::Width:
            return Length;
        case LayoutAttribute::CenterX:
            return Center;
        case LayoutAttribute::Top:
            return SlotsPerAxis + Lead;
        case LayoutAttribute::Bottom:
            return SlotsPerAxis + Trail;
        case LayoutAttribute::Height:
            return SlotsPerAxis + Length;
        case LayoutAttribute::CenterY:
            return SlotsPerAxis + Center;
        case LayoutAttribute::NotAnAttribute:
            break;
    }
    return -1;
}

QString attributeName(LayoutAttribute a) {
    // Indexed by the enumerator's value, so the order must match LayoutAttribute. Leading and
    // Trailing share values with Left and Right and print as those.
    static const char* const kNames[] = {"none",  "left",   "right",   "top",    "bottom",
                                         "width", "height", "centerX", "centerY"};
    return QString::fromLatin1(kNames[int(a)]);
}

// The order must match Slot, horizontal axis first.
Values framed(const QRectF& r) {
    return {r.left(), r.right(),  r.width(),  r.center().x(),
            r.top(),  r.bottom(), r.height(), r.center().y()};
}

class Solver {
public:
    explicit Solver(View* container) : container_(container) {
        const QSizeF size = container->frame().size();
        // The container sits at the origin of its own coordinates with all eight values known. It
        // is not in order_, so it is never filled or placed.
        values_[container] = framed(QRectF(QPointF(0, 0), size));
    }

    // The container or one of its direct subviews; anything else takes no part (yet).
    bool takesPart(const LayoutConstraint& c) const {
        const auto inside = [this](View* v) {
            return v == container_ || (v && v->superview() == container_);
        };
        // A second attribute names a second item, which may have gone since.
        const bool hasSecond = c.secondAttribute != LayoutAttribute::NotAnAttribute;
        return inside(c.firstItem) && slotOf(c.firstAttribute) >= 0 &&
               (hasSecond ? inside(c.secondItem) : !c.secondItem);
    }

    // Views that keep their own frames are known from the start.
    void addView(View* v) {
        // A view seen before keeps the values already spread to it. The container also stops here,
        // having been entered by the constructor.
        if (values_.contains(v)) {
            return;
        }
        values_[v] = v->translatesAutoresizingMaskIntoConstraints() ? framed(v->frame()) : Values{};
        order_.append(v);
    }

    // Spreads values through the constraints until nothing changes. In strict mode it stops
    // at the first disagreement and answers false; otherwise the first value found stays.
    bool spread(const QList<const LayoutConstraint*>& constraints, bool strict) {
        // Ends because a pass counts as changed only when an empty cell was filled, and a filled
        // cell stays filled. A strict failure can leave some cells written, so the caller has to
        // restore a snapshot.
        for (bool changed = true; changed;) {
            changed = false;
            for (const LayoutConstraint* c : constraints) {
                if (!step(*c, changed) && strict) {
                    return false;
                }
            }
        }
        return true;
    }

    // Gives an underdetermined axis of one placed view the value its frame has now: the
    // length when an edge or the centre is known, else the leading edge. Answers whether
    // anything was filled; views with one known value go before views with none.
    bool fillOne() {
        // After a spread an axis has none, one or all four values known, since complete() turns
        // any two into four. Only the first two cases need filling.
        for (int wanted = 1; wanted >= 0; --wanted) {
            for (View* v : std::as_const(order_)) {
                Values& vals = values_[v];
                for (int axis = 0; axis < 2; ++axis) {
                    const int base = axis * SlotsPerAxis;
                    int known = 0;
                    for (int s = 0; s < SlotsPerAxis; ++s) {
                        known += vals[base + s].has_value();
                    }
                    if (known != wanted) {
                        continue;
                    }
                    const Values now = framed(v->frame());
                    // With the trailing edge known as 100 and a current width of 40, the length is
                    // filled and complete() derives a leading edge of 60. With nothing known,
                    // length and leading edge are both taken from the frame.
                    const int slot = vals[base + Length] ? Lead : Length;
                    vals[base + slot] = now[base + slot];
                    if (known == 0) {
                        vals[base + Lead] = now[base + Lead];
                    }
                    bool ignored = false;
                    complete(v, ignored);
                    // Stops after one axis so that the caller can spread the new values first;
                    // they may settle other views that would otherwise fall back to their current
                    // frames.
                    return true;
                }
            }
        }
        return false;
    }

    void place() {
        for (View* v : std::as_const(order_)) {
            if (v->translatesAutoresizingMaskIntoConstraints()) {
                continue;
            }
            const Values& vals = values_[v];
            QRectF f = v->frame();
            if (vals[Lead] && vals[Length]) {
                // QRectF::setX moves the left edge and leaves the right one, which changes the
                // width, so setWidth has to come after it. The same holds for setY and setHeight.
                f.setX(*vals[Lead]);
                f.setWidth(*vals[Length]);
            }
            if (vals[SlotsPerAxis + Lead] && vals[SlotsPerAxis + Length]) {
                f.setY(*vals[SlotsPerAxis + Lead]);
                f.setHeight(*vals[SlotsPerAxis + Length]);
            }
            if (f != v->frame()) {
                v->setFrame(f);
            }
        }
    }

    QHash<View*, Values> snapshot() const { return values_; }
    void restore(const QHash<View*, Values>& values) { values_ = values; }

private:
    bool step(const LayoutConstraint& c, bool& changed) {
        const int first = slotOf(c.firstAttribute);
        const int second = c.secondItem ? slotOf(c.secondAttribute) : -1;
        const std::optional<double> a = values_[c.firstItem][first];
        bool ok = true;
        // With a multiplier of 0 the second item has no influence, and taking this branch also
        // keeps the division below from dividing by zero.
        if (second < 0 || c.multiplier == 0) {
            ok = assign(c.firstItem, first, c.constant, changed);
        } else if (const std::optional<double> b = values_[c.secondItem][second]) {
            ok = assign(c.firstItem, first, c.multiplier * *b + c.constant, changed);
        } else if (a) {
            // Solves the equation backwards when only the first side is known: for first = 2 x
            // second + 10 and first = 50, second becomes 20.
            ok = assign(c.secondItem, second, (*a - c.constant) / c.multiplier, changed);
        }
        // complete() stands before && so that it runs even after a failed assign.
        ok = complete(c.firstItem, changed) && ok;
        if (c.secondItem) {
            ok = complete(c.secondItem, changed) && ok;
        }
        return ok;
    }

    bool assign(View* v, int slot, double value, bool& changed) {
        std::optional<double>& cell = values_[v][slot];
        // A known cell is only checked, with a tolerance for rounding in derived values. On a
        // mismatch the old value stays and the answer is false.
        if (cell) {
            return std::abs(*cell - value) < 1e-6;
        }
        cell = value;
        changed = true;
        return true;
    }

    // Any two of an axis's edges, length and centre give the other two.
    bool complete(View* v, bool& changed) {
        // All four values are derived from the first known pair and go through assign(), so cells
        // already known are checked too. Leading 10 and trailing 50 give length 40 and centre 30;
        // a centre already known as 35 makes this answer false.
        bool ok = true;
        for (int axis = 0; axis < 2; ++axis) {
            const int base = axis * SlotsPerAxis;
            const Values& vals = values_[v];
            const auto& lead = vals[base + Lead];
            const auto& trail = vals[base + Trail];
            const auto& length = vals[base + Length];
            const auto& center = vals[base + Center];
            std::optional<double> l, n;
            if (lead && length) {
                l = *lead, n = *length;
            } else if (lead && trail) {
                l = *lead, n = *trail - *lead;
            } else if (lead && center) {
                l = *lead, n = 2 * (*center - *lead);
            } else if (trail && length) {
                l = *trail - *length, n = *length;
            } else if (trail && center) {
                // The length must be computed first because the leading edge uses it: trailing 50
                // and centre 30 give length 40, then leading 10.
                n = 2 * (*trail - *center), l = *trail - *n;
            } else if (length && center) {
                l = *center - *length / 2, n = *length;
            } else {
                continue;
            }
            const double derived[SlotsPerAxis] = {*l, *l + *n, *n, *l + *n / 2};
            for (int s = 0; s < SlotsPerAxis; ++s) {
                ok = assign(v, base + s, derived[s], changed) && ok;
            }
        }
        return ok;
    }

    View* container_;
    QHash<View*, Values> values_;
    QList<View*> order_;
};

}  // namespace

void ConstraintLayout::add(const QList<LayoutConstraint>& constraints) {
    constraints_ += constraints;
    // reported_ runs parallel to constraints_, one flag per index, so new constraints start out
    // unreported.
    while (reported_.size() < constraints_.size()) {
        reported_.append(false);
    }
    apply();
}

void ConstraintLayout::apply() {
    // Placing views sets frames; should that lead back here, the nested call returns instead of
    // starting a second solve.
    if (applying_) {
        return;
    }
    applying_ = true;
    Solver solver(container_);
    // Holds pointers into constraints_, so that list must not change while the solver still uses
    // them.
    QList<const LayoutConstraint*> kept;
    // Constraints join one by one, so that of two that disagree the earlier one stays.
    for (int i = 0; i < constraints_.size(); ++i) {
        const LayoutConstraint& c = constraints_[i];
        if (!solver.takesPart(c)) {
            continue;
        }
        // Views are entered before the snapshot, so a rollback removes the values the rejected
        // constraint spread but not the entries of views that order_ already lists.
        solver.addView(c.firstItem);
        if (c.secondItem) {
            solver.addView(c.secondItem);
        }
        const auto before = solver.snapshot();
        kept.append(&c);
        // Given a.width = 40 and then a.width = 50, the second fails here and is dropped, and 40
        // stays. All kept constraints are spread again, as a new value may travel through earlier
        // ones.
        if (solver.spread(kept, true)) {
            continue;
        }
        kept.removeLast();
        solver.restore(before);
        if (!reported_[i]) {
            reported_[i] = true;
            console::log(QStringLiteral(
                             "layout: %1.%2 = %3 x %4.%5 + %6 disagrees with earlier constraints; "
                             "keeping those")
                             .arg(QString::fromLatin1(c.firstItem->metaObject()->className()),
                                  attributeName(c.firstAttribute), QString::number(c.multiplier),
                                  c.secondItem
                                      ? QString::fromLatin1(c.secondItem->metaObject()->className())
                                      : QStringLiteral("none"),
                                  attributeName(c.secondAttribute), QString::number(c.constant)));
        }
    }
    // Each fill sets at least one empty cell, so this ends. The spread is not strict because a
    // value taken from a frame may clash with a constraint; the value found first then stays.
    while (solver.fillOne()) {
        solver.spread(kept, false);
    }
    solver.place();
    applying_ = false;
}

}  // namespace ui
