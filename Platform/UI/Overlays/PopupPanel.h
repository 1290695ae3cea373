#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include "UI/Controllers/ScreenTie.h"

namespace ui {

class Button;
class View;
class Window;

// What alerts and action sheets share: a list of buttons by index, a tag, and a panel shown
// over a dimmed window. A tap on a button tells the owner, fades the panel out and, once it
// is gone, tells the owner again; the same object can be shown again afterwards. A panel
// belonging to a screen (among its parents, or a view of it) goes with it: once that screen
// leaves, is deleted or is covered by another, the panel leaves the window at once and tells
// nobody; asked for once the screen has left, it is never shown.
class PopupPanel : public QObject {
    Q_OBJECT
public:
    ~PopupPanel() override;

    qint64 tag() const { return tag_; }
    void setTag(qint64 tag) { tag_ = tag; }
    // The new button's index.
    int addButtonWithTitle(const QString& title);
    int numberOfButtons() const { return int(titles_.size()); }
    QString buttonTitleAtIndex(int index) const { return titles_.value(index); }
    int cancelButtonIndex() const { return cancel_; }
    bool isVisible() const { return overlay_ != nullptr; }
    // Closes as a tap on that button would, but without telling of a tap.
    void dismissWithClickedButtonIndex(int index, bool animated);
    // While shown: the dimmed cover over the window and a button by index.
    View* overlay() const { return overlay_; }
    Button* buttonAtIndex(int index) const;

protected:
    static constexpr double kFadeSeconds = 0.2;

    explicit PopupPanel(QObject* parent = nullptr) : QObject(parent) {}
    void present(Window* window);
    // Builds the panel for a window of that size; buttons come from makeButton().
    virtual View* buildPanel(const QSizeF& window) = 0;
    // Inside the show and hide animations: where the panel stands when shown or not.
    virtual void place(View* panel, const QSizeF& window, bool shown) = 0;
    virtual void clicked(int index) = 0;
    virtual void dismissed(int index) = 0;
    // A tap on the dimmed cover outside the panel; none by default.
    virtual int backdropIndex() const { return -1; }
    Button* makeButton(int index);

    QStringList titles_;
    int cancel_ = -1;

private:
    void tapped(int index);
    void close(int index, bool animated);

    QPointer<View> overlay_;
    QPointer<View> panel_;
    QList<QPointer<Button>> buttons_;
    qint64 tag_ = 0;
    bool closing_ = false;
    ScreenTie screenTie_;
};

}  // namespace ui
