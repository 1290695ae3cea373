#pragma once

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QWidget;

namespace ui {
class PickerView;
class ScrollView;
class View;
class Window;
}  // namespace ui

namespace krtest {

// Renders a window, a screen's view or any view to a PNG file (folder made as needed) and
// returns the picture; scale is pixels per point.
QImage renderToPng(QWidget* widget, const QString& path, qreal scale = 1);

// Deletes what was handed to deleteLater() (popped and dismissed screens), as the event
// loop would.
void flushDeletes();

// Moves a manual clock when one is installed; otherwise does nothing.
void advanceClock(qint64 ms);

// One finger on a window, in window points: down on whatever lies under it, then moves
// and up delivered to that same widget, as the platform would.
class Touch {
public:
    Touch(ui::Window* window, const QPointF& point);
    void moveTo(const QPointF& point);
    void up(const QPointF& point);
    void up();

private:
    void send(int type, const QPointF& point);
    QPointer<ui::Window> window_;
    QPointer<QWidget> target_;
    QPointF last_;
};

void tap(ui::Window* window, const QPointF& point);
// Where the middle of a view shows now, in window points: while a screen slides, not where
// its frame says it will end.
QPointF shownCentreOf(const ui::View* view);
// A tap on the middle of a view of the window; a failure when there is no view.
void tapOn(ui::Window* window, ui::View* view);

// A picture is the app's icon as its resources draw it: a square of the accent green
// (32, 198, 122) with rounded corners, through which the ground shows at a corner.
void expectAppIcon(const QImage& image);

// The texts of the keys a phone's keyboard types text with, one character each: a character of
// two units (an emoji) is one key.
QStringList keyTexts(const QString& text);

// The texts of the message HUDs shown on the window, oldest first.
QStringList hudTexts(const ui::Window* window);
// A drag in steps, the manual clock moving stepMs between steps (speed matters to gestures);
// held runs after each step, the finger still down.
void drag(ui::Window* window, const QPointF& from, const QPointF& to, int steps = 10,
          int stepMs = 16, const std::function<void()>& held = {});
// A finger pushes a list, scrolled to its end, up past that end and lets go: the pull a
// load-more answers.
void pullPastTheEnd(ui::Window* window, ui::ScrollView* list);
// A finger turns a wheel of a picker on the window by rows (forward when positive): a drag
// from its middle row, slow enough that the wheel glides on by less than half a row, then
// the manual clock moves until the wheel rests and has told its delegate.
void turnWheel(ui::Window* window, ui::PickerView* picker, int component, int rows);
// A finger flicks a wheel by rows: it lets go a third of a row short, and the wheel glides on
// to the row for a quarter of a second of the manual clock, which does not move here.
void flickWheel(ui::Window* window, ui::PickerView* picker, int component, int rows);

// What a shown window shows on the screen (the platform's own picture of it), at the screen's
// scale.
QImage shownOnScreen(QWidget* window);
// How far apart two pictures of a window are: the largest difference in a colour channel (255
// when their sizes differ). Qt's gradients come out a level apart where a repaint of part of one
// starts a row elsewhere.
int farthestApart(const QImage& a, const QImage& b);

// Counts the paint events of every widget of the application while it lives: what Qt painted
// on the screen (pictures taken with Snapshot paint too).
class PaintCount : public QObject {
public:
    PaintCount();
    ~PaintCount() override;
    // The paints since the last call, by widget.
    std::map<const QObject*, int> take();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<const QObject*, int> paints_;
};

// Waits until the address book has answered every request made of it so far: its thread
// answers in order, and this request comes after every earlier one.
void drainAddressBook();

}  // namespace krtest
