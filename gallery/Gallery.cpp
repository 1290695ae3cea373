/*
 * Keeps the catalogue of named screens and builds the windows and sample data they are shown with.
 * Registrars add entries to one shared list, which entries() sorts and hands out. The window
 * builders make a window visible and then call the window-made hook. Functions that store sample
 * data hold a Staging meanwhile, and its hook hears only the outermost begin and end. List, hooks
 * and depth are process-wide and have no lock, so they belong to one thread.
 */
#include "Gallery.h"

#include "Base/BaseNavController.h"
#include "Base/BaseViewController.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Files/Files.h"
#include "KrBuildPaths.h"
#include "Model/City.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "UI/Views/Screen.h"
#include "UI/Views/Window.h"
#include "WebImage/WebImage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <algorithm>

namespace gallery {

namespace {

// A static inside a function is built on first use, so a Registrar that runs during static
// initialisation finds the list ready whatever order the source files are initialised in.
std::vector<Entry>& catalogue() {
    static std::vector<Entry> list;
    return list;
}

std::function<void()>& windowMadeHook() {
    static std::function<void()> hook;
    return hook;
}

// The test matters because calling an empty std::function throws.
void windowMade() {
    if (windowMadeHook()) {
        windowMadeHook()();
    }
}

std::function<void(bool)>& stagingHook() {
    static std::function<void(bool)> hook;
    return hook;
}

int& stagingDepth() {
    static int depth = 0;
    return depth;
}

// The screen under the dispatch hub's screens, in its place.
class HubStandIn : public BaseViewController {
protected:
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        adaptNavBarWithBgTag(2, QStringLiteral("派件"), {});
    }
};

}  // namespace

// Sorts the shared list itself on each call and returns a reference to it. Registering another
// entry later may move the elements, so don't add any while looping over the result.
const std::vector<Entry>& entries() {
    std::vector<Entry>& list = catalogue();
    std::sort(list.begin(), list.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return list;
}

Registrar::Registrar(const QString& name, const QString& description, Build build) {
    catalogue().push_back({name, description, std::move(build)});
}

// Stacks views downwards at full screen width. With top_ at 0, a view 44 high and a gap of 10 put
// the next one at 54.
void Stack::place(ui::View* view, qreal height, qreal gap) {
    view->setFrame(QRectF(0, top_, ui::Screen::width(), height));
    window_->addSubview(view);
    top_ += height + gap;
}

void setWindowMadeHook(std::function<void()> hook) {
    windowMadeHook() = std::move(hook);
}

// The depth is counted even when no hook is set, which keeps begin and end paired. When
// changeFlowWith calls courierLoggedIn the depth goes 1, 2, 1, 0, and the hook is called once with
// true and once with false.
Staging::Staging() {
    if (stagingDepth()++ == 0 && stagingHook()) {
        stagingHook()(true);
    }
}

Staging::~Staging() {
    if (--stagingDepth() == 0 && stagingHook()) {
        stagingHook()(false);
    }
}

// Set it while no Staging is alive, otherwise the new hook hears an end whose beginning it never
// got.
void setStagingHook(std::function<void(bool begins)> hook) {
    stagingHook() = std::move(hook);
}

std::unique_ptr<ui::Window> windowWith(ui::ViewController* root) {
    auto window = std::make_unique<ui::Window>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    windowMade();
    return window;
}

std::unique_ptr<ui::Window> shownWindow() {
    auto window = std::make_unique<ui::Window>();
    window->makeKeyAndVisible();
    window->setBackgroundColor(QColor(242, 242, 242));
    windowMade();
    return window;
}

// Points the data root at the given directory before storing the record. A QTemporaryDir deletes
// its directory when destroyed, so data has to outlive whatever still reads from there. Keys in
// extra replace the defaults of the same name.
void courierLoggedIn(QTemporaryDir& data, const QJsonObject& extra) {
    const Staging staging;
    files::setDataRoot(data.path());
    QJsonObject record{{"userId", 1001},
                       {"userKey", "gallery"},
                       {"phone", "13800000000"},
                       {"name", "张三"},
                       {"cor", "顺达快递"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        record.insert(it.key(), it.value());
    }
    KRLocalUserInfoUtils::setLocalUserInfo(record);
}

// Called for what it does on the way; the returned array is dropped.
void regionTreeStored() {
    const Staging staging;
    City::proviceArray();
}

std::unique_ptr<ui::Window> changeFlowWith(ui::ViewController* screen) {
    {
        // The inner block ends the staging before the window is made, so building the window is
        // not counted as preparation.
        const Staging staging;
        // Static, because the returned window outlives this call and the directory must still be
        // there; later calls share it.
        static QTemporaryDir data;
        courierLoggedIn(data, {{"corId", "7"}, {"site", "张江站"}});
        KRCenterCoordinate::setCenterCoordinateWithCoor({39.9219, 116.4431});
    }
    return windowWith(new BaseNavController(screen));
}

// The screens are pushed in list order, so the last one ends on top. The window-made hook runs
// twice: in windowWith with only the hub in place, and again once the screens are pushed.
std::unique_ptr<ui::Window> overHub(const QList<ui::ViewController*>& screens) {
    auto* stack = new BaseNavController(new HubStandIn);
    auto window = windowWith(stack);
    for (ui::ViewController* screen : screens) {
        stack->pushViewController(screen, false);
    }
    windowMade();
    return window;
}

namespace {

// A pick-up deadline as the service writes it (milliseconds, as text), days after 2026-03-02.
QString orderTimeAt(int daysAhead, int hour, int minute) {
    // Taken in the machine's local time zone: orderTimeAt(1, 9, 5) is 09:05 local time on 3 March,
    // so the number differs between zones while the local hour stays the same.
    const QDateTime at(QDate(2026, 3, 2).addDays(daysAhead), QTime(hour, minute));
    return QString::number(at.toMSecsSinceEpoch());
}

}  // namespace

QString marchMs(int day, int hour, int minute) {
    return QString::number(QDateTime(QDate(2026, 3, day), QTime(hour, minute)).toMSecsSinceEpoch());
}

// The orders differ on purpose in shape: the last has no sLon or sLat, no tags and zero amounts,
// and the ids are not in ascending order.
QJsonArray offeredOrders() {
    return {
        QJsonObject{{"orderId", "OD20260302102"},
                    {"sAddr", "上海市/浦东新区/金桥镇/金海路1000号"},
                    {"rAddr", "杭州市西湖区文三路1号"},
                    {"time", orderTimeAt(0, 14, 30)},
                    {"tip", 5},
                    {"award", 1.5},
                    {"sLon", 121.48},
                    {"sLat", 31.235},
                    {"tag", QJsonArray{"生鲜", "易碎", "文件"}}},
        QJsonObject{
            {"orderId", "OD20260302101"},
            {"sAddr", "上海市/浦东新区/张江镇/科苑路88号创新大厦东楼3号门"},
            {"rAddr", "北京市朝阳区建国路93号万达广场B座写字楼1205室"},
            {"time", orderTimeAt(1, 9, 5)},
            {"tip", 0},
            {"award", 2},
            {"sLon", 121.59},
            {"sLat", 31.2},
            {"tag", QJsonArray{"大件", "需要包装", "上门取件前请电话联系", "易碎", "贵重物品"}}},
        QJsonObject{{"orderId", "OD20260302103"},
                    {"sAddr", "上海市/徐汇区/漕河泾/漕溪路8号"},
                    {"rAddr", "南京市鼓楼区中山路1号"},
                    {"time", orderTimeAt(5, 11, 0)},
                    {"tip", 0},
                    {"award", 0},
                    {"tag", QJsonArray()}},
    };
}

QJsonArray cachedActivities() {
    const Staging staging;
    const QString base = QStringLiteral("http://127.0.0.1/res/acts/202603/");
    QJsonArray list;
    for (const char* name : {"sprint", "rain"}) {
        const QUrl picture(base + QLatin1String(name) + ".png");
        // QFile::copy neither creates missing directories nor overwrites an existing file, hence
        // the mkpath and the remove before it.
        QDir().mkpath(QFileInfo(webimage::cacheFilePath(picture)).path());
        QFile::remove(webimage::cacheFilePath(picture));
        QFile::copy(QStringLiteral(KR_SOURCE_DIR "/devservice/pages/res/acts/202603/%1.png")
                        .arg(QLatin1String(name)),
                    webimage::cacheFilePath(picture));
        list.append(QJsonObject{{"img", picture.toString()},
                                {"url", base + QLatin1String(name) + ".html"},
                                {"des", name}});
    }
    return list;
}

}  // namespace gallery
