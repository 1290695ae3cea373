// How long a courier waits from a tap to the next screen: for each push of the main road, the
// time from the finger touching the window to the first frame of the new screen painted into
// the window's backing store. The app runs as main() starts it, against devservice, in one
// window that lives the whole run as on the phone; a walker signs the seeded courier in and
// drives it by touches alone.
//
//   bench_TapToScreenBench [--runs N] [--scale N] [--verbose]
//
// Each push runs --runs times (7): the tap, the frame, then back to where it started. The
// figure is in the main thread's processor time (everything the app does runs there; waiting
// for devservice's answer is not counted), with the wall time beside (which does count the
// round trip on loopback). Time in the app moves on a manual clock in frames of 16 ms while
// the new screen is awaited, so a slide shows its first frame as on the phone; "frames" is how
// many went by. The first run of each push, which also pays for fonts and pictures met for
// the first time, is shown apart. One frame at 60 Hz is 16.7 ms.
#include "Camera/Device.h"
#include "Clock/ManualClock.h"
#include "CodeFrames.h"
#include "Console/Console.h"
#include "Core/FreedPages.h"
#include "DevService.h"
#include "FirstLaunch.h"
#include "LaunchedApp.h"
#include "Network/KRNetInstance.h"
#include "TestSupport.h"
#include "UI/Overlays/ProgressHUD.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"
#include "Walker.h"
#include "WebView/WebEngine.h"

#include "support/CpuStamp.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace {

using Stamp = krbench::CpuStamp;

// Whether the widget shows the text of its own, as the walker reads a view.
bool showsText(const QObject* object, const QString& text) {
    const auto* view = qobject_cast<const ui::View*>(object);
    return view && krtest::Walker::ownTexts(view).contains(text);
}

// The application, noting the end of the first frame that paints the new screen: a view not
// there before the tap as large as the window (a screen pushed slides in from the side: its
// first frame shows a sliver of it), or, where the screen changes within one (a tab), a view
// showing the marker's text. The frame is over when the event that painted it (the window's
// update or exposure) returns.
class FrameWatch : public QApplication {
public:
    using QApplication::QApplication;

    void watch(QWidget* window, const QString& marker, bool pushed) {
        before_.clear();
        for (QObject* child : window->findChildren<QObject*>()) {
            before_.insert(child);
        }
        windowSize_ = window->size();
        marker_ = marker;
        pushed_ = pushed;
        painted_ = false;
        end_.reset();
    }
    void stop() { marker_.clear(); }
    std::optional<Stamp> end() const { return end_; }

    bool notify(QObject* receiver, QEvent* event) override {
        if (!marker_.isEmpty() && !painted_ && event->type() == QEvent::Paint) {
            painted_ = pushed_ ? isNewScreen(receiver) : showsText(receiver, marker_);
        }
        ++depth_;
        const bool result = QApplication::notify(receiver, event);
        --depth_;
        if (depth_ == 0 && painted_ && !end_) {
            end_ = Stamp::now();
        }
        return result;
    }

private:
    bool isNewScreen(QObject* receiver) const {
        if (before_.contains(receiver) || !receiver->isWidgetType() ||
            qobject_cast<ui::ProgressHUD*>(receiver)) {
            return false;
        }
        const QSize size = static_cast<QWidget*>(receiver)->size();
        return size.width() == windowSize_.width() && size.height() == windowSize_.height();
    }

    QSet<QObject*> before_;
    QSize windowSize_;
    QString marker_;
    bool pushed_ = false;
    bool painted_ = false;
    std::optional<Stamp> end_;
    int depth_ = 0;
};

struct Run {
    double cpu = 0;
    double wall = 0;
    int frames = 0;
};

struct Push {
    const char* name;
    std::vector<Run> runs;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int usage() {
    std::fprintf(stderr, "usage: bench_TapToScreenBench [--runs N] [--scale N] [--verbose]\n");
    return 2;
}

// The walk with its clock, the service and the measuring.
class Bench {
public:
    Bench(FrameWatch& app, bool verbose) : app_(app), verbose_(verbose) {
        // Waiting for the service's answer wakes up now and then to look at the clock.
        wake_.setInterval(10);
    }

    krtest::LaunchedApp launched;
    krtest::Walker walker{[this] { return launched.window(); }, [this] { idle(); }};

    // Events in; every socket request sent so far answered and handed to the app, so the
    // manual clock never runs ahead of the service. The wait sleeps: it costs no processor
    // time of its own.
    void idle() {
        QCoreApplication::processEvents();
        if (!krtest::LaunchedApp::quenda()->connected()) {
            // A connection being made: it gets a little real time before the clock moves on.
            pause(20);
            return;
        }
        const qint64 last = krtest::LaunchedApp::lastRequest();
        if (last <= answeredUpTo_) {
            return;
        }
        QDeadlineTimer deadline(5000);
        wake_.start();
        while (!launched.handled(last) && krtest::LaunchedApp::quenda()->connected() &&
               !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        wake_.stop();
        if (!launched.handled(last)) {
            ++unanswered_;
        }
        answeredUpTo_ = last;
        QCoreApplication::processEvents();
    }

    // Lets ms of real time go by with events processed as they come, asleep in between.
    void pause(int ms) {
        QDeadlineTimer until(ms);
        wake_.start();
        while (!until.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        wake_.stop();
    }

    // Waits for text to show, giving the network a little real time before each move of the
    // clock (a connection being made is not a request to wait for), then lets the screen
    // settle.
    bool arrive(const QString& text) {
        bool shown = false;
        for (int step = 0; step < 200 && !(shown = walker.shows(text)); ++step) {
            pause(20);
            idle();
            krtest::advanceClock(50);
        }
        walker.settle(800);
        return shown;
    }

    // One tap on what shows text (or the picture), timed to the first frame painting marker.
    std::optional<Run> time(const std::function<ui::View*()>& target, const QString& marker,
                            bool pushed) {
        const QRectF rect = walker.shownRect(target());
        if (rect.isEmpty()) {
            return std::nullopt;
        }
        ui::Window* window = launched.window();
        app_.watch(window, marker, pushed);
        const Stamp start = Stamp::now();
        krtest::tap(window, rect.center());
        Run run;
        for (; run.frames < 200; ++run.frames) {
            idle();
            if (app_.end()) {
                break;
            }
            krtest::advanceClock(16);
        }
        app_.stop();
        const std::optional<Stamp> end = app_.end();
        if (!end) {
            return std::nullopt;
        }
        run.cpu = end->cpuMs - start.cpuMs;
        run.wall = std::chrono::duration<double, std::milli>(end->wall - start.wall).count();
        return run;
    }

    // runs taps on target, each timed to marker's first frame and followed by back (but for
    // the last: the walk goes on from the new screen).
    bool measure(const char* name, int runs, const std::function<ui::View*()>& target,
                 const QString& marker, const std::function<bool()>& back, bool pushed = true) {
        Push push{name, {}};
        for (int i = 0; i < runs; ++i) {
            const std::optional<Run> run = time(target, marker, pushed);
            if (!run || !arrive(marker)) {
                std::fprintf(stderr, "bench_TapToScreenBench: %s: %s %s; seen: %s\n", name,
                             run ? "then not showing" : "no frame painting", qPrintable(marker),
                             qPrintable(seen()));
                return false;
            }
            push.runs.push_back(*run);
            if (verbose_) {
                std::printf("%s run %d: cpu %.2f wall %.2f frames %d | %s\n", name, i, run->cpu,
                            run->wall, run->frames, qPrintable(seen()));
            }
            if (i + 1 < runs && !back()) {
                std::fprintf(stderr, "bench_TapToScreenBench: %s: no way back; seen: %s\n", name,
                             qPrintable(seen()));
                return false;
            }
        }
        pushes.push_back(push);
        return true;
    }
    std::function<ui::View*()> text(const QString& t) {
        return [this, t] { return walker.find(t); };
    }
    std::function<ui::View*()> picture(const QString& name) {
        return [this, name] { return walker.findPicture(name); };
    }
    // Back one screen by the navigation bar's back button, until marker shows again.
    std::function<bool()> backTo(const QString& marker,
                                 const QString& button = QStringLiteral("home_back")) {
        return [this, marker, button] {
            if (!walker.tapPicture(button)) {
                return false;
            }
            return arrive(marker);
        };
    }
    QString seen() const { return walker.texts().join(QStringLiteral(" | ")); }

    std::vector<Push> pushes;
    int unanswered() const { return unanswered_; }

private:
    FrameWatch& app_;
    bool verbose_;
    QTimer wake_;
    qint64 answeredUpTo_ = 0;
    int unanswered_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    double scale = 2;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            scale = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else {
            return usage();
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
    web::prepareProcess();
    FrameWatch app(argc, argv);
    ui::Screen::setScale(app.devicePixelRatio());

    krtest::DevService service;
    if (!service.start()) {
        std::fprintf(stderr, "bench_TapToScreenBench: devservice did not start\n");
        return 1;
    }
    // A shift of minutes on the manual clock on one connection.
    service.setHeartbeat(3600, 25);
    // Scanning is granted to the courier; the camera shows a frame with nothing to read.
    service.control("POST", "scan", {{"userId", 1001}, {"corh", 1}});
    const QString frames = krtest::tempDir();
    if (!krtest::emptyFrame().save(frames + QStringLiteral("/1.png")) ||
        !cam::Device::defaultDevice()->useFrameFolder(frames)) {
        std::fprintf(stderr, "bench_TapToScreenBench: no camera frames\n");
        return 1;
    }
    clk::ManualClockScope clock;
    console::Capture quiet;
    Bench bench(app, verbose);
    krtest::Walker& walker = bench.walker;
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "bench_TapToScreenBench: %s; seen: %s\n", what,
                     qPrintable(bench.seen()));
        return 1;
    };

    // The app starts; the guide is paged through; the seeded courier signs in: home.
    bench.launched.prepare();
    bench.launched.launch();
    if (!krtest::passGuide(walker)) {
        return fail("no window or no guide");
    }
    service.setSigningUserKey(QStringLiteral("dev-user-key-1001"));
    if (!krtest::submitLogin(walker, QStringLiteral("13800000000"), QStringLiteral("123456")) ||
        !bench.arrive(QStringLiteral("今日收入: 12.50元  接单: 6"))) {
        return fail("no login");
    }
    walker.settle(2000);

    const QString grabList = QStringLiteral("下班");
    const QString myOrders = QStringLiteral("运单号：YD10010001 [无效订单]");
    const QString detail = QStringLiteral("订单详情");
    const QString confirmForm = QStringLiteral("请输入面单号");
    const QString centre = QStringLiteral("我的钱包");
    const QString wallet = QStringLiteral("账户明细");
    const QString cashOut = QStringLiteral("确定");
    const QString hub = QStringLiteral("收件扫描");
    const QString scanner = QStringLiteral("请将绿线对准快递单号上的条形码");

    if (!bench.measure(
            "home -> grab list", runs, bench.picture(QStringLiteral("order_rushorder")), grabList,
            [&] {
                return walker.tap(grabList) &&
                       bench.arrive(QStringLiteral("今日收入: 12.50元  接单: 6"));
            },
            false)) {
        return 1;
    }
    // An order grabbed: a row awaiting pick-up among the courier's orders.
    if (!walker.tapBeside(QStringLiteral("接单"), QStringLiteral("金海路1000号")) ||
        !bench.arrive(QStringLiteral("抢单成功"))) {
        return fail("no grab");
    }
    walker.settle(2000);
    const bool walked =
        bench.measure(
            "grab list -> my orders", runs, bench.text(QStringLiteral("我的订单")), myOrders,
            [&] {
                return walker.tap(QStringLiteral("待抢订单")) &&
                       bench.arrive(QStringLiteral("科苑路88号"));
            },
            false) &&
        bench.measure("a row -> detail", runs, bench.text(QStringLiteral("待揽件")), detail,
                      bench.backTo(myOrders)) &&
        bench.measure("detail -> confirm form", runs, bench.text(QStringLiteral("确认取件")),
                      confirmForm, bench.backTo(detail));
    if (!walked) {
        return 1;
    }
    for (int back = 0; back < 4 && !walker.shows(QStringLiteral("待抢订单")); ++back) {
        walker.tapPicture(QStringLiteral("home_back"));
        walker.settle(1000);
    }
    if (!walker.tapPicture(QStringLiteral("home_personal")) || !bench.arrive(centre)) {
        return fail("no centre");
    }
    const bool walkedOn =
        bench.measure("my centre -> wallet", runs, bench.text(centre), wallet,
                      bench.backTo(centre)) &&
        bench.measure("wallet -> cash-out", runs, bench.text(QStringLiteral("提现")), cashOut,
                      bench.backTo(wallet));
    if (!walkedOn) {
        return 1;
    }
    for (int back = 0; back < 4 && !walker.shows(QStringLiteral("待抢订单")); ++back) {
        walker.tapPicture(QStringLiteral("home_back"));
        walker.settle(1000);
    }
    if (!walker.tap(QStringLiteral("派件")) || !bench.arrive(QStringLiteral("巴枪扫描")) ||
        !walker.tap(QStringLiteral("巴枪扫描")) || !bench.arrive(hub)) {
        return fail("no scanning hub");
    }
    if (!bench.measure("hub -> scanner", runs, bench.text(hub), scanner,
                       bench.backTo(hub, QStringLiteral("query_back")))) {
        return 1;
    }

    std::printf(
        "tap to the new screen's first frame, ms of the main thread's processor time (wall "
        "time beside): %d runs at scale %g\n",
        runs, scale);
    std::printf("%-26s %8s %8s %8s %8s %8s %7s\n", "push", "cpu med", "cpu max", "wall med",
                "wall max", "first", "frames");
    std::vector<double> all;
    for (const Push& push : bench.pushes) {
        std::vector<double> cpu;
        std::vector<double> wall;
        std::vector<double> frameCounts;
        for (const Run& run : push.runs) {
            cpu.push_back(run.cpu);
            wall.push_back(run.wall);
            frameCounts.push_back(run.frames);
        }
        // The first run pays for what is met for the first time; the others are the figure.
        const std::vector<double> later(cpu.begin() + (cpu.size() > 1 ? 1 : 0), cpu.end());
        const std::vector<double> laterWall(wall.begin() + (wall.size() > 1 ? 1 : 0), wall.end());
        all.insert(all.end(), later.begin(), later.end());
        std::printf("%-26s %8.2f %8.2f %8.2f %8.2f %8.2f %7.0f\n", push.name, median(later),
                    *std::max_element(later.begin(), later.end()), median(laterWall),
                    *std::max_element(laterWall.begin(), laterWall.end()), cpu.front(),
                    median(frameCounts));
    }
    std::printf("\nover all pushes' runs but the first: cpu median %.2f  max %.2f\n", median(all),
                *std::max_element(all.begin(), all.end()));
    if (bench.unanswered() > 0) {
        std::printf("(%d socket requests were not answered within 5 s)\n", bench.unanswered());
    }
    bench.launched.tearDown(service);
    return 0;
}
