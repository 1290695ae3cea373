/*
 * Builds layout constraints, either singly or from a visual format string. For a format, the
 * prefix picks the axis, readElements() uses FormatReader to turn the text into a flat list of
 * views and edge bars, and a walk over that list emits sizes and gaps before the alignment options
 * are added. The walk relies on the reader having ensured that each edge bar has a view beside it.
 * A failure at any stage logs the reason and gives an empty list, never a partial one.
 */
#include "LayoutConstraint.h"

#include "Console/Console.h"
#include "UI/Views/View.h"

#include <optional>

namespace ui {

namespace {

constexpr double kStandardSpacing = 8;

// What a visual format reads as: views and edge bars, with the gap before each.
struct Element {
    View* view = nullptr;  // null for an edge bar
    // Unset when the view has no parenthesised amount; no length constraint is made then.
    std::optional<double> size;
    double gapBefore = 0;
};

// A cursor over the text. take() moves only on a match, so callers can try one alternative after
// another, while number() and name() consume what they scan even when the result is unusable.
class FormatReader {
public:
    explicit FormatReader(const QString& text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    // The null character at the end matches none of the format's symbols, so callers can compare
    // without testing for the end first.
    QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }
    bool take(QChar c) {
        if (peek() != c) {
            return false;
        }
        ++pos_;
        return true;
    }
    bool take(const QString& s) {
        if (text_.mid(pos_, s.size()) != s) {
            return false;
        }
        pos_ += s.size();
        return true;
    }
    // Takes digits and dots but no sign, so negative amounts are not read. "1.2.3" is scanned
    // whole and then fails to convert, as does an empty run.
    std::optional<double> number() {
        const int start = pos_;
        while (!atEnd() && (peek().isDigit() || peek() == u'.')) {
            ++pos_;
        }
        bool ok = false;
        const double value = text_.mid(start, pos_ - start).toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    }
    QString name() {
        const int start = pos_;
        while (!atEnd() && (peek().isLetterOrNumber() || peek() == u'_')) {
            ++pos_;
        }
        return text_.mid(start, pos_ - start);
    }
    // A parenthesised amount: "(N)" or "(==N)". Anything else (another relation, a priority,
    // a view name) is not read.
    std::optional<double> predicate(QString& error) {
        // The caller has already taken the opening parenthesis; the closing one is taken here.
        // Every failing path sets error, which readElements() relies on when it returns without a
        // message of its own.
        take(QStringLiteral("=="));
        if (peek() == u'<' || peek() == u'>') {
            error = QStringLiteral("only == is supported");
            return std::nullopt;
        }
        const std::optional<double> value = number();
        if (!value || !take(u')')) {
            error = QStringLiteral("expected a number in parentheses");
            return std::nullopt;
        }
        return value;
    }

private:
    QString text_;
    int pos_ = 0;
};

// Reads the gap that follows a view or edge bar: "-N-", "-(N)-", "-" (standard) or nothing.
std::optional<double> readGap(FormatReader& in, QString& error) {
    // No dash means the neighbours touch, which is a gap of 0 and not a failure; only nullopt
    // reports an error.
    if (!in.take(u'-')) {
        return 0.0;
    }
    // The single dash is already consumed, so a bracket or bar right after it means the standard
    // gap.
    if (in.peek() == u'[' || in.peek() == u'|') {
        return kStandardSpacing;
    }
    std::optional<double> value;
    if (in.take(u'(')) {
        value = in.predicate(error);
    } else if (in.peek() == u'<' || in.peek() == u'>' || in.peek() == u'=') {
        error = QStringLiteral("only == is supported");
        return std::nullopt;
    } else {
        value = in.number();
    }
    // An explicit amount needs its closing dash. The general message is used only if predicate()
    // has not set a more exact one.
    if (!value || !in.take(u'-')) {
        if (error.isEmpty()) {
            error = QStringLiteral("expected -N-");
        }
        return std::nullopt;
    }
    return value;
}

bool readElements(const QString& body, const QMap<QString, View*>& views, QList<Element>& out,
                  QString& error) {
    FormatReader in(body);
    double gap = 0;
    bool gapRead = false;
    while (!in.atEnd()) {
        Element e;
        // The gap read after the previous element belongs to this one; the first element gets 0.
        e.gapBefore = gap;
        if (in.take(u'|')) {
            // The bar is already consumed, so atEnd() here means it was the last character. A bar
            // is thus accepted as the first element or at the very end.
            if (!out.isEmpty() && !(gapRead && in.atEnd())) {
                error = QStringLiteral("an edge bar stands only at either end");
                return false;
            }
        } else if (in.take(u'[')) {
            const QString name = in.name();
            e.view = views.value(name);
            if (!e.view) {
                error = QStringLiteral("no view named \"%1\"").arg(name);
                return false;
            }
            if (in.take(u'(')) {
                e.size = in.predicate(error);
                if (!e.size) {
                    return false;
                }
            }
            if (!in.take(u']')) {
                error = QStringLiteral("expected ]");
                return false;
            }
        } else {
            error = QStringLiteral("unexpected character at \"%1\"").arg(body);
            return false;
        }
        // Rejects "||" and "|-|". Together with the check for a lone bar below, this ensures that
        // a bar has a view next to it, which the constraint builder indexes without checking.
        if (!e.view && !out.isEmpty() && !out.last().view) {
            error = QStringLiteral("two edge bars with no view between them");
            return false;
        }
        out.append(e);
        const std::optional<double> next = readGap(in, error);
        if (!next) {
            return false;
        }
        gap = *next;
        gapRead = true;
    }
    if (out.isEmpty() || (!out.last().view && out.size() == 1)) {
        error = QStringLiteral("no view");
        return false;
    }
    // Catches text such as "[a]-8-", where the gap was read but no element followed to use it.
    if (gap != 0) {
        error = QStringLiteral("a gap with nothing after it");
        return false;
    }
    return true;
}

}  // namespace

LayoutConstraint LayoutConstraint::make(View* item, LayoutAttribute attribute,
                                        LayoutRelation relation, View* toItem,
                                        LayoutAttribute toAttribute, double multiplier,
                                        double constant) {
    LayoutConstraint c;
    c.firstItem = item;
    c.firstAttribute = attribute;
    c.relation = relation;
    c.secondItem = toItem;
    c.secondAttribute = toAttribute;
    c.multiplier = multiplier;
    c.constant = constant;
    return c;
}

// Numbers are compared exactly. Items compare by what they point to now, so two items that have
// both been destroyed count as equal.
bool LayoutConstraint::operator==(const LayoutConstraint& other) const {
    return firstItem == other.firstItem && firstAttribute == other.firstAttribute &&
           relation == other.relation && secondItem == other.secondItem &&
           secondAttribute == other.secondAttribute && multiplier == other.multiplier &&
           constant == other.constant;
}

// Walks the elements in order. "H:|-8-[a(40)]-[b]-|" gives a.width = 40, a.left = super.left + 8,
// b.left = a.right + 8 and super.right = b.right + 8.
QList<LayoutConstraint> LayoutConstraint::constraintsWithVisualFormat(
    const QString& format, unsigned options, const QMap<QString, View*>& views) {
    using A = LayoutAttribute;
    const auto fail = [&format](const QString& reason) {
        console::log(
            QStringLiteral("layout: visual format \"%1\" not used: %2").arg(format, reason));
        return QList<LayoutConstraint>();
    };
    QString body = format;
    bool vertical = false;
    if (body.startsWith(QLatin1String("V:"))) {
        vertical = true;
        body = body.mid(2);
    } else if (body.startsWith(QLatin1String("H:"))) {
        body = body.mid(2);
    }
    // Spaces go everywhere, even within names, so a key in views that contains a space cannot be
    // matched.
    body.remove(u' ');
    QList<Element> elements;
    QString error;
    if (!readElements(body, views, elements, error)) {
        return fail(error);
    }

    const A lead = vertical ? A::Top : A::Left;
    const A trail = vertical ? A::Bottom : A::Right;
    const A length = vertical ? A::Height : A::Width;
    QList<LayoutConstraint> out;
    QList<View*> placed;
    for (int i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (!e.view) {
            // The edge bar is the superview of the view beside it.
            View* beside = i == 0 ? elements[1].view : elements[i - 1].view;
            View* super = beside->superview();
            if (!super) {
                return fail(QStringLiteral("an edge bar needs a view with a superview"));
            }
            // A leading bar adds nothing here; its constraint is made with the view after it. For
            // the closing bar the superview comes first so that the gap counts inwards: a right
            // edge of 92 and a gap of 8 meet a superview's right edge of 100.
            if (i > 0) {
                out.append(
                    make(super, trail, LayoutRelation::Equal, beside, trail, 1, e.gapBefore));
            }
            continue;
        }
        if (e.size) {
            out.append(make(e.view, length, LayoutRelation::Equal, nullptr, A::NotAnAttribute, 1,
                            *e.size));
        }
        // A view that opens the format has nothing before it, so its leading edge stays
        // unconstrained by this format.
        if (i > 0) {
            const Element& before = elements[i - 1];
            if (before.view) {
                out.append(
                    make(e.view, lead, LayoutRelation::Equal, before.view, trail, 1, e.gapBefore));
            } else {
                View* super = e.view->superview();
                if (!super) {
                    return fail(QStringLiteral("an edge bar needs a view with a superview"));
                }
                out.append(make(e.view, lead, LayoutRelation::Equal, super, lead, 1, e.gapBefore));
            }
        }
        placed.append(e.view);
    }

    struct Flag {
        FormatOptions option;
        A attribute;
        bool vertical;
    };
    static const Flag kFlags[] = {
        {AlignAllLeft, A::Left, false},       {AlignAllRight, A::Right, false},
        {AlignAllTop, A::Top, true},          {AlignAllBottom, A::Bottom, true},
        {AlignAllCenterX, A::CenterX, false}, {AlignAllCenterY, A::CenterY, true},
    };
    for (const Flag& flag : kFlags) {
        // Options are bits and may be combined, for instance top and bottom alignment in a
        // horizontal format.
        if (!(options & flag.option)) {
            continue;
        }
        // Views laid out along an axis cannot also share an edge of that axis.
        if (flag.vertical == vertical) {
            // Drops the whole format, including the sizes and gaps already built.
            return fail(QStringLiteral("alignment along the format's own direction"));
        }
        // Every later view is tied to the first one, not to its neighbour. With AlignAllTop,
        // "[a][b][c]" gives b.top = a.top and c.top = a.top; a single view gives nothing.
        for (int i = 1; i < placed.size(); ++i) {
            out.append(make(placed[i], flag.attribute, LayoutRelation::Equal, placed[0],
                            flag.attribute, 1, 0));
        }
    }
    return out;
}

}  // namespace ui
