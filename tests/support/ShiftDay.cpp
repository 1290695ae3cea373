#include "ShiftDay.h"

#include "App/LocationShareModel.h"
#include "Application/Application.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Camera/CodeKind.h"
#include "Camera/Device.h"
#include "Clock/Clock.h"
#include "Clock/ManualClock.h"
#include "Clock/Timer.h"
#include "CodeFrames.h"
#include "Defaults/PlistFile.h"
#include "DevService.h"
#include "Files/Files.h"
#include "FirstLaunch.h"
#include "Home/OrderViews/KRCancelOrderView.h"
#include "LaunchedApp.h"
#include "Location/Source.h"
#include "Network/KRNetInstance.h"
#include "Notifications/NotificationCenter.h"
#include "TestSupport.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Views/View.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"
#include "Walker.h"

#include <sqlite3.h>
#include <unistd.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QThreadPool>

namespace krtest {

namespace {

const QString kCourierKey = QStringLiteral("dev-user-key-1001");
const QString kHomeFigures = QStringLiteral("今日收入: 12.50元  接单: 6");
const QString kOffWork = QStringLiteral("下班");
const QString kGrabTab = QStringLiteral("待抢订单");
const char* const kParcels[] = {"7310012345678", "6901234567892"};

clk::ManualClock& manualClock() {
    return dynamic_cast<clk::ManualClock&>(clk::current());
}

// Rows of every table of a database file.
void countTables(const QString& path, const QString& name, QMap<QString, qint64>& figures) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    QStringList tables;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1,
                           &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            tables << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
    }
    sqlite3_finalize(statement);
    for (const QString& table : tables) {
        // The table names come from the file's own catalogue, quoted as identifiers.
        QString quoted = table;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QByteArray sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(quoted).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            figures[QStringLiteral("stored %1 %2").arg(name, table)] =
                sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

// The size of a property list: of its root list, or its keys and the size of each list under
// one of them.
void countLists(const QString& path, const QString& name, QMap<QString, qint64>& figures) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QJsonValue root = defaults::fromPlistBytes(file.readAll());
    if (root.isArray()) {
        figures[QStringLiteral("stored %1").arg(name)] = root.toArray().size();
        return;
    }
    const QJsonObject values = root.toObject();
    figures[QStringLiteral("stored %1 keys").arg(name)] = values.size();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.value().isArray()) {
            figures[QStringLiteral("stored %1 %2").arg(name, it.key())] =
                it.value().toArray().size();
        }
    }
}

// The process's open file descriptors by what they lead to: sockets, pipes and the kernel's
// other handles by kind, files under the data root by name, and other files together.
void countDescriptors(const QString& root, QMap<QString, qint64>& figures) {
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // Read as the kernel writes it: a socket's or a pipe's target is no path.
        char link[4096];
        const ssize_t length =
            ::readlink(fds.filePath(fd).toLocal8Bit().constData(), link, sizeof link);
        if (length <= 0) {
            continue;  // the listing's own descriptor, closed by now
        }
        const QString target = QString::fromLocal8Bit(link, length);
        QString kind = QStringLiteral("other files");
        if (!target.startsWith(QLatin1Char('/'))) {
            kind = target.section(QLatin1Char(':'), 0, 0);
            if (kind == QStringLiteral("anon_inode")) {
                kind = target;
            }
        } else if (target.startsWith(root + QLatin1Char('/'))) {
            kind = QDir(root).relativeFilePath(target);
        }
        // Beside each kind, the descriptors that are not sockets together.
        if (kind != QStringLiteral("socket")) {
            ++figures[QStringLiteral("open descriptors but sockets")];
        }
        ++figures[QStringLiteral("open descriptors: %1").arg(kind)];
    }
}

}  // namespace

ShiftDay::ShiftDay(DevService& service, LaunchedApp& app, Walker& walker)
    : service_(service), app_(app), walker_(walker) {}

ShiftDay::~ShiftDay() {
    manualClock().setFiringObserver(nullptr);
}

void ShiftDay::timerFiring(const clk::Timer& timer) {
    // The timer works for the first view or screen among its owners; timers of neither (a
    // request's time-out held by its entity, the position upload) are nobody's to see.
    const QObject* direct = timer.parent() ? timer.parent() : &timer;
    for (const QObject* owner = timer.parent(); owner; owner = owner->parent()) {
        const QWidget* view = qobject_cast<const ui::View*>(owner);
        const auto* screen = qobject_cast<const ui::ViewController*>(owner);
        if (!view && !screen) {
            continue;
        }
        if (screen) {
            view = screen->viewIfLoaded();
        }
        // In sight: the app active and the view on the window (covered screens are taken off
        // it; a screen sliding in or out is on it).
        if (app::Application::shared().state() == app::State::Active && view && view->isVisible()) {
            return;
        }
        QString name = QString::fromLatin1(owner->metaObject()->className());
        if (direct != owner) {
            name +=
                QStringLiteral(" (%1)").arg(QString::fromLatin1(direct->metaObject()->className()));
        }
        ++firedUnseen_[name];
        return;
    }
}

bool ShiftDay::fail(const QString& what) {
    failure_ =
        what + QStringLiteral("; the courier sees: ") + walker_.texts().join(QStringLiteral(" | "));
    return false;
}

bool ShiftDay::arrive(const QString& text) {
    const bool shown = walker_.waitForText(text);
    walker_.settle(800);
    return shown;
}

bool ShiftDay::heard(const QString& text) {
    return until([&] { return walker_.shows(text); });
}

bool ShiftDay::until(const std::function<bool()>& done, int realMs) {
    QDeadlineTimer deadline(realMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return done();
        }
        // What the service sends unasked (a push, a closed socket) gets a moment to come in
        // before the clock jumps.
        if (waitUntil(done, 5)) {
            break;
        }
        if (LaunchedApp::awaitsNothing()) {
            const qint64 next = manualClock().nextDueMs();
            const qint64 step = next < 0 ? 1000 : std::max<qint64>(1, next - clk::nowMs());
            walker_.settle(step, int(step));
        } else {
            // A short look: the loop's own deadline says when the wait has failed.
            static_cast<void>(
                walker_.heard([&] { return LaunchedApp::awaitsNothing() || done(); }, 20));
        }
    }
    return true;
}

int ShiftDay::received(int code) const {
    int count = 0;
    for (const QJsonValue& m : service_.messages()) {
        if (m[QStringLiteral("body")][QStringLiteral("code")].toInt() == code) {
            ++count;
        }
    }
    return count;
}

bool ShiftDay::begin() {
    // The back camera shows two parcels' codes in turn, with a frame of nothing between.
    const QString frames = tempDir();
    codeFrame(cam::CodeKind::Code128, QString::fromUtf8(kParcels[0]))
        .save(frames + QStringLiteral("/1.png"));
    emptyFrame().save(frames + QStringLiteral("/2.png"));
    codeFrame(cam::CodeKind::EAN13, QString::fromUtf8(kParcels[1]))
        .save(frames + QStringLiteral("/3.png"));
    if (!cam::Device::defaultDevice()->useFrameFolder(frames)) {
        return fail(QStringLiteral("no camera frames"));
    }
    if (!objects_.tracking()) {
        return fail(QStringLiteral("live objects cannot be counted"));
    }
    manualClock().setFiringObserver([this](const clk::Timer& timer) { timerFiring(timer); });
    app_.launch();
    if (!passGuide(walker_)) {
        return fail(QStringLiteral("no window or no guide"));
    }
    service_.setSigningUserKey(kCourierKey);
    if (!submitLogin(walker_, QStringLiteral("13800000000"), QStringLiteral("123456")) ||
        !heard(kHomeFigures)) {
        return fail(QStringLiteral("no login"));
    }
    walker_.settle(2000);
    // The courier moves all day, up and down a street: a fix every 5 s.
    QJsonArray fixes;
    for (qint64 at = 0; at <= 13 * 3600 * 1000LL; at += 5000) {
        const qint64 step = (at / 5000) % 200;
        const double along = (step < 100 ? step : 200 - step) * 0.0001;
        fixes.append(
            QJsonObject{{"at", at}, {"lat", 31.2304 + along}, {"lon", 121.4737}, {"acc", 5}});
    }
    const QString route = tempDir() + QStringLiteral("/route.json");
    QFile file(route);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(fixes).toJson()) < 0) {
        return fail(QStringLiteral("no route file"));
    }
    file.close();
    if (const QString wrong = loc::Source::shared().replayFile(route); !wrong.isEmpty()) {
        return fail(QStringLiteral("route not replayed: ") + wrong);
    }
    if (!walker_.tapPicture(QStringLiteral("order_rushorder")) || !arrive(kOffWork)) {
        return fail(QStringLiteral("work did not start"));
    }
    return true;
}

bool ShiftDay::hour(int index) {
    const qint64 start = clk::nowMs();
    if (!socketGone(index)) {
        return false;
    }
    for (int minute = 0; minute < 60; minute += 2) {
        if (!pushOrders(minute / 2)) {
            return false;
        }
        bool done = true;
        if (minute % 10 == 8) {
            done = homeShownAndLeft();
        } else if (minute == 20) {
            done = grab();
        } else if (minute == 40) {
            done = cancelGrabbed();
        } else if (minute == 30 && (index == 0 || index == 9)) {
            done = cashOut();
        } else if (minute == 32 && (index == 0 || index == 5)) {
            done = text();
        } else if (minute == 34 && (index == 0 || index == 9)) {
            done = scanUpload();
        } else if (minute == 50 && index % 2 == 0) {
            done = backgroundAndBack();
        }
        if (!done) {
            return false;
        }
        runTo(start, qint64(minute + 2) * 60000);
    }
    // The hour ends when the location service rests: it runs for 10 s of every minute, with a
    // timer of its own armed meanwhile.
    if (!walker_.waitFor(
            [] { return !LocationShareModel::sharedModel().delay10Seconds.isActive(); }, 20,
            1000)) {
        return fail(QStringLiteral("the location service did not come to rest"));
    }
    return true;
}

void ShiftDay::runTo(qint64 hourStart, qint64 ms) {
    const qint64 left = hourStart + ms - clk::nowMs();
    if (left > 0) {
        // Steps of 5 s: each timer still fires at its own time, and no answer the app waits
        // for can time out within one (the shortest time-out is 20 s).
        walker_.settle(left, 5000);
    }
}

bool ShiftDay::backToGrabList() {
    for (int back = 0; back < 5 && !walker_.shows(kGrabTab); ++back) {
        walker_.tapPicture(QStringLiteral("home_back"));
        walker_.settle(1000);
    }
    return walker_.shows(kGrabTab) || fail(QStringLiteral("not back on the grab list"));
}

bool ShiftDay::pushOrders(int slot) {
    // Two orders offered to the courier, in turn.
    const QString order =
        slot % 2 == 0 ? QStringLiteral("OD20260302101") : QStringLiteral("OD20260302103");
    const qsizetype heardBefore = app_.messagesHeard();
    if (service_.pushEvent({{QStringLiteral("event"), QStringLiteral("newOrders")},
                            {QStringLiteral("orderIds"), QJsonArray{order}}}) != 1) {
        return fail(QStringLiteral("no socket for the pushed orders"));
    }
    return until([&] { return app_.messagesHeard() > heardBefore; }) ||
           fail(QStringLiteral("pushed orders not heard"));
}

bool ShiftDay::homeShownAndLeft() {
    if (!walker_.tap(kOffWork) ||
        !walker_.waitFor([&] { return walker_.findPicture(QStringLiteral("order_rushorder")); })) {
        return fail(QStringLiteral("home did not show"));
    }
    walker_.settle(2000);
    if (!walker_.tapPicture(QStringLiteral("order_rushorder")) || !arrive(kOffWork)) {
        return fail(QStringLiteral("work did not start again"));
    }
    return true;
}

bool ShiftDay::grab() {
    if (service_.pushEvent({{QStringLiteral("event"), QStringLiteral("newOrders")},
                            {QStringLiteral("orderIds"), QJsonArray{"OD20260302102"}}}) != 1 ||
        !heard(QStringLiteral("金海路1000号"))) {
        return fail(QStringLiteral("the order to grab did not come"));
    }
    if (!walker_.tapBeside(QStringLiteral("接单"), QStringLiteral("金海路1000号")) ||
        !walker_.waitForText(QStringLiteral("抢单成功"))) {
        return fail(QStringLiteral("no grab"));
    }
    walker_.settle(2000);
    return true;
}

bool ShiftDay::cancelGrabbed() {
    if (service_.pushEvent({{QStringLiteral("event"), QStringLiteral("cancelled")},
                            {QStringLiteral("orderId"), QStringLiteral("OD20260302102")}}) != 1 ||
        !heard(QStringLiteral("订单已取消"))) {
        return fail(QStringLiteral("no cancelled order card"));
    }
    walker_.settle(1000);
    // One order, one card, whoever listens to the route since the last reconnection: a card
    // under the one on top would show once that one is answered.
    int cards = 0;
    for (ui::Window* window : ui::Window::windows()) {
        for (const KRCancelOrderView* card : window->findChildren<KRCancelOrderView*>()) {
            cards += card->isShowing() ? 1 : 0;
        }
    }
    if (cards != 1) {
        return fail(QStringLiteral("%1 cards for one cancelled order").arg(cards));
    }
    if (!walker_.tap(QStringLiteral("确认"))) {
        return fail(QStringLiteral("no confirm button on the card"));
    }
    walker_.settle(1000);
    if (walker_.shows(QStringLiteral("订单已取消"))) {
        return fail(QStringLiteral("the card did not close"));
    }
    walker_.settle(1000);
    return true;
}

bool ShiftDay::socketGone(int hour) {
    int autoLogins = received(3006);
    if (hour % 4 == 0) {
        if (!service_.restart()) {
            return fail(QStringLiteral("devservice did not start again"));
        }
        service_.setHeartbeat(3600, 25);
        service_.setSigningUserKey(kCourierKey);
        autoLogins = 0;
    } else if (service_.drop() < 1) {
        return fail(QStringLiteral("no socket to drop"));
    }
    return signedInAgain(autoLogins, QStringLiteral("no auto-login after the socket went"));
}

bool ShiftDay::signedInAgain(int autoLogins, const QString& otherwise) {
    // Back by itself: a new connection and the courier's auto-login on it, answered.
    Quenda* quenda = KRNetInstance::netInstance()->quenda();
    if (!until(
            [&] {
                return quenda->connected() && app_.handled(quenda->reqId()) &&
                       received(3006) > autoLogins;
            },
            30000)) {
        return fail(otherwise);
    }
    walker_.settle(2000);
    return walker_.shows(kOffWork) || fail(QStringLiteral("not on the grab list"));
}

bool ShiftDay::backgroundAndBack() {
    app::Application& application = app::Application::shared();
    Quenda* quenda = KRNetInstance::netInstance()->quenda();
    const int autoLogins = received(3006);
    application.setState(app::State::Background);
    if (!until([&] { return !quenda->connected(); })) {
        return fail(QStringLiteral("the socket stayed open in the background"));
    }
    walker_.settle(60000, 5000);
    application.setState(app::State::Active);
    return signedInAgain(autoLogins, QStringLiteral("no auto-login on the way back"));
}

bool ShiftDay::cashOut() {
    if (!walker_.tapPicture(QStringLiteral("home_personal")) ||
        !arrive(QStringLiteral("我的钱包")) || !walker_.tap(QStringLiteral("我的钱包")) ||
        !arrive(QStringLiteral("最高可提现250.00元")) || !walker_.tap(QStringLiteral("提现")) ||
        !arrive(QStringLiteral("工商银行")) ||
        !walker_.fill(QStringLiteral("最高可提现250.00元"), QStringLiteral("100")) ||
        !walker_.tap(QStringLiteral("确定")) || !arrive(QStringLiteral("提现成功"))) {
        return fail(QStringLiteral("no cash-out"));
    }
    walker_.settle(2000);
    return backToGrabList();
}

bool ShiftDay::text() {
    if (!walker_.tap(QStringLiteral("派件")) || !arrive(QStringLiteral("巴枪扫描")) ||
        !walker_.tap(QStringLiteral("发短信")) || !arrive(QStringLiteral("请输入收件人手机号")) ||
        !walker_.type(QStringLiteral("13800138000")) || !arrive(QStringLiteral("138-0013-8000")) ||
        !walker_.tap(QStringLiteral("发送(1)")) || !walker_.answerAlert(QStringLiteral("确认")) ||
        !heard(QStringLiteral("发送成功"))) {
        return fail(QStringLiteral("no text"));
    }
    walker_.settle(2500);
    return backToGrabList();
}

bool ShiftDay::scanUpload() {
    service_.control("POST", QStringLiteral("scan"), {{"userId", 1001}, {"corh", 1}});
    if (!walker_.tap(QStringLiteral("派件")) || !arrive(QStringLiteral("巴枪扫描")) ||
        !walker_.tap(QStringLiteral("巴枪扫描")) || !heard(QStringLiteral("收件扫描"))) {
        return fail(QStringLiteral("no scanning hub"));
    }
    walker_.settle(800);
    // The reader works on its own thread: the clock keeps the real clock's pace until it has
    // read both.
    const auto read = [&](const char* parcel) {
        return walker_.heard([&] { return walker_.shows(QString::fromUtf8(parcel)); });
    };
    if (!walker_.tap(QStringLiteral("收件扫描")) || !read(kParcels[0]) || !read(kParcels[1])) {
        return fail(QStringLiteral("no parcel read"));
    }
    walker_.settle(1000);
    if (!walker_.tap(QStringLiteral("完成")) ||
        !arrive(QStringLiteral("单号：%1").arg(QString::fromUtf8(kParcels[0]))) ||
        !walker_.tap(QStringLiteral("保存")) || !arrive(QStringLiteral("数据上传")) ||
        !walker_.tap(QStringLiteral("数据上传")) || !arrive(QStringLiteral("立即上传")) ||
        !walker_.tap(QStringLiteral("立即上传")) || !heard(QStringLiteral("上传成功！"))) {
        return fail(QStringLiteral("no scan upload"));
    }
    walker_.settle(1500);
    return backToGrabList();
}

QMap<QString, qint64> ShiftDay::figures() const {
    // The shared thread pool keeps its idle threads (each an object, a thread and a descriptor)
    // for a while of real time after the camera has read codes on them: they are let go first,
    // so that the figures do not hang on how fast the day ran.
    QThreadPool::globalInstance()->waitForDone(10000);
    flushDeletes();
    QMap<QString, qint64> figures;
    figures[QStringLiteral("views alive")] = ui::View::liveCount();
    for (QWidget* widget : QApplication::allWidgets()) {
        if (qobject_cast<ui::View*>(widget)) {
            ++figures[QStringLiteral("views alive: %1")
                          .arg(QString::fromLatin1(widget->metaObject()->className()))];
        }
    }
    figures[QStringLiteral("screens alive")] = ui::ViewController::liveCount();
    figures[QStringLiteral("clock timers")] = manualClock().pendingTimers();
    for (const clk::Timer* timer : manualClock().armedTimers()) {
        const QObject* owner = timer->parent() ? timer->parent() : timer;
        ++figures[QStringLiteral("clock timers: %1")
                      .arg(QString::fromLatin1(owner->metaObject()->className()))];
    }
    Quenda* quenda = KRNetInstance::netInstance()->quenda();
    for (const QString& route : quenda->boundRoutes()) {
        figures[QStringLiteral("listeners of %1").arg(route)] = quenda->listenerCount(route);
    }
    figures[QStringLiteral("socket requests waiting")] = quenda->waitingReplies();
    figures[QStringLiteral("HTTP requests out")] = httpAnswersAwaited();
    figures[QStringLiteral("sockets devservice holds")] = service_.connectionCount();
    for (auto [name, count] :
         notes::NotificationCenter::defaultCenter().observerCounts().asKeyValueRange()) {
        figures[QStringLiteral("observers of %1")
                    .arg(name.isEmpty() ? QStringLiteral("every notification") : name)] = count;
    }
    const QString root = files::dataRoot();
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        if (path.endsWith(QStringLiteral(".plist"))) {
            countLists(path, name, figures);
        } else if (path.endsWith(QStringLiteral(".sqlite3"))) {
            countTables(path, name, figures);
        } else {
            const QString folder = QFileInfo(name).path();
            ++figures[QStringLiteral("other files in %1").arg(folder)];
        }
    }
    // Every network manager, the app's and this harness's, keeps the connection of a finished
    // request open (with the thread it lives on) for a while of real time: closed now, what
    // stays open does not hang on how fast the day ran. No call to devservice comes after.
    for (QObject* manager : objects_.madeHereInheriting("QNetworkAccessManager")) {
        qobject_cast<QNetworkAccessManager*>(manager)->clearConnectionCache();
    }
    service_.closeIdleConnections();
    countDescriptors(root, figures);
    // Last, once what the figures above sent to devservice has been let go.
    flushDeletes();
    qint64 objects = 0;
    // Views are counted above; devservice's process and connection are the harness's.
    const auto notTheApps = [this](const QObject* object) {
        return qobject_cast<const ui::View*>(object) || service_.holds(object);
    };
    for (auto [name, count] : objects_.byClass(notTheApps).asKeyValueRange()) {
        figures[QStringLiteral("objects alive: %1").arg(name)] = count;
        objects += count;
    }
    figures[QStringLiteral("objects alive")] = objects;
    figures[QStringLiteral("objects alive, made on other threads")] = objects_.madeElsewhere();
    return figures;
}

}  // namespace krtest
