#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

namespace ui {
class View;
class Window;
}  // namespace ui

namespace krtest {

// A courier's finger and keyboard on the app's window, for walks through the whole app: it
// finds what shows by its text or picture, taps it through the window's own hit testing,
// types key by key into the input that has the keyboard, pulls, swipes and answers alerts,
// and waits by moving the manual clock in small steps. It knows no screen of the app.
class Walker {
public:
    // window is asked anew at every move (a second launch brings another window); idle runs
    // after every move of the clock, to let the service's answers in (events are processed
    // when it is empty).
    explicit Walker(std::function<ui::Window*()> window, std::function<void()> idle = {});

    ui::Window* window() const;

    // The texts a view shows of its own (not its subviews'): a label's text, a button's title,
    // a field's text (its placeholder while empty; dots for a password), a text view's text
    // and a segmented control's titles.
    static QStringList ownTexts(const ui::View* view);

    // What a courier sees now, back to front: the texts of labels, button titles, a field's
    // text (its placeholder while empty), text views and segment titles; only views that show
    // on the window, inside what clips them and not under an opaque view painted later.
    QStringList texts() const;
    // The names of the pictures that show, as texts() finds them (image views and buttons).
    QStringList pictures() const;
    bool shows(const QString& text) const;
    // Some text that shows contains part.
    bool showsPart(const QString& part) const;
    // The frontmost view that shows exactly this text, or this picture (its file name with or
    // without the extension); null when none does.
    ui::View* find(const QString& text) const;
    ui::View* findPicture(const QString& name) const;
    // Of the views showing text, the one that lies closest to a view showing beside (in the
    // same row, cell or box): the button of one row among many alike.
    ui::View* findBeside(const QString& text, const QString& beside) const;
    // Whether the view shows, as texts() decides; and the part of it that shows, in window
    // points.
    bool isShown(const ui::View* view) const;
    QRectF shownRect(const ui::View* view) const;

    // A tap at the centre of what shows of the view found; false when nothing shows it.
    bool tap(const QString& text);
    bool tapPicture(const QString& name);
    bool tapBeside(const QString& text, const QString& beside);
    bool tapView(const ui::View* view);
    void tapAt(const QPointF& point);
    // Taps the input showing placeholder (or text) and types text into it key by key.
    bool fill(const QString& placeholder, const QString& text);
    // Types key by key into the input that has the keyboard; false when none has it.
    bool type(const QString& text);
    bool pressBackspace(int times = 1);
    bool pressReturn();
    // Pulls the content under from down by distance and lets go, as to refresh a list.
    void pull(const QPointF& from = QPointF(187, 160), qreal distance = 260);
    // A finger across the window, at the speed of a swipe.
    void swipe(const QPointF& from, const QPointF& to);
    // Taps the button of the alert (or sheet) that shows it; false when none shows.
    bool answerAlert(const QString& button);

    // Moves the manual clock in steps of stepMs, running idle after each, until done() holds;
    // false once steps steps went by without it.
    [[nodiscard]] bool waitFor(const std::function<bool()>& done, int steps = 100, int stepMs = 50);
    [[nodiscard]] bool waitForText(const QString& text, int steps = 100, int stepMs = 50);
    [[nodiscard]] bool waitForPart(const QString& part, int steps = 100, int stepMs = 50);
    // Lets ms of the manual clock go by in steps, idle after each.
    void settle(qint64 ms = 500, int stepMs = 50);
    // Waits up to realMs of real time for done(), for what comes on another program's own
    // time (a push, a connection, an upload): the manual clock keeps the real clock's pace
    // meanwhile, never faster, so what the app set going (a fade, a time-out) goes on while a
    // request still on its way cannot time out on it.
    [[nodiscard]] bool heard(const std::function<bool()>& done, int realMs = 20000);

private:
    struct Shown {
        ui::View* view;
        QString text;
    };
    QList<Shown> collect(bool pictures) const;
    void idle() const;

    std::function<ui::Window*()> window_;
    std::function<void()> idle_;
};

}  // namespace krtest
