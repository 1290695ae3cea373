/*
 * Plays a finger on the app's windows and inspects what they show. Taps, drags and wheel turns all
 * come down to Touch, which sends mouse events directly to widgets, while drags move the clock
 * between steps. Only a manual clock is moved, so gestures whose speed matters need one in place
 * beforehand. The other helpers compare images, count paints and wait for queued work.
 */
#include "UiSupport.h"

#include "AddressBook/AddressBook.h"
#include "Clock/Clock.h"
#include "Clock/ManualClock.h"
#include "UI/Lists/PickerView.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Views/Snapshot.h"
#include "UI/Views/View.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <utility>

namespace krtest {

// Draws the widget twice: the returned image is a render of its own, not the file read back.
QImage renderToPng(QWidget* widget, const QString& path, qreal scale) {
    ui::Snapshot::save(widget, path, scale);
    return ui::Snapshot::render(widget, scale);
}

void flushDeletes() {
    // Naming the event type delivers deferred deletes that a bare processEvents() may leave
    // queued; the null receiver means those of all objects on this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList hudTexts(const ui::Window* window) {
    QStringList texts;
    for (ui::ProgressHUD* hud :
         window->findChildren<ui::ProgressHUD*>(QString(), Qt::FindDirectChildrenOnly)) {
        texts << hud->labelText();
    }
    return texts;
}

QImage shownOnScreen(QWidget* window) {
    return window->screen()->grabWindow(window->winId()).toImage();
}

int farthestApart(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        // Images of different sizes count as the greatest possible difference, so no pixel is read
        // out of range and a check against a small limit fails.
        return 255;
    }
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Keeps the largest difference in a single channel, not a sum: (10, 20, 30) against
            // (12, 15, 30) gives 5. Alpha is not compared.
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return most;
}

// A filter on the application object sees events on their way to every object of the main thread,
// so no widget has to be registered.
PaintCount::PaintCount() {
    QCoreApplication::instance()->installEventFilter(this);
}

PaintCount::~PaintCount() {
    QCoreApplication::instance()->removeEventFilter(this);
}

std::map<const QObject*, int> PaintCount::take() {
    // Empties the counts as it hands them over, so each call covers only the paints since the one
    // before.
    return std::exchange(paints_, {});
}

bool PaintCount::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        ++paints_[watched];
    }
    // False lets the event go on to its receiver; true would stop the painting being counted.
    return false;
}

void advanceClock(qint64 ms) {
    if (auto* manual = dynamic_cast<clk::ManualClock*>(&clk::current())) {
        manual->advance(ms);
    }
}

// The widget under the press is kept as the target for the whole gesture, even when later points
// lie outside it. Where no child is hit, the window itself is the target.
Touch::Touch(ui::Window* window, const QPointF& point) : window_(window), last_(point) {
    QWidget* hit = window->childAt(point.toPoint());
    target_ = hit ? hit : window;
    send(QEvent::MouseButtonPress, point);
}

void Touch::moveTo(const QPointF& point) {
    send(QEvent::MouseMove, point);
}

void Touch::up(const QPointF& point) {
    send(QEvent::MouseButtonRelease, point);
}

void Touch::up() {
    up(last_);
}

void Touch::send(int type, const QPointF& point) {
    // Remembered even when nothing can be sent, so that up() without a point releases where the
    // finger was last.
    last_ = point;
    if (!window_ || !target_) {
        return;
    }
    // The finger stays on the glass when what it pressed leaves the window (a screen taken off
    // under it): the window goes on hearing it.
    QWidget* target = target_->window() == window_ ? target_.data() : window_.data();
    const QPointF local = target->mapFrom(window_.data(), point);
    const auto t = QEvent::Type(type);
    // Qt's convention: a move names no button as its cause, and the held buttons are those after
    // the event, so the left one is down for a press or a move and none is for a release.
    const Qt::MouseButton button = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(t, local, window_->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void tap(ui::Window* window, const QPointF& point) {
    // The temporary Touch presses as it is constructed, and the release follows at the same point
    // with no clock time between.
    Touch(window, point).up(point);
}

QPointF shownCentreOf(const ui::View* view) {
    // Starts at the centre in the view's own coordinates and climbs to the topmost view, adding
    // each frame's origin and translation and taking off the bounds origin, which is how far it is
    // scrolled. A 40 by 20 view at (10, 100), in a list at (0, 50) scrolled by 30, goes from (20,
    // 10) to (30, 110) to (30, 130). Scaling and rotation are left out.
    QPointF point = QRectF(view->bounds().topLeft(), view->shownFrame().size()).center();
    for (const ui::View* v = view; v && v->superview(); v = v->superview()) {
        point += v->shownFrame().topLeft() - v->bounds().topLeft() +
                 QPointF(v->shownTransform().dx(), v->shownTransform().dy());
    }
    return point;
}

void tapOn(ui::Window* window, ui::View* view) {
    // The assertion leaves only this function; the calling test runs on, though marked as failed.
    ASSERT_NE(view, nullptr);
    tap(window, view->convertRect(view->bounds(), nullptr).center());
}

void drag(ui::Window* window, const QPointF& from, const QPointF& to, int steps, int stepMs,
          const std::function<void()>& held) {
    Touch touch(window, from);
    // Time passes before each move, so the receiver sees a steady speed. From 100 to 60 in 4
    // steps, the moves land on 90, 80, 70 and 60; the release then comes at the end point with no
    // further delay. The held callback runs while the finger is still down.
    for (int i = 1; i <= steps; ++i) {
        advanceClock(stepMs);
        touch.moveTo(from + (to - from) * (qreal(i) / steps));
        if (held) {
            held();
        }
    }
    touch.up(to);
}

void pullPastTheEnd(ui::Window* window, ui::ScrollView* list) {
    // Starting from the end makes the whole 300 point upward drag go beyond it.
    list->setContentOffset(list->maximumOffset());
    const QRectF shown = list->convertRect(list->bounds(), nullptr);
    drag(window, QPointF(shown.center().x(), shown.bottom() - 20),
         QPointF(shown.center().x(), shown.bottom() - 320));
}

QStringList keyTexts(const QString& text) {
    QStringList keys;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units and counts as one key. A high
        // surrogate at the very end is taken alone, so nothing is read past the text.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        keys << text.mid(i, n);
        i += n - 1;
    }
    return keys;
}

void expectAppIcon(const QImage& image) {
    ASSERT_FALSE(image.isNull()) << "no icon";
    EXPECT_EQ(image.width(), image.height());
    EXPECT_GE(image.width(), 60);
    const int middle = image.height() / 2;
    // Samples near the left edge at half height, away from the rounded corners: x 6, y 30 in a 60
    // pixel icon. The colour must match exactly.
    EXPECT_EQ(image.pixelColor(image.width() / 10, middle), QColor(32, 198, 122));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "a rounded corner";
}

namespace {

// A drag over a wheel from its middle row by points, at about 110 points a second: the
// wheel glides on by a third of a row.
void dragWheel(ui::Window* window, ui::PickerView* picker, int component, int rows, qreal points) {
    const QPointF from =
        picker->convertPoint(picker->rectForComponent(component).center(), nullptr);
    // Positive points move the finger up. Each row takes 8 steps of 40 ms, so two rows of 36
    // points take 16 steps of 4.5 points in 640 ms.
    drag(window, from, from - QPointF(0, points), 8 * qAbs(rows), 40);
}

qreal rowHeightOf(ui::PickerView* picker, int component) {
    return picker->delegate() ? picker->delegate()->rowHeightForComponent(picker, component) : 36;
}

}  // namespace

void turnWheel(ui::Window* window, ui::PickerView* picker, int component, int rows) {
    // Zero rows would make a drag without steps, which is still a press and a release on the
    // wheel.
    if (rows == 0) {
        return;
    }
    dragWheel(window, picker, component, rows, rows * rowHeightOf(picker, component));
    // Gives the glide time to run before the caller looks; flickWheel() leaves this to its caller.
    advanceClock(400);
}

void flickWheel(ui::Window* window, ui::PickerView* picker, int component, int rows) {
    if (rows == 0) {
        return;
    }
    const qreal row = rowHeightOf(picker, component);
    // Carries the sign of rows, so the drag falls short in both directions: with rows of 36
    // points, 2 rows give 72 - 12 = 60 and -2 rows give -60. The glide is left to cover the
    // remaining third.
    const qreal shortBy = rows > 0 ? row / 3 : -row / 3;
    dragWheel(window, picker, component, rows, rows * row - shortBy);
}

void drainAddressBook() {
    // Shared with the callbacks because an answer may still arrive after the wait has given up and
    // this function has returned.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    // Its answer goes the same way to the main thread as theirs.
    abook::AddressBook::create()->requestAccess([answered](bool) {
        // Queued calls run in the order they were posted, so the flag is set only after the
        // answers queued earlier for the application object have been handled.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [answered] { *answered = true; }, Qt::QueuedConnection);
    });
    // The wait runs the event loop, without which the queued call would never be delivered.
    ASSERT_TRUE(waitUntil([answered] { return answered->load(); }));
}

}  // namespace krtest
