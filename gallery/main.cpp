/*
 * Renders the registered gallery entries to PNG files, or lists them, as the command line asks.
 * The entries have registered themselves by the time main runs; main picks by name or prefix,
 * builds each window, lets one second pass on a manual clock and saves the picture. A window is
 * destroyed, with its pending deletions, before the next is built. The exit code is 2 for wrong
 * usage, 1 for a failed picture or no match.
 */
#include "Gallery.h"

#include "Clock/ManualClock.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Snapshot.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

int usage() {
    QTextStream(stderr) << "usage: gallery [--out DIR] [--scale N] [--list] [NAME|PREFIX...]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to happen before the application object is made, which reads the variable. A platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QString out = QStringLiteral("out/gallery");
    qreal scale = 2;
    bool list = false;
    QStringList wanted;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // An option that needs a value but comes last fails this test, falls through to the "--"
        // case and ends in the usage text.
        if (a == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (a == "--scale" && i + 1 < args.size()) {
            // Text that is no number becomes 0 and is turned away by the check after the loop.
            scale = args[++i].toDouble();
        } else if (a == "--list") {
            list = true;
        } else if (a.startsWith("--")) {
            return usage();
        } else {
            wanted << a;
        }
    }
    if (scale <= 0) {
        return usage();
    }
    // Artwork drawn as fine as the picture is taken.
    ui::Screen::setScale(scale);

    QTextStream stdoutStream(stdout);
    // Time stands still but for the settling second, so every render is the same.
    clk::ManualClockScope clock;
    int written = 0;
    for (const gallery::Entry& entry : gallery::entries()) {
        const bool chosen =
            wanted.isEmpty() || std::any_of(wanted.begin(), wanted.end(), [&](const QString& w) {
                return entry.name == w || entry.name.startsWith(w);
            });
        if (!chosen) {
            continue;
        }
        if (list) {
            stdoutStream << entry.name << "  " << entry.description << "\n";
            continue;
        }
        std::unique_ptr<QWidget> shown = entry.build();
        clock->advance(1000);
        // No event loop runs here, so objects marked for later deletion go only when these events
        // are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString file =
            QDir(out).filePath(QString(entry.name).replace('/', '_') + QStringLiteral(".png"));
        if (!shown || !ui::Snapshot::save(shown.get(), file, scale)) {
            QTextStream(stderr) << "gallery: could not render " << entry.name << "\n";
            return 1;
        }
        stdoutStream << file << "\n";
        ++written;
        // The window goes first and the deletions it leaves behind right after, so the next entry
        // starts without remains of this one.
        shown.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Listing nothing is no error; rendering nothing is.
    if (!list && written == 0) {
        QTextStream(stderr) << "gallery: no entry matches\n";
        return 1;
    }
    return 0;
}
