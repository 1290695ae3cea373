// The app's screens for scripts/measure to watch at rest: one gallery entry (a screen as a
// courier finds it, with its sample data) shown in a window on the display and left alone, on
// the real clock, with the app's own settings of the display. What it costs to do nothing there
// (wake-ups of the main thread, processor time) is read against the bare window's.
//
//   screen_at_rest ENTRY
#include "Gallery.h"

#include "UI/Views/Screen.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    if (args.size() != 1) {
        QTextStream(stderr) << "usage: screen_at_rest ENTRY (gallery --list names them)\n";
        return 2;
    }
    // As the app does: artwork drawn for the display in use.
    ui::Screen::setScale(application.devicePixelRatio());
    for (const gallery::Entry& entry : gallery::entries()) {
        if (entry.name != args.first()) {
            continue;
        }
        const std::unique_ptr<QWidget> shown = entry.build();
        if (!shown) {
            QTextStream(stderr) << "screen_at_rest: " << entry.name << " built nothing\n";
            return 1;
        }
        return application.exec();
    }
    QTextStream(stderr) << "screen_at_rest: no entry " << args.first() << "\n";
    return 2;
}
