/*
 * Finds what shows on the app's window and acts on it with touches and key events. The lookups
 * walk the view tree through collect(), which keeps the views whose shownRect() is not empty; a
 * tap then aims inside that same rectangle. Nothing is cached: each call asks for the window and
 * walks the tree again. Acting and waiting run idle(), which lets answers in and deletes dismissed
 * screens, so a view found earlier may be gone afterwards and is best looked up anew.
 */
#include "Walker.h"

#include "TestSupport.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Controls/Button.h"
#include "UI/Controls/SegmentedControl.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Text/Keyboard.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "UI/Text/TextView.h"
#include "UI/Views/ImageView.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include <algorithm>
#include <climits>

namespace krtest {

QStringList Walker::ownTexts(const ui::View* view) {
    if (const auto* label = qobject_cast<const ui::Label*>(view)) {
        return {label->text()};
    }
    if (const auto* button = qobject_cast<const ui::Button*>(view)) {
        return {button->currentTitle()};
    }
    if (const auto* field = qobject_cast<const ui::TextField*>(view)) {
        if (field->text().isEmpty()) {
            return {field->placeholder()};
        }
        // A password shows as dots, one a character.
        return {field->isSecureTextEntry() ? QString(field->text().size(), QChar(0x2022))
                                           : field->text()};
    }
    if (const auto* text = qobject_cast<const ui::TextView*>(view)) {
        return {text->text()};
    }
    if (const auto* segments = qobject_cast<const ui::SegmentedControl*>(view)) {
        QStringList titles;
        for (int i = 0; i < segments->numberOfSegments(); ++i) {
            titles << segments->titleForSegment(i);
        }
        return titles;
    }
    return {};
}

namespace {

QStringList ownPictures(const ui::View* view) {
    QStringList names;
    if (const auto* image = qobject_cast<const ui::ImageView*>(view)) {
        names << image->image().name();
    } else if (const auto* button = qobject_cast<const ui::Button*>(view)) {
        names << button->currentImage().name() << button->backgroundImage(button->state()).name();
    }
    // Without a picture the name is empty. Dropping it leaves an empty list, which collect() skips
    // before the costlier test of what shows.
    names.removeAll(QString());
    return names;
}

// The folder is ignored and only the last extension may be left out: "a/pin.big.png" answers to
// "pin.big.png" and "pin.big", not to "pin".
bool pictureNamed(const QString& picture, const QString& name) {
    const QFileInfo file(picture);
    return file.fileName() == name || file.completeBaseName() == name;
}

// Shown on its own account: visible, not faded out, nor any view above it.
bool drawn(const ui::View* view) {
    for (const ui::View* v = view; v; v = v->superview()) {
        if (v->hidden() || v->alpha() < 0.01) {
            return false;
        }
    }
    return view->isVisible();
}

// Paints over what lies behind it where it lies.
bool opaque(const ui::View* view) {
    // An invalid QColor still reports an alpha of 255, so validity has to be asked separately, or
    // a view with no ground would count as covering.
    const QColor colour = view->backgroundColor();
    return colour.isValid() && colour.alpha() == 255 && view->alpha() > 0.99 && drawn(view);
}

// Qt numbers its digit and letter keys in a row, so 'c' and 'C' both give Key_A + 2; the text sent
// with the event tells them apart. Letters outside a-z become Key_unknown and reach the editor by
// their text alone.
int keyFor(QChar c) {
    if (c.isDigit()) {
        return Qt::Key_0 + c.digitValue();
    }
    const char latin = c.toLatin1();
    if (latin >= 'a' && latin <= 'z') {
        return Qt::Key_A + (latin - 'a');
    }
    if (latin >= 'A' && latin <= 'Z') {
        return Qt::Key_A + (latin - 'A');
    }
    return c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_unknown);
}

// The widget that takes the keys lies inside the first responder. Null when nothing has the
// keyboard or when what has it is neither a text field nor a text view.
QWidget* keyboardEditor() {
    ui::View* responder = ui::Keyboard::firstResponder();
    if (auto* field = qobject_cast<ui::TextField*>(responder)) {
        return field->editor();
    }
    if (auto* text = qobject_cast<ui::TextView*>(responder)) {
        return text->editor();
    }
    return nullptr;
}

// The editor is looked up for each key, since the key before may have moved the keyboard.
// sendEvent() delivers at once, so the press is handled before the release goes out. True means an
// editor was there, not that it took the key.
bool sendKey(int key, const QString& text) {
    QWidget* editor = keyboardEditor();
    if (!editor) {
        return false;
    }
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &release);
    return true;
}

// A parent comes before its subviews, and siblings keep their order, so later entries lie further
// in front. find(), findPicture() and answerAlert() rely on this when they keep the last match.
void collectFrom(ui::View* view, QList<ui::View*>& out) {
    out << view;
    for (ui::View* sub : view->subviews()) {
        collectFrom(sub, out);
    }
}

}  // namespace

Walker::Walker(std::function<ui::Window*()> window, std::function<void()> idle)
    : window_(std::move(window)), idle_(std::move(idle)) {}

ui::Window* Walker::window() const {
    return window_ ? window_() : nullptr;
}

// An empty rectangle means the view does not show, whatever the reason; a null view or window
// gives the same, so callers need no check of their own.
QRectF Walker::shownRect(const ui::View* view) const {
    ui::Window* win = window();
    if (!win || !view || view->hostWindow() != win || !drawn(view)) {
        return {};
    }
    QRectF rect = view->convertRect(view->bounds(), nullptr);
    // Scroll views and views that clip cut what lies past their edges; the window cuts all.
    for (const ui::View* v = view->superview(); v; v = v->superview()) {
        if (v->clipsToBounds() || qobject_cast<const ui::ScrollView*>(v) || v == win) {
            // Cutting here also moves the centre that taps aim at: a row from y 90 to 130 in a
            // list ending at 100 keeps 90 to 100, and the finger lands at 95.
            rect &= v->convertRect(v->bounds(), nullptr);
        }
    }
    if (rect.isEmpty()) {
        return {};
    }
    // A screen presented over others hides them, though its own ground may be a picture.
    if (ui::ViewController* root = win->rootViewController(); root && root->isViewLoaded()) {
        ui::ViewController* top = root;
        while (ui::ViewController* presented = top->presentedViewController()) {
            if (presented == top || !presented->isViewLoaded()) {
                break;
            }
            top = presented;
        }
        // Views outside both trees, such as one laid straight on the window, are not judged here;
        // only the check for opaque views below can hide them.
        const bool onAScreen = view->isDescendantOf(root->view()) ||
                               (top != root && view->isDescendantOf(top->view()));
        if (onAScreen && top != root && !view->isDescendantOf(top->view())) {
            return {};
        }
    }
    // Under an opaque view painted later (a screen pushed or presented over it, a guide), at
    // its centre, it does not show.
    const QPointF centre = rect.center();
    // Climbs to the window, because the cover may be a sibling of any ancestor and not of the view
    // itself. Only siblings after v count, as the earlier ones are painted beneath it. A view
    // covered elsewhere but free at its centre still counts as shown.
    for (const ui::View* v = view; v && v != win; v = v->superview()) {
        const ui::View* parent = v->superview();
        if (!parent) {
            break;
        }
        const QList<ui::View*> siblings = parent->subviews();
        for (qsizetype i = siblings.indexOf(const_cast<ui::View*>(v)) + 1; i < siblings.size();
             ++i) {
            const ui::View* above = siblings.at(i);
            if (opaque(above) && above->convertRect(above->bounds(), nullptr).contains(centre)) {
                return {};
            }
        }
    }
    return rect;
}

bool Walker::isShown(const ui::View* view) const {
    return !shownRect(view).isEmpty();
}

QList<Walker::Shown> Walker::collect(bool pictures) const {
    QList<Shown> found;
    ui::Window* win = window();
    if (!win) {
        return found;
    }
    QList<ui::View*> views;
    collectFrom(win, views);
    for (ui::View* view : views) {
        // Reading the texts comes first because it is cheap, while isShown() climbs the tree for
        // each view. A view with several texts, such as a segmented control, gives one entry for
        // each.
        const QStringList own = pictures ? ownPictures(view) : ownTexts(view);
        if (own.isEmpty() || !isShown(view)) {
            continue;
        }
        for (const QString& text : own) {
            if (!text.isEmpty()) {
                found.append({view, text});
            }
        }
    }
    return found;
}

QStringList Walker::texts() const {
    QStringList out;
    for (const Shown& shown : collect(false)) {
        out << shown.text;
    }
    return out;
}

QStringList Walker::pictures() const {
    QStringList out;
    for (const Shown& shown : collect(true)) {
        out << QFileInfo(shown.text).fileName();
    }
    return out;
}

bool Walker::shows(const QString& text) const {
    return find(text) != nullptr;
}

bool Walker::showsPart(const QString& part) const {
    for (const Shown& shown : collect(false)) {
        if (shown.text.contains(part)) {
            return true;
        }
    }
    return false;
}

ui::View* Walker::find(const QString& text) const {
    ui::View* last = nullptr;
    for (const Shown& shown : collect(false)) {
        if (shown.text == text) {
            last = shown.view;  // later is frontmost
        }
    }
    return last;
}

ui::View* Walker::findPicture(const QString& name) const {
    ui::View* last = nullptr;
    for (const Shown& shown : collect(true)) {
        if (pictureNamed(shown.text, name)) {
            last = shown.view;
        }
    }
    return last;
}

// Closeness is counted in levels of the view tree, not in points. With a button and the label
// beside it in one row, the button itself is step 0 and the row that holds both is step 1; the
// same button in another row must climb to the list, step 2, and loses.
ui::View* Walker::findBeside(const QString& text, const QString& beside) const {
    const QList<Shown> shown = collect(false);
    QList<ui::View*> anchors;
    for (const Shown& s : shown) {
        if (s.text == beside) {
            anchors << s.view;
        }
    }
    ui::View* best = nullptr;
    int bestSteps = INT_MAX;
    for (const Shown& s : shown) {
        if (s.text != text) {
            continue;
        }
        // Steps up from the view to the first view that also holds an anchor.
        int steps = 0;
        for (const ui::View* up = s.view; up; up = up->superview(), ++steps) {
            const bool holds = std::any_of(anchors.begin(), anchors.end(), [&](ui::View* a) {
                return a == up || a->isDescendantOf(up);
            });
            if (holds) {
                break;
            }
        }
        // Being strict, this keeps the first of equals, the one furthest back.
        if (steps < bestSteps) {
            bestSteps = steps;
            best = s.view;
        }
    }
    // With no anchor the climbs above ran to the top and their counts mean nothing.
    return anchors.isEmpty() ? nullptr : best;
}

bool Walker::tapBeside(const QString& text, const QString& beside) {
    return tapView(findBeside(text, beside));
}

bool Walker::tapView(const ui::View* view) {
    const QRectF rect = shownRect(view);
    if (rect.isEmpty()) {
        return false;
    }
    tapAt(rect.center());
    return true;
}

bool Walker::tap(const QString& text) {
    ui::View* view = find(text);
    if (const auto* segments = qobject_cast<const ui::SegmentedControl*>(view)) {
        // Segments share the control's width evenly: the finger goes on the one named.
        const QRectF rect = shownRect(view);
        // Segments are measured on the whole control, not on the part that shows: with three
        // segments over 300 points from x 20, the second is tapped at 20 + 100 * 1.5 = 170. When
        // that point is cut off, the tap fails instead of landing on a neighbour.
        const QRectF whole = view->convertRect(view->bounds(), nullptr);
        int index = 0;
        while (index < segments->numberOfSegments() && segments->titleForSegment(index) != text) {
            ++index;
        }
        const qreal width = whole.width() / segments->numberOfSegments();
        const QPointF point(whole.left() + width * (index + 0.5), rect.center().y());
        if (rect.isEmpty() || !rect.contains(point)) {
            return false;
        }
        tapAt(point);
        return true;
    }
    return tapView(view);
}

bool Walker::tapPicture(const QString& name) {
    return tapView(findPicture(name));
}

void Walker::tapAt(const QPointF& point) {
    if (ui::Window* win = window()) {
        krtest::tap(win, point);
    }
    idle();
}

// Typing adds to what the input holds; nothing is cleared first.
bool Walker::fill(const QString& placeholder, const QString& text) {
    ui::View* field = find(placeholder);
    if (!field || !tapView(field)) {
        return false;
    }
    // The tap must have brought up the keyboard. Without this check an empty text would succeed
    // with no input at all, as type() then sends no key.
    if (keyboardEditor() == nullptr) {
        return false;
    }
    return type(text);
}

// When the keyboard goes away midway this returns false, and the characters before that stay
// typed.
bool Walker::type(const QString& text) {
    for (const QChar c : text) {
        if (!sendKey(keyFor(c), QString(c))) {
            return false;
        }
        idle();
    }
    return true;
}

// Unlike type(), this does not run idle() between keys.
bool Walker::pressBackspace(int times) {
    for (int i = 0; i < times; ++i) {
        if (!sendKey(Qt::Key_Backspace, QString())) {
            return false;
        }
    }
    return true;
}

bool Walker::pressReturn() {
    return sendKey(Qt::Key_Return, QStringLiteral("\r"));
}

void Walker::pull(const QPointF& from, qreal distance) {
    if (ui::Window* win = window()) {
        // Twelve steps of 30 ms make a slow pull; swipe() takes six of 16 ms, as speed matters to
        // gestures.
        krtest::drag(win, from, from + QPointF(0, distance), 12, 30);
    }
    idle();
}

void Walker::swipe(const QPointF& from, const QPointF& to) {
    if (ui::Window* win = window()) {
        krtest::drag(win, from, to, 6, 16);
    }
    idle();
}

bool Walker::answerAlert(const QString& button) {
    // Alerts and sheets draw their buttons as buttons of their own, in front of everything.
    ui::View* found = nullptr;
    for (const Shown& shown : collect(false)) {
        // A label may read the same as the button, so only buttons count; the last one found is
        // the frontmost.
        if (shown.text == button && qobject_cast<ui::Button*>(shown.view)) {
            found = shown.view;
        }
    }
    return tapView(found);
}

void Walker::idle() const {
    if (idle_) {
        idle_();
    } else {
        QCoreApplication::processEvents();
    }
    // processEvents() does not by itself carry out deleteLater(), so dismissed screens would stay
    // in memory without this.
    flushDeletes();
}

// Idles before the first check, so what has already arrived counts without moving the clock. The
// defaults allow 100 * 50 = 5000 ms of the manual clock, and done() is asked once more after the
// last step.
bool Walker::waitFor(const std::function<bool()>& done, int steps, int stepMs) {
    idle();
    for (int i = 0; i < steps; ++i) {
        if (done()) {
            return true;
        }
        advanceClock(stepMs);
        idle();
    }
    return done();
}

bool Walker::waitForText(const QString& text, int steps, int stepMs) {
    return waitFor([&] { return shows(text); }, steps, stepMs);
}

bool Walker::waitForPart(const QString& part, int steps, int stepMs) {
    return waitFor([&] { return showsPart(part); }, steps, stepMs);
}

// Whole steps only, so the time is rounded up: 120 ms in steps of 50 moves the clock by 150.
// stepMs must be above zero for the loop to end.
void Walker::settle(qint64 ms, int stepMs) {
    for (qint64 gone = 0; gone < ms; gone += stepMs) {
        advanceClock(stepMs);
        idle();
    }
}

bool Walker::heard(const std::function<bool()>& done, int realMs) {
    QElapsedTimer real;
    real.start();
    qint64 moved = 0;
    return waitUntil(
        [&] {
            // Moves the manual clock by just the real time not yet passed on: with 30 ms elapsed
            // and 20 moved, one step of 10. Time spent inside settle() is made up at the next
            // check.
            if (const qint64 due = real.elapsed() - moved; due > 0) {
                settle(due, int(due));
                moved += due;
            }
            return done();
        },
        realMs);
}

}  // namespace krtest
