// Long texts from the service on the screens that show them: an order detail whose note,
// name and address run to N characters, the system notifications with one such content, and
// the grab list with one order whose address is that long and that carries N / 10 tags. The
// texts are one unbroken run (a pasted code: no place to break a line), the hardest case.
//
// Two questions, each answered by a ratio against a peer measured in the same run:
//   - reply handled, laid out and drawn (one frame) at 100,000 characters against 10,000:
//     the cost should grow with the length, about 10 times;
//   - one frame of each screen holding the long text against the same screen with a short
//     one, and against the screen with a text just long enough to fill what shows: only
//     what shows is drawn, so the length itself should cost nothing. A screen full of text
//     still draws more letters than one with a one-line note.
// Pin it to a few cores and repeat:
//   taskset -c 2,3 build-release/bench/bench_LongTextBench --benchmark_repetitions=5
#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "Files/Files.h"
#include "Fonts/Fonts.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/Messages/KRNotificationTableView.h"
#include "Model/KRModelMapper.h"
#include "Model/KROrderDetail.h"
#include "Order/Detail/KRUnfinishedDetailController.h"
#include "UI/Lists/ScrollView.h"
#include "UI/Lists/TableView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextLayout.h"
#include "UI/Views/Window.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kShort = 0;  // the argument of the short text's run
// A run just long enough to fill all that shows of each screen: the peer that draws as much
// text as the longest, so that what is left of a difference is the cost of the length.
constexpr int kFill = 5000;
constexpr qint64 kNow = 1772499000000;

// A run of letters and digits, as a waybill number pasted over and over: no break opportunity
// anywhere in it. A short one is a note as couriers usually get it.
QString textOf(int characters) {
    if (characters == kShort) {
        return QStringLiteral("放前台，到了打电话");
    }
    const QString unit = QStringLiteral("SF1234567890ZT");
    QString text;
    text.reserve(characters);
    while (text.size() < characters) {
        text += unit;
    }
    text.truncate(characters);
    return text;
}

// A window with a navigation stack on the manual clock, as the app has it.
struct Stage {
    clk::ManualClockScope clock;
    console::Silence quiet;
    ui::Window window;
    BaseNavController* stack;

    Stage() : stack(new BaseNavController(new BaseViewController)) {
        clock->setNowMs(kNow);
        window.setRootViewController(stack);
        window.makeKeyAndVisible();
        settle();
    }
    // Past transitions and the failure notice of a request that finds no service.
    void settle() {
        clock->advance(5000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // One frame: the whole window painted, at the phone's two pixels to the point.
    void frame() {
        QPainter painter(&picture);
        window.render(&painter, QPoint(), QRegion(window.rect()));
    }
    QImage picture = [] {
        QImage image(QSize(375, 667) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        return image;
    }();
};

// The text alone, broken into lines at a row's width as a label with any number of lines
// breaks it, and measured.
void BM_LayOutText(benchmark::State& state) {
    const QString text = textOf(int(state.range(0)));
    const QFont font = fonts::systemFont(14);
    ui::ParagraphStyle style;
    style.lineBreak = ui::LineBreak::WordWrap;
    qreal height = 0;
    for (auto _ : state) {
        height = ui::TextLayout::boundingSize(text, font, 345, style).height();
        benchmark::DoNotOptimize(height);
    }
    state.counters["height"] = height;
}
BENCHMARK(BM_LayOutText)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The reply of an order detail as the service writes it.
QByteArray detailReply(int characters) {
    const QString text = textOf(characters);
    const QJsonObject reply{{"code", 200},
                            {"orderId", "OD1"},
                            {"sName", text},
                            {"sAddr", QStringLiteral("上海市/浦东新区/") + text},
                            {"sDetail", text},
                            {"mark", text},
                            {"cost", "12"},
                            {"weight", 2.5},
                            {"time", QString::number(kNow + 3600000)},
                            {"sTime", QString::number(kNow - 3600000)},
                            {"rTime", QString::number(kNow - 1800000)}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

KRUnfinishedDetailController* openDetail(Stage& stage) {
    auto* detail = new KRUnfinishedDetailController;
    detail->setOrderId(QStringLiteral("OD1"));
    stage.stack->pushViewController(detail, false);
    stage.settle();
    return detail;
}

void handleDetailReply(KRUnfinishedDetailController* detail, const QByteArray& reply) {
    detail->setOrderDetail(
        KRModelMapper::modelWithDict<KROrderDetail>(QJsonDocument::fromJson(reply).object()));
}

// The reply read, the screen filled and laid out, and its first frame drawn.
void BM_DetailReply(benchmark::State& state) {
    Stage stage;
    KRUnfinishedDetailController* detail = openDetail(stage);
    const QByteArray reply = detailReply(int(state.range(0)));
    const QByteArray other = detailReply(kShort);
    for (auto _ : state) {
        handleDetailReply(detail, reply);
        stage.frame();
        state.PauseTiming();
        handleDetailReply(detail, other);
        stage.frame();
        state.ResumeTiming();
    }
    state.counters["noteHeight"] = detail->messageLabel()->frame().height();
}
BENCHMARK(BM_DetailReply)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One more frame of the filled screen: at its top, and scrolled half way down the note.
void BM_DetailFrame(benchmark::State& state) {
    Stage stage;
    KRUnfinishedDetailController* detail = openDetail(stage);
    handleDetailReply(detail, detailReply(int(state.range(0))));
    if (state.range(1)) {
        const QRectF note = detail->messageLabel()->convertRect(detail->messageLabel()->bounds(),
                                                                detail->backScrollView());
        detail->backScrollView()->setContentOffset(QPointF(0, note.center().y()));
    }
    stage.frame();
    for (auto _ : state) {
        stage.frame();
    }
}
BENCHMARK(BM_DetailFrame)
    ->Args({kShort, 0})
    ->Args({kFill, 0})
    ->Args({kFill, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// A page of 20 system notifications, the first with a content of the given length.
QJsonObject notificationPage(int characters) {
    QJsonArray rows;
    for (int i = 0; i < KRNotificationTableView::kPageSize; ++i) {
        rows.append(QJsonObject{{"infoId", QString::number(100 + i)},
                                {"title", QStringLiteral("系统通知")},
                                {"type", 1},
                                {"content", i == 0 ? textOf(characters) : textOf(kShort)},
                                {"time", QString::number(kNow - i * 60000LL)}});
    }
    return {{"code", 200}, {"infoList", rows}};
}

KRNotificationTableView* openNotifications(Stage& stage) {
    auto* list = new KRNotificationTableView(QRectF(0, 64, 375, 603));
    stage.window.addSubview(list);
    return list;
}

void BM_NotificationReply(benchmark::State& state) {
    Stage stage;
    KRNotificationTableView* list = openNotifications(stage);
    const QByteArray reply =
        QJsonDocument(notificationPage(int(state.range(0)))).toJson(QJsonDocument::Compact);
    const QJsonObject other = notificationPage(kShort);
    for (auto _ : state) {
        list->listAnswered(QJsonDocument::fromJson(reply).object(), KRError());
        stage.frame();
        state.PauseTiming();
        list->listAnswered(other, KRError());
        stage.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NotificationReply)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_NotificationFrame(benchmark::State& state) {
    Stage stage;
    KRNotificationTableView* list = openNotifications(stage);
    list->listAnswered(notificationPage(int(state.range(0))), KRError());
    stage.frame();
    for (auto _ : state) {
        stage.frame();
    }
}
BENCHMARK(BM_NotificationFrame)
    ->Arg(kShort)
    ->Arg(kFill)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// A pull of the grab list: 20 orders, the first with an address of the given length and a
// tenth as many tags.
QJsonArray grabList(int characters) {
    QJsonArray orders;
    for (int n = 0; n < 20; ++n) {
        QJsonArray tags{"文件", "易碎"};
        if (n == 0 && characters != kShort) {
            tags = {};
            for (int t = 0; t < characters / 10; ++t) {
                tags.append(t % 2 ? QStringLiteral("易碎") : QStringLiteral("文件"));
            }
        }
        orders.append(QJsonObject{
            {"orderId", QStringLiteral("OD%1").arg(n, 6, 10, QLatin1Char('0'))},
            {"tip", n % 3},
            {"sTime", QString::number(kNow - n * 1000LL)},
            {"time", QString::number(kNow + 3600000 + n * 60000LL)},
            {"sAddr", QStringLiteral("上海市/浦东新区/") +
                          (n == 0 ? textOf(characters) : QStringLiteral("科苑路%1号").arg(n))},
            {"rAddr", QStringLiteral("北京市朝阳区建国路%1号").arg(n)},
            {"sLon", 121.5},
            {"sLat", 31.2},
            {"award", 2},
            {"tag", tags}});
    }
    return orders;
}

KROrderListController* openGrabList(Stage& stage) {
    auto* list = new KROrderListController;
    stage.stack->pushViewController(list, false);
    stage.settle();
    return list;
}

void BM_GrabListPull(benchmark::State& state) {
    Stage stage;
    KROrderListController* list = openGrabList(stage);
    const QByteArray reply =
        QJsonDocument(grabList(int(state.range(0)))).toJson(QJsonDocument::Compact);
    const QJsonArray other = grabList(kShort);
    for (auto _ : state) {
        list->refreshCanRushOrderList(QJsonDocument::fromJson(reply).array());
        stage.frame();
        state.PauseTiming();
        list->refreshCanRushOrderList(other);
        stage.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GrabListPull)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GrabListFrame(benchmark::State& state) {
    Stage stage;
    KROrderListController* list = openGrabList(stage);
    list->refreshCanRushOrderList(grabList(int(state.range(0))));
    stage.frame();
    for (auto _ : state) {
        stage.frame();
    }
}
BENCHMARK(BM_GrabListFrame)->Arg(kShort)->Arg(kFill)->Arg(100000)->Unit(benchmark::kMillisecond);

// Keeps each run's time (the median when repeated) by its full name, for the ratios.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                ms[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond   ? 1.0
                                                 : run.time_unit == benchmark::kMicrosecond ? 0.001
                                                                                            : 1e-6);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> ms;

    void ratio(const char* what, const std::string& run, const std::string& peer) const {
        const auto a = ms.find(run);
        const auto b = ms.find(peer);
        if (a != ms.end() && b != ms.end() && b->second > 0) {
            std::printf("%-52s %10.3f ms / %10.3f ms = %7.2f\n", what, a->second, b->second,
                        a->second / b->second);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir data;
    files::setDataRoot(data.path());
    benchmark::Initialize(&argc, argv);
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    benchmark::Shutdown();
    std::printf("\nLinear: 100,000 characters against 10,000 (at most 12)\n");
    recorder.ratio("one unbroken text laid out", "BM_LayOutText/100000", "BM_LayOutText/10000");
    recorder.ratio("order detail reply, layout and frame", "BM_DetailReply/100000",
                   "BM_DetailReply/10000");
    recorder.ratio("notification page reply, layout and frame", "BM_NotificationReply/100000",
                   "BM_NotificationReply/10000");
    recorder.ratio("grab list pull, layout and frame", "BM_GrabListPull/100000",
                   "BM_GrabListPull/10000");
    std::printf("\nOne frame: 100,000 characters against a short text (at most 1.2)\n");
    recorder.ratio("order detail, top", "BM_DetailFrame/100000/0", "BM_DetailFrame/0/0");
    recorder.ratio("order detail, half way down the note", "BM_DetailFrame/100000/1",
                   "BM_DetailFrame/0/0");
    recorder.ratio("notification list", "BM_NotificationFrame/100000", "BM_NotificationFrame/0");
    recorder.ratio("grab list", "BM_GrabListFrame/100000", "BM_GrabListFrame/0");
    std::printf("\nOne frame: 100,000 characters against 5,000, as much as shows (at most 1.2)\n");
    recorder.ratio("order detail, top", "BM_DetailFrame/100000/0", "BM_DetailFrame/5000/0");
    recorder.ratio("order detail, half way down the note", "BM_DetailFrame/100000/1",
                   "BM_DetailFrame/5000/1");
    recorder.ratio("notification list", "BM_NotificationFrame/100000", "BM_NotificationFrame/5000");
    recorder.ratio("grab list", "BM_GrabListFrame/100000", "BM_GrabListFrame/5000");
    return 0;
}
