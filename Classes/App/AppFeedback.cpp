/*
 * Puts simple stand-alone views on a window: an alert with one button and a guide page, while
 * errors go to the console only. Both views carry an object name by which they can be found, and
 * remove and delete themselves when tapped. A caller that keeps the returned pointer must not use
 * it after that tap.
 */
#include "AppFeedback.h"

#include "Console/Console.h"
#include "Fonts/Fonts.h"
#include "UI/Button.h"
#include "UI/Label.h"
#include "UI/Screen.h"
#include "UI/Window.h"

namespace {

ui::Label* centredLabel(const QRectF& frame, const QString& text, qreal size) {
    auto* label = new ui::Label(frame);
    label->setText(text);
    label->setFont(fonts::systemFont(size));
    label->setTextAlignment(Qt::AlignCenter);
    label->setNumberOfLines(0);
    return label;
}

}  // namespace

ui::View* AppFeedback::alert(const QString& title, const QString& message, const QString& button,
                             qint64 tag, std::function<void()> dismissed) {
    ui::Window* window = ui::Window::keyWindow();
    // Without a key window the message is only logged; the result is null and dismissed is not
    // called, so no step that must happen may depend on it alone.
    if (!window) {
        console::log(QStringLiteral("alert without a window: %1").arg(message));
        return nullptr;
    }
    auto* cover = new ui::View(ui::Screen::bounds());
    cover->setObjectName(kAlertName);
    cover->setTag(tag);
    cover->setBackgroundColor(QColor(0, 0, 0, 100));
    auto* box = new ui::View(QRectF(37.5, 240, 300, 170));
    box->setBackgroundColor(Qt::white);
    cover->addSubview(box);
    if (!title.isEmpty()) {
        box->addSubview(centredLabel(QRectF(15, 10, 270, 30), title, 17));
    }
    box->addSubview(centredLabel(QRectF(15, 40, 270, 80), message, 15));
    // The button fills the foot of the box: 126 + 44 = 170, the box's height.
    auto* ok = new ui::Button(QRectF(0, 126, 300, 44));
    ok->setTitle(button);
    ok->setTitleColor(QColor(0x00, 0x7a, 0xff));
    box->addSubview(ok);
    // dismissed is captured by value, as the tap comes long after alert() has returned.
    ok->addAction(ui::ControlEvent::TouchUpInside, cover, [cover, dismissed] {
        cover->removeFromSuperview();
        // Deletion is deferred because the button whose action is running belongs to cover;
        // deleting it at once would destroy the button in the middle of its own call.
        cover->deleteLater();
        if (dismissed) {
            dismissed();
        }
    });
    window->addSubview(cover);
    return cover;
}

void AppFeedback::showError(const QString& text) {
    console::log(QStringLiteral("⚠ %1").arg(text));
}

ui::View* AppFeedback::showGuide(ui::Window* window, int pageCount) {
    auto* guide = new ui::View(ui::Screen::bounds());
    guide->setObjectName(kGuideName);
    guide->setBackgroundColor(QColor(0xff, 0x8a, 0x00));
    guide->addSubview(centredLabel(QRectF(20, 300, 335, 60),
                                   QStringLiteral("%1 / %2").arg(1).arg(pageCount), 20));
    // Added last and as large as the screen, so it lies over the label and a tap anywhere closes
    // the guide.
    auto* close = new ui::Button(ui::Screen::bounds());
    guide->addSubview(close);
    close->addAction(ui::ControlEvent::TouchUpInside, guide, [guide] {
        guide->removeFromSuperview();
        guide->deleteLater();
    });
    // window is used unchecked, so the caller must pass a real one.
    window->addSubview(guide);
    return guide;
}
