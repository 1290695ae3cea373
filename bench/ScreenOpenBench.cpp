// How long each screen and view takes to open: for every entry of the gallery, from the start of
// its building to its first frame painted into the window's backing store, in four phases:
//
//   construct  the screens made and shown in their window (the gallery's window helpers return)
//   fill       the rest of the entry: its sample data handed to the screens, and what that lays out
//   layout     what the event loop does before the first paint (polish, layout and queued calls)
//   paint      the first frame: every view of the window painted into its backing store
//
// Beside them, "repaint": the whole window painted again right after, what a frame costs once
// the window, its backing store and the pictures exist, as they do in the app, whose one window
// lives as long as it runs; "frame in place" is the open with that frame in place of the first.
//
// What an entry does to set its scene (the gallery's staging: a courier logged in, the region
// tree stored as after its first use, pictures in the cache) is what the device holds before the
// screen opens; its processor time is left out of the phases and shown apart ("staged").
//
//   bench_ScreenOpenBench [--runs N] [--scale N] [--all] [NAME|PREFIX...]
//
// Each entry opens --runs times (7), round after round. The phases are in the main thread's
// processor time (everything a screen does runs there), which a shared machine does not inflate as
// it does wall time; the wall time of the whole open, staging
// included, stands beside. An entry's figure is the median
// of its runs, with the phases of that run; the first run of each, which also pays for fonts and
// pictures met for the first time, is shown beside it. Prints the slowest ten (every entry with
// --all) and the median, p95 and maximum over all entries. One frame at 60 Hz is 16.7 ms.
#include "Gallery.h"

#include "Clock/ManualClock.h"
#include "Core/FreedPages.h"
#include "Files/Files.h"
#include "UI/Views/Screen.h"

#include "support/CpuStamp.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

using Stamp = krbench::CpuStamp;

double cpuBetween(const Stamp& from, const Stamp& to) {
    return to.cpuMs - from.cpuMs;
}

// The spans of processor time an entry spent setting its scene (a courier logged in, the region
// tree stored, pictures cached): what the device holds before the screen opens, not its cost.
struct StagedSpans {
    std::vector<std::pair<double, double>> spans;
    std::optional<double> begun;

    void hear(bool begins) {
        const double at = Stamp::now().cpuMs;
        if (begins) {
            begun = at;
        } else if (begun) {
            spans.emplace_back(*begun, at);
            begun.reset();
        }
    }
    // Staged processor time between from and to.
    double within(const Stamp& from, const Stamp& to) const {
        double sum = 0;
        for (const auto& [begin, end] : spans) {
            sum += std::max(0.0, std::min(end, to.cpuMs) - std::max(begin, from.cpuMs));
        }
        return sum;
    }
    double total() const {
        double sum = 0;
        for (const auto& [begin, end] : spans) {
            sum += end - begin;
        }
        return sum;
    }
};

// Processor time between from and to, less what was staged in it.
double cpuBetween(const Stamp& from, const Stamp& to, const StagedSpans& staged) {
    return cpuBetween(from, to) - staged.within(from, to);
}

// Processor time of the main thread in each phase, and the wall time of them all.
struct Phases {
    // The entry ran the event loop itself while it waited for its data (read on another thread),
    // which painted the window as it then was; the frame counted is the one after its build.
    bool paintedInBuild = false;
    double construct = 0;
    double fill = 0;
    double layout = 0;
    double paint = 0;
    double wall = 0;
    double staged = 0;   // left out of the phases
    double repaint = 0;  // a second frame of the whole window, after the first
    double total() const { return construct + fill + layout + paint; }
    // The open as it is in a window that was there before: the first frame at the cost of the
    // next.
    double inPlace() const { return construct + fill + layout + repaint; }
};

// Counts paint events, and notes the moment the first one reaches a widget of the watched window.
class FirstPaint : public QObject {
public:
    void watch(QWidget* window) {
        window_ = window;
        at_.reset();
    }
    std::optional<Stamp> at() const { return at_; }
    int paints() const { return paints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_;
            if (!at_ && window_ && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == window_) {
                at_ = Stamp::now();
            }
        }
        return false;
    }

private:
    QWidget* window_ = nullptr;
    std::optional<Stamp> at_;
    int paints_ = 0;
};

// Opens the entry once; nullopt when it built nothing or never painted.
std::optional<Phases> openOnce(const gallery::Entry& entry, FirstPaint& firstPaint,
                               clk::ManualClock& clock) {
    std::optional<Stamp> made;
    gallery::setWindowMadeHook([&made] { made = Stamp::now(); });
    StagedSpans staged;
    gallery::setStagingHook([&staged](bool begins) { staged.hear(begins); });
    const int paintsBefore = firstPaint.paints();
    const Stamp start = Stamp::now();
    std::unique_ptr<QWidget> shown = entry.build();
    const Stamp built = Stamp::now();
    gallery::setWindowMadeHook(nullptr);
    gallery::setStagingHook(nullptr);
    if (!shown) {
        return std::nullopt;
    }
    const bool paintedInBuild = firstPaint.paints() != paintsBefore;
    if (paintedInBuild) {
        shown->update();
    }
    // The event loop's next turns: posted events, then the window's exposure, which paints it.
    firstPaint.watch(shown.get());
    Stamp painted = built;
    for (int turn = 0; turn < (paintedInBuild ? 1 : 10) && !firstPaint.at(); ++turn) {
        QCoreApplication::processEvents();
        painted = Stamp::now();
    }
    std::optional<Stamp> paintFrom = firstPaint.at();
    firstPaint.watch(nullptr);
    if (!paintFrom && paintedInBuild) {
        // The window painted in the build is not always painted again on request; its frame is
        // then drawn whole into a picture as large as its backing store.
        paintFrom = painted = Stamp::now();
        QImage frame(shown->size() * shown->devicePixelRatio(),
                     QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(shown->devicePixelRatio());
        shown->render(&frame);
        painted = Stamp::now();
    }
    // The same window painted whole again: what a frame costs once its backing store and
    // pictures exist, as in the app, whose one window lives as long as it runs.
    double repaint = 0;
    if (paintFrom) {
        firstPaint.watch(shown.get());
        const Stamp again = Stamp::now();
        shown->update();
        Stamp repainted = again;
        for (int turn = 0; turn < 10 && !firstPaint.at(); ++turn) {
            QCoreApplication::processEvents();
            repainted = Stamp::now();
        }
        firstPaint.watch(nullptr);
        repaint = cpuBetween(again, repainted);
    }
    Phases phases;
    phases.paintedInBuild = paintedInBuild;
    phases.repaint = repaint;
    if (paintFrom) {
        const Stamp madeAt = made.value_or(built);
        phases.construct = cpuBetween(start, madeAt, staged);
        phases.fill = cpuBetween(madeAt, built, staged);
        phases.staged = staged.total();
        phases.layout = cpuBetween(built, *paintFrom);
        phases.paint = cpuBetween(*paintFrom, painted);
        phases.wall = std::chrono::duration<double, std::milli>(painted.wall - start.wall).count();
    }
    // As the gallery does before its picture: animations settle, then the entry goes.
    clock.advance(1000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shown.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (!paintFrom) {
        return std::nullopt;
    }
    return phases;
}

struct Figure {
    const gallery::Entry* entry = nullptr;
    std::vector<Phases> runs;
    Phases median;  // the run of median total
    double first = 0;
};

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(p * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

int usage() {
    std::fprintf(stderr,
                 "usage: bench_ScreenOpenBench [--runs N] [--scale N] [--all] [NAME|PREFIX...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    double scale = 2;
    bool all = false;
    std::vector<QString> wanted;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            scale = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--all") == 0) {
            all = true;
        } else if (std::strncmp(argv[i], "--", 2) == 0) {
            return usage();
        } else {
            wanted.push_back(QString::fromLocal8Bit(argv[i]));
        }
    }
    if (runs < 1 || scale <= 0) {
        return usage();
    }
    // The allocator as the app sets it.
    core::keepFreedPages();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("KR_AUDIO_OUTPUT")) {
        qputenv("KR_AUDIO_OUTPUT", "none");
    }
    // The phone's pixels: the backing store and the artwork as fine as on its screen.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    QApplication app(argc, argv);
    ui::Screen::setScale(app.devicePixelRatio());
    QTemporaryDir data;
    files::setDataRoot(data.path());
    // Time stands still, as in the gallery: what an entry starts runs only when it is over.
    clk::ManualClockScope clock;
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);

    std::vector<Figure> figures;
    for (const gallery::Entry& entry : gallery::entries()) {
        const bool chosen =
            wanted.empty() || std::any_of(wanted.begin(), wanted.end(), [&](const QString& w) {
                return entry.name == w || entry.name.startsWith(w);
            });
        if (chosen) {
            figures.push_back({&entry, {}, {}, 0});
        }
    }
    if (figures.empty()) {
        std::fprintf(stderr, "bench_ScreenOpenBench: no entry matches\n");
        return 1;
    }
    for (int round = 0; round < runs; ++round) {
        for (Figure& figure : figures) {
            const std::optional<Phases> phases = openOnce(*figure.entry, firstPaint, clock.clock());
            if (!phases) {
                std::fprintf(stderr, "bench_ScreenOpenBench: %s was not painted\n",
                             qPrintable(figure.entry->name));
                return 1;
            }
            figure.runs.push_back(*phases);
        }
    }
    for (Figure& figure : figures) {
        figure.first = figure.runs.front().total();
        std::vector<Phases> sorted = figure.runs;
        std::sort(sorted.begin(), sorted.end(),
                  [](const Phases& a, const Phases& b) { return a.total() < b.total(); });
        figure.median = sorted[sorted.size() / 2];
    }
    std::sort(figures.begin(), figures.end(),
              [](const Figure& a, const Figure& b) { return a.median.total() > b.median.total(); });

    std::printf(
        "creation to first frame, ms of the main thread's processor time (wall time "
        "beside): median of %d runs at scale %g\n",
        runs, scale);
    std::printf("%-40s %7s %9s %7s %7s %7s %7s %7s %7s %7s\n", all ? "every entry" : "slowest ten",
                "cpu", "construct", "fill", "layout", "paint", "wall", "first", "staged",
                "repaint");
    const size_t shownRows = all ? figures.size() : std::min<size_t>(10, figures.size());
    for (size_t i = 0; i < shownRows; ++i) {
        const Figure& f = figures[i];
        const QString name = f.entry->name + (f.median.paintedInBuild ? "*" : "");
        std::printf("%-40s %7.2f %9.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f\n",
                    qPrintable(name), f.median.total(), f.median.construct, f.median.fill,
                    f.median.layout, f.median.paint, f.median.wall, f.first, f.median.staged,
                    f.median.repaint);
    }
    std::vector<double> totals;
    std::vector<double> walls;
    std::vector<double> firsts;
    std::vector<double> inPlace;
    for (const Figure& f : figures) {
        std::vector<double> runs;
        for (const Phases& run : f.runs) {
            runs.push_back(run.inPlace());
        }
        inPlace.push_back(percentile(runs, 0.5));
        totals.push_back(f.median.total());
        walls.push_back(f.median.wall);
        firsts.push_back(f.first);
    }
    const auto summary = [](const char* what, const std::vector<double>& values) {
        const auto over = [&](double limit) {
            return std::count_if(values.begin(), values.end(), [&](double t) { return t > limit; });
        };
        std::printf(
            "%-24s median %6.2f  p95 %6.2f  max %7.2f   over 16 ms: %3td  over 33 ms: %3td\n", what,
            percentile(values, 0.5), percentile(values, 0.95), percentile(values, 1.0), over(16),
            over(33));
    };
    std::printf("\nover all %zu entries (goal: p95 <= 16 ms, max <= 33 ms)\n", totals.size());
    summary("cpu", totals);
    summary("wall", walls);
    summary("cpu of the first run", firsts);
    // Each entry makes a window of its own, whose first frame also pays for a new backing store;
    // in the app the window and its store are there already.
    summary("cpu, frame in place", inPlace);
    if (std::any_of(figures.begin(), figures.end(),
                    [](const Figure& f) { return f.median.paintedInBuild; })) {
        std::printf(
            "* ran the event loop in its build while it waited for data read on another "
            "thread (in fill), painting meanwhile; its frame is the one after\n");
    }
    return 0;
}
