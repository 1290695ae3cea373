#include "AppWalkTest.h"

#include "Account/Certification/KRCompanyInfoController.h"
#include "Application/Application.h"
#include "Base/KRLastingCall.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Camera/Device.h"
#include "CodeFrames.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "ImagePicker/ImagePickerController.h"
#include "Model/KRSelfInfomation.h"
#include "Notifications/NotificationCenter.h"
#include "QtPrinters.h"
#include "TestSupport.h"
#include "UI/Controllers/NavigationController.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QPointer>
#include <functional>

namespace sessionendtest {

using krtest::waitUntil;

struct Courier {
    const char* phone;
    const char* userKey;
    int userId;
};
// Courier A: every value devservice gives them is theirs alone. B: another courier.
const Courier kA{"13512340789", "dev-user-key-1005", 1005};
const Courier kUncertifiedA{"13512340790", "dev-user-key-1006", 1006};
const Courier kB{"13800000000", "dev-user-key-1001", 1001};

// What courier A is shown, types or scans, found nowhere in devservice's data for another
// courier: once A has gone and B is in, none may be left on the phone or on its window.
const QStringList kNeedles{
    "13512340789",
    "13512340790",
    "欧阳霁岚",
    "44030419870707771X",
    "440304198707077712",
    "8765.43",
    "93.7%",
    "321.09",
    "2468.13",
    "1357.91",
    "OD20261215501",
    "OD20261215502",
    "翠柳巷77号",
    "栖霞街18号",
    "枫桥苑5栋",
    "云栖阁2单元",
    "15955110001",
    "15955110002",
    "司徒茗",
    "端木澈",
    "慕容青",
    "上官彦",
    "18655110002",
    "18655110003",
    "18655110004",
    "a1005",
    "c1005",
    "13512349876",
    "135-1234-9876",
    "5511009988776",
    "5511001122334",
    "YD55110077",
    "dev-user-key-1005",
    "6225880164527391",
    "864.20",
    "555.17",
    "731.64",
    "412.58",
    "37.19",
    "28.46",
    "19.83",
    "7391",
    "dev-user-key-1006",
};
// A's own typing: a recipient's number, a waybill number scanned by hand and another
// written on the pick-up form; the certification form takes A's identity number.
const QString kTypedRecipient = QStringLiteral("13512349876");
const QString kScannedNumber = QStringLiteral("5511009988776");
const QString kKeptScan = QStringLiteral("5511001122334");
const QString kTypedWaybill = QStringLiteral("YD55110077");

// How a session ends while a screen is on top.
enum class Way { Settings, KickOut };
// How a session ends with the courier's data kept for them: a start that signs nobody in.
enum class Keep { RefusedAtLaunch, RefusedInForeground, GaveUpInForeground };

class SessionEndTest : public krtest::AppWalkTest {
public:
    // For the table's rows, which drive the app through these.
    using AppWalkTest::arrive;
    using AppWalkTest::seen;
    using AppWalkTest::walker;
    using DevServiceTest::service;

protected:
    void SetUp() override {
        AppWalkTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        imagepicker::ImagePickerController::setScriptedPhoto(photo());
        // A back camera that sees no code: the scanners open, numbers go in by hand.
        const QString frames = krtest::tempDir();
        ASSERT_TRUE(krtest::emptyFrame().save(frames + QStringLiteral("/1.png")));
        ASSERT_TRUE(cam::Device::defaultDevice()->useFrameFolder(frames));
    }
    void TearDown() override {
        imagepicker::ImagePickerController::resetScript();
        service->control("POST", "recordings/release");
        AppWalkTest::TearDown();
    }
    static QImage photo() {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }

public:
    // A fresh phone: the guide, then courier logs in.
    void start(const Courier& courier) {
        launch();
        passGuide();
        logIn(courier);
    }
    void logIn(const Courier& courier) {
        ASSERT_TRUE(walker.waitForText(QStringLiteral("忘记密码?"))) << seen();
        ASSERT_TRUE(logInAs(QString::fromLatin1(courier.phone), QStringLiteral("123456"),
                            QString::fromLatin1(courier.userKey)))
            << seen();
        walker.settle(2000);
    }
    // Back until home shows.
    void backToHome() {
        const auto home = [&] {
            const ui::View* personal = walker.findPicture(QStringLiteral("home_personal"));
            return personal && walker.isShown(personal);
        };
        for (int i = 0; i < 5 && !home(); ++i) {
            ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
            walker.settle(1000);
        }
        ASSERT_TRUE(home()) << seen();
    }
    void back(int times = 1) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
            walker.settle(1000);
        }
    }
    // Taps what shows text (a picture's name with picture), then waits until shown shows, in
    // a text of its own or, with part, within one.
    void go(const QString& text, const QString& shown, bool picture = false, bool part = false) {
        ASSERT_TRUE(picture ? walker.tapPicture(text) : walker.tap(text)) << seen();
        ASSERT_TRUE(part ? walker.waitForPart(shown) : walker.waitForText(shown)) << seen();
        walker.settle(800);
    }
    void openWallet() {
        openMyPage();
        go(QStringLiteral("我的钱包"), QStringLiteral("2468.13"));
    }
    void openOrderDetail() {
        grabFirstOrder();
        go(QStringLiteral("待揽件"), QStringLiteral("司徒茗"));
    }
    void openCallRecords() {
        openDispatch();
        go(QStringLiteral("电话"), QStringLiteral("每分钟才10分钱，还能免费录音"));
        go(QStringLiteral("call_record"), QStringLiteral("慕容青"), true);
    }
    void openMyPage() { go(QStringLiteral("home_personal"), QStringLiteral("余额 2468.13"), true); }
    void openDispatch() { go(QStringLiteral("派件"), QStringLiteral("巴枪扫描")); }
    void openScanHub() {
        openDispatch();
        service->control("POST", "scan", {{"userId", kA.userId}, {"corh", 1}});
        go(QStringLiteral("巴枪扫描"), QStringLiteral("收件扫描"));
    }
    // A number typed on the receiving scanner's manual entry.
    void scanByHand(const QString& number) {
        go(QStringLiteral("收件扫描"), QStringLiteral("手动输入"));
        ASSERT_TRUE(walker.tap(QStringLiteral("手动输入")));
        walker.settle(600);
        ASSERT_TRUE(walker.type(number)) << seen();
        ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
        ASSERT_TRUE(arrive(number)) << seen();
    }
    // A's scan saved on the phone, not uploaded: back on the hub.
    void saveScan(const QString& number) {
        scanByHand(number);
        go(QStringLiteral("完成"), QStringLiteral("单号：") + number);
        go(QStringLiteral("保存"), QStringLiteral("数据上传"));
    }
    void openRecordings() {
        openDispatch();
        ASSERT_TRUE(walker.tap(QStringLiteral("   录音记录")));
        walker.settle(1000);
        ASSERT_TRUE(walker.type(QStringLiteral("18655110003")));
        ASSERT_TRUE(walker.pressReturn());
        ASSERT_TRUE(arrive(QStringLiteral("4秒"))) << seen();
    }
    void grabFirstOrder() {
        go(QStringLiteral("order_rushorder"), QStringLiteral("翠柳巷77号"), true);
        ASSERT_TRUE(walker.tapBeside(QStringLiteral("接单"), QStringLiteral("翠柳巷77号")));
        ASSERT_TRUE(walker.waitForText(QStringLiteral("抢单成功"))) << seen();
        walker.settle(2000);
        go(QStringLiteral("我的订单"), QStringLiteral("待揽件"));
    }

    bool heard(const std::function<bool()>& done, int realMs = 20000) {
        return walker.heard(done, realMs);
    }
    bool heard(const QString& part) {
        return heard([&] { return walker.showsPart(part); });
    }

    // The session ends.
    void leave(Way way) {
        if (way == Way::Settings) {
            if (!walker.shows(QStringLiteral("退出当前账号"))) {
                if (!walker.shows(QStringLiteral("设置"))) {
                    backToHome();
                    openMyPage();
                }
                ASSERT_TRUE(walker.tap(QStringLiteral("设置"))) << seen();
                ASSERT_TRUE(arrive(QStringLiteral("退出当前账号"))) << seen();
            }
            ASSERT_TRUE(walker.tap(QStringLiteral("退出当前账号")));
            walker.settle(500);
            ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
        } else {
            ASSERT_EQ(service->pushRoute(QStringLiteral("onKick"), {}), 1);
            ASSERT_TRUE(heard(QStringLiteral("您的账号在其他设备登陆"))) << seen();
            ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
        }
        ASSERT_TRUE(arrive(QStringLiteral("忘记密码?"))) << seen();
    }
    void leave(Keep keep) {
        // What the service answers the stored courier's next auto-logins.
        QList<int> codes{500};
        if (keep == Keep::GaveUpInForeground) {
            codes = QList<int>(31, 204);
        }
        service->scriptAutoLogin(codes);
        const qsizetype autoLogins = requests(3006).size();
        if (keep == Keep::RefusedAtLaunch) {
            app.quit();
            launch();
        } else {
            app::Application::shared().setState(app::State::Background);
            walker.settle(500);
            app::Application::shared().setState(app::State::Active);
        }
        ASSERT_TRUE(
            heard([&] { return requests(3006).size() >= autoLogins + codes.size(); }, 90000))
            << requests(3006).size();
        ASSERT_TRUE(arrive(QStringLiteral("忘记密码?"))) << seen();
    }

    // Where A's values are found now: a file of the data root (named or holding one, as UTF-8
    // or UTF-16 text), or a text of a view on any window, shown or not.
    QStringList whereNeedlesAre(const QStringList& needles) const {
        QStringList found;
        const QString root = files::dataRoot();
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            const QString name = path.mid(root.size());
            for (const QString& needle : needles) {
                const QByteArray le(reinterpret_cast<const char*>(needle.utf16()),
                                    needle.size() * 2);
                QByteArray be = le;
                for (qsizetype i = 0; i + 1 < be.size(); i += 2) {
                    std::swap(be[i], be[i + 1]);
                }
                if (name.contains(needle) || bytes.contains(needle.toUtf8()) ||
                    bytes.contains(le) || bytes.contains(be)) {
                    found << QStringLiteral("%1 in %2").arg(needle, name);
                }
            }
        }
        for (ui::Window* window : ui::Window::windows()) {
            QList<ui::View*> views{window};
            views += window->findChildren<ui::View*>();
            for (const ui::View* view : std::as_const(views)) {
                for (const QString& text : krtest::Walker::ownTexts(view)) {
                    for (const QString& needle : needles) {
                        if (text.contains(needle)) {
                            found << QStringLiteral("%1 in the text \"%2\" of a %3")
                                         .arg(needle, text, view->metaObject()->className());
                        }
                    }
                }
            }
        }
        return found;
    }

    // B opens a screen of theirs with its replies held: what shows is what the app kept in
    // memory or on disk.
    void visitWithRepliesHeld(const char* name, const QList<int>& codes,
                              const std::function<void()>& open, bool thenHome = true) {
        for (const int code : codes) {
            service->fault(code, QStringLiteral("wait"), {{"count", 1}});
        }
        open();
        EXPECT_EQ(whereNeedlesAre(kNeedles), QStringList()) << "on B's " << name;
        service->control("POST", "release");
        walker.settle(1000);
        if (thenHome) {
            backToHome();
        }
    }

    // B logs in on the login screen left on top, their replies held: what shows is what the
    // phone kept. B then opens the wallet, the records and the scanner, each with its replies
    // held, then lets every reply come; A's values are looked for each time.
    void nextCourierFindsNothing() {
        // Home's figures and record, the main parameters and the unread count.
        for (const auto& [code, count] : {std::pair{3103, 2}, {3033, 2}, {3072, 1}, {3055, 1}}) {
            service->fault(code, QStringLiteral("wait"), {{"count", count}});
        }
        logIn(kB);
        EXPECT_EQ(whereNeedlesAre(kNeedles), QStringList()) << "with B's replies held";
        service->control("POST", "release");
        walker.settle(2000);
        visitWithRepliesHeld("wallet", {3102, 3014}, [&] {
            ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_personal"))) << seen();
            ASSERT_TRUE(arrive(QStringLiteral("我的钱包"))) << seen();
            ASSERT_TRUE(walker.tap(QStringLiteral("我的钱包"))) << seen();
            walker.settle(1000);
        });
        visitWithRepliesHeld("text records", {3040}, [&] {
            ASSERT_TRUE(walker.tap(QStringLiteral("派件"))) << seen();
            ASSERT_TRUE(arrive(QStringLiteral("巴枪扫描"))) << seen();
            ASSERT_TRUE(walker.tap(QStringLiteral("   短信记录"))) << seen();
            walker.settle(1000);
        });
        service->control("POST", "scan", {{"userId", kB.userId}, {"corh", 1}});
        visitWithRepliesHeld(
            "scanner", {},
            [&] {
                ASSERT_TRUE(walker.tap(QStringLiteral("派件"))) << seen();
                ASSERT_TRUE(arrive(QStringLiteral("巴枪扫描"))) << seen();
                ASSERT_TRUE(walker.tap(QStringLiteral("巴枪扫描"))) << seen();
                ASSERT_TRUE(arrive(QStringLiteral("收件扫描"))) << seen();
                ASSERT_TRUE(walker.tap(QStringLiteral("收件扫描"))) << seen();
                ASSERT_TRUE(arrive(QStringLiteral("手动输入"))) << seen();
            },
            false);
        EXPECT_EQ(whereNeedlesAre(kNeedles), QStringList()) << "with B's replies in";
    }
};

// One screen of A's on top when the session ends, showing A's data.
struct Screen {
    const char* name;
    const Courier* courier;
    // A's values the screen has on its window or on disk when the session ends.
    QStringList stands;
    std::function<void(SessionEndTest&)> open;
    QList<Way> ways{Way::KickOut};
};

// An order event's pop-up over the screen.
enum class Popup { None, Notice, CancelCard };

const Screen kScreens[] = {
    {"home",
     &kA,
     {"8765.43"},
     [](SessionEndTest& t) {
         ASSERT_TRUE(t.walker.waitForPart(QStringLiteral("8765.43"))) << t.seen();
     }},
    {"grab-list",
     &kA,
     {"翠柳巷77号"},
     [](SessionEndTest& t) {
         t.go(QStringLiteral("order_rushorder"), QStringLiteral("翠柳巷77号"), true);
     }},
    {"my-orders", &kA, {"枫桥苑5栋"}, [](SessionEndTest& t) { t.grabFirstOrder(); }},
    {"order-detail", &kA, {"司徒茗"}, [](SessionEndTest& t) { t.openOrderDetail(); }},
    {"pick-up-form",
     &kA,
     {"YD55110077"},
     [](SessionEndTest& t) {
         t.openOrderDetail();
         t.go(QStringLiteral("确认取件"), QStringLiteral("请输入面单号"));
         ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入面单号"), kTypedWaybill));
     }},
    {"my-page", &kA, {"2468.13", "321.09"}, [](SessionEndTest& t) { t.openMyPage(); }},
    {"wallet", &kA, {"1357.91", "864.20"}, [](SessionEndTest& t) { t.openWallet(); }},
    {"bank-card",
     &kA,
     {"7391"},
     [](SessionEndTest& t) {
         t.openWallet();
         t.go(QStringLiteral("银行卡"), QStringLiteral("7391"));
     }},
    {"cash-out-history",
     &kA,
     {"555.17", "412.58"},
     [](SessionEndTest& t) {
         t.openWallet();
         t.go(QStringLiteral("提现"), QStringLiteral("提现记录"));
         t.go(QStringLiteral("提现记录"), QStringLiteral("7391"), false, true);
     }},
    {"account-flow",
     &kA,
     {"28.46", "19.83"},
     [](SessionEndTest& t) {
         t.openWallet();
         t.go(QStringLiteral("账户明细"), QStringLiteral("864.20"), false, true);
     }},
    {"settings",
     &kA,
     {"欧阳霁岚"},
     [](SessionEndTest& t) {
         t.openMyPage();
         t.go(QStringLiteral("设置"), QStringLiteral("退出当前账号"));
     },
     {Way::Settings, Way::KickOut}},
    {"certification",
     &kUncertifiedA,
     {"440304198707077712"},
     [](SessionEndTest& t) {
         ASSERT_TRUE(t.walker.tap(QStringLiteral("当前您还无法接单，请完善个人资料"))) << t.seen();
         ASSERT_TRUE(t.arrive(QStringLiteral("上传头像"))) << t.seen();
         ASSERT_TRUE(t.walker.tapPicture(QStringLiteral("personal_icon_img")));
         t.walker.settle(600);
         ASSERT_TRUE(t.walker.answerAlert(QStringLiteral("从相册选择"))) << t.seen();
         // The photo goes up over HTTP, on the service's own time.
         ASSERT_TRUE(t.heard([&] {
             return !t.walker.shows(QStringLiteral("上传头像")) &&
                    t.walker.shows(QStringLiteral("请输入身份证号"));
         })) << t.seen();
         ASSERT_TRUE(
             t.walker.fill(QStringLiteral("请输入身份证号"), QStringLiteral("440304198707077712")))
             << t.seen();
         t.walker.settle(500);
     }},
    {"text",
     &kA,
     {"135-1234-9876"},
     [](SessionEndTest& t) {
         t.openDispatch();
         t.go(QStringLiteral("发短信"), QStringLiteral("请输入收件人手机号"));
         ASSERT_TRUE(t.walker.type(kTypedRecipient));
         ASSERT_TRUE(t.arrive(QStringLiteral("135-1234-9876"))) << t.seen();
     },
     {Way::Settings, Way::KickOut}},
    {"text-records",
     &kA,
     {"13512340789"},
     [](SessionEndTest& t) {
         t.openDispatch();
         t.go(QStringLiteral("   短信记录"), QStringLiteral("13512340789"), false, true);
     }},
    {"call-records", &kA, {"慕容青"}, [](SessionEndTest& t) { t.openCallRecords(); }},
    {"waiting-call",
     &kA,
     {"慕容青"},
     [](SessionEndTest& t) {
         t.openCallRecords();
         // A call placed from a record: the waiting screen is presented over the stack.
         t.go(QStringLiteral("慕容青"), QStringLiteral("正在呼叫..."));
     }},
    {"recording-download",
     &kA,
     {"18655110003"},
     [](SessionEndTest& t) {
         t.openRecordings();
         // The file's second half is held: the download is under way when the session ends.
         ASSERT_TRUE(t.walker.tap(QStringLiteral("4秒")));
         ASSERT_TRUE(t.heard([&] {
             return !t.service->control("GET", "recordings").value("asked").toObject().isEmpty();
         })) << "the recording was never asked for";
         t.walker.settle(500);
     },
     {Way::Settings, Way::KickOut}},
    {"scan-hub", &kA, {"13512340789"}, [](SessionEndTest& t) { t.openScanHub(); }},
    {"scanner",
     &kA,
     {"5511009988776"},
     [](SessionEndTest& t) {
         t.openScanHub();
         t.scanByHand(kScannedNumber);
     }},
    {"scan-upload",
     &kA,
     {"5511009988776"},
     [](SessionEndTest& t) {
         t.openScanHub();
         t.saveScan(kScannedNumber);
         t.go(QStringLiteral("数据上传"), kScannedNumber, false, true);
     },
     {Way::Settings, Way::KickOut}},
    // The confirm alert of the pick-up up, with the number typed on the form in it.
    {"pick-up-confirm",
     &kA,
     {"快递单号：YD55110077"},
     [](SessionEndTest& t) {
         t.openOrderDetail();
         t.go(QStringLiteral("确认取件"), QStringLiteral("请输入面单号"));
         ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入面单号"), kTypedWaybill));
         ASSERT_TRUE(t.walker.fill(QStringLiteral("请输入快递费用"), QStringLiteral("8")));
         t.go(QStringLiteral("提交"), QStringLiteral("取件信息确认"));
     }},
};

struct Row {
    const Screen* screen;
    Way way;
    Popup popup;
};

std::vector<Row> rows() {
    std::vector<Row> all;
    for (const Screen& screen : kScreens) {
        for (const Way way : screen.ways) {
            all.push_back({&screen, way, Popup::None});
        }
    }
    // Each pop-up over home and over screens further in; it covers the logout button, so
    // only the kick-out can end the session under it.
    for (const Popup popup : {Popup::Notice, Popup::CancelCard}) {
        for (const int screen : {0, 3, 5, 10}) {
            all.push_back({&kScreens[screen], Way::KickOut, popup});
        }
    }
    return all;
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name = info.param.screen->name;
    name += info.param.way == Way::Settings ? "_settings" : "_kickout";
    if (info.param.popup == Popup::Notice) {
        name += "_notice";
    } else if (info.param.popup == Popup::CancelCard) {
        name += "_cancelcard";
    }
    for (char& c : name) {
        c = c == '-' ? '_' : c;
    }
    return name;
}

class EveryScreen : public SessionEndTest, public ::testing::WithParamInterface<Row> {};

// Courier A on a screen of theirs, the session ends there; courier B logs in on the same
// phone: nothing of A's is in any store or on any window.
TEST_P(EveryScreen, NextCourierFindsNothingOfTheLast) {
    const Row& row = GetParam();
    start(*row.screen->courier);
    row.screen->open(*this);
    if (HasFatalFailure()) {
        return;
    }
    if (row.popup == Popup::Notice) {
        ASSERT_EQ(service->pushEvent(
                      {{"event", "appointed"}, {"orderId", "OD20261215502"}, {"otype", 3}}),
                  1);
        ASSERT_TRUE(heard(QStringLiteral("用户15955110002指定新订单给您"))) << seen();
    } else if (row.popup == Popup::CancelCard) {
        ASSERT_EQ(service->pushEvent({{"event", "cancelled"}, {"orderId", "OD20261215501"}}), 1);
        ASSERT_TRUE(heard(QStringLiteral("翠柳巷77号枫桥苑5栋"))) << seen();
    }
    // A search proves something only for values that were there to be found.
    for (const QString& value : row.screen->stands + QStringList{row.screen->courier->userKey}) {
        ASSERT_FALSE(whereNeedlesAre({value}).isEmpty())
            << value.toStdString() << " before the end";
    }
    const bool downloading =
        !service->control("GET", "recordings").value("asked").toObject().isEmpty();
    leave(row.way);
    // A late end of the download started on A's screen: a way out lets it finish, and what it
    // fetched is A's until B signs in.
    service->control("POST", "recordings/release");
    ASSERT_TRUE(heard(krtest::LaunchedApp::awaitsNothing)) << "the download never ended";
    if (downloading) {
        const QJsonArray kept = defaults::value(QStringLiteral("UserRecordList")).toArray();
        ASSERT_EQ(kept.size(), 1) << "the download was stopped at the way out";
        EXPECT_EQ(kept[0]["recordPhone"].toString(), QStringLiteral("18655110003"));
        EXPECT_TRUE(QFile::exists(kept[0]["recordFilePath"].toString()));
    }
    nextCourierFindsNothing();
}

INSTANTIATE_TEST_SUITE_P(SessionEnds, EveryScreen, ::testing::ValuesIn(rows()), rowName);

class KeptForTheCourier : public SessionEndTest, public ::testing::WithParamInterface<Keep> {};

// A start that signs nobody in ends on the login screen, not on a home that waits for ever.
// A's scans not yet uploaded are kept for A; B, logging in instead, finds nothing of A's.
TEST_P(KeptForTheCourier, SameCourierFindsTheirScansAnotherFindsNothing) {
    start(kA);
    openScanHub();
    saveScan(kKeptScan);
    back(2);
    ASSERT_TRUE(walker.waitForPart(QStringLiteral("8765.43"))) << seen();

    leave(GetParam());
    logIn(kA);
    openScanHub();
    ASSERT_TRUE(walker.tap(QStringLiteral("数据上传")));
    EXPECT_TRUE(walker.waitForPart(kKeptScan)) << "A's scan is still there: " << seen();
    back(3);

    leave(GetParam());
    nextCourierFindsNothing();
}

INSTANTIATE_TEST_SUITE_P(StartSignsNobodyIn, KeptForTheCourier,
                         ::testing::Values(Keep::RefusedAtLaunch, Keep::RefusedInForeground,
                                           Keep::GaveUpInForeground),
                         [](const ::testing::TestParamInfo<Keep>& info) {
                             switch (info.param) {
                                 case Keep::RefusedAtLaunch:
                                     return "RefusedAtLaunch";
                                 case Keep::RefusedInForeground:
                                     return "RefusedInForeground";
                                 case Keep::GaveUpInForeground:
                                     return "GaveUpInForeground";
                             }
                             return "";
                         });

// What a courier keeps across a way out, for their own next login: the numbers of a text not
// yet sent, and the recordings downloaded, one still downloading as the session ends.
struct KeepsakeRow {
    Way way;
    const Courier* next;
};

class Keepsakes : public SessionEndTest, public ::testing::WithParamInterface<KeepsakeRow> {
protected:
    static QJsonArray recordList() {
        return defaults::value(QStringLiteral("UserRecordList")).toArray();
    }
    // Searches the customer's recordings on the recordings screen and taps the one that
    // lasted this long: its download starts.
    void download(const QString& customer, const QString& length) {
        openDispatch();
        ASSERT_TRUE(walker.tap(QStringLiteral("   录音记录"))) << seen();
        walker.settle(1000);
        ASSERT_TRUE(walker.type(customer));
        ASSERT_TRUE(walker.pressReturn());
        ASSERT_TRUE(arrive(length)) << seen();
        ASSERT_TRUE(walker.tap(length)) << seen();
    }
    // The numbers of A's next text and A's recordings, as A leaves them: the session ends on
    // the recordings screen, with the download of the slow recording under way (its second
    // half held until released, or for a few seconds).
    void leaveKeepsakes() {
        openComposer();
        ASSERT_TRUE(walker.type(kTypedRecipient));
        ASSERT_TRUE(arrive(QStringLiteral("135-1234-9876"))) << seen();
        // Back keeps the numbers for the next visit.
        backToHome();
        ASSERT_EQ(defaults::value(QStringLiteral("Message_SendPhone")),
                  QJsonArray{QStringLiteral("135-1234-9876")});
        download(QStringLiteral("18655110002"), QStringLiteral("3秒"));
        ASSERT_TRUE(heard([] { return recordList().size() == 1; })) << "the first one kept";
        backToHome();
        download(QStringLiteral("18655110003"), QStringLiteral("4秒"));
        ASSERT_TRUE(heard([&] {
            return service->control("GET", "recordings")
                .value("asked")
                .toObject()
                .contains("c1005");
        })) << "the second recording was never asked for";
    }
    // From home: the composer, and the recordings screen before any search (its list of
    // downloaded recordings only).
    void openComposer() {
        openDispatch();
        go(QStringLiteral("发短信"), QStringLiteral("请输入收件人手机号"));
    }
    void openDownloaded() {
        openDispatch();
        ASSERT_TRUE(walker.tap(QStringLiteral("   录音记录"))) << seen();
        ASSERT_TRUE(arrive(QStringLiteral("请输入客户手机号"))) << seen();
    }
};

// A leaves the numbers of a text and recordings, one still downloading, and the session ends;
// A, signing in again, finds them in the stores and on the screens, the late one listed too;
// B finds none of them, on disk or on any window.
TEST_P(Keepsakes, StayForTheSameCourierAndGoForAnother) {
    const KeepsakeRow& row = GetParam();
    start(kA);
    leaveKeepsakes();
    if (HasFatalFailure()) {
        return;
    }
    leave(row.way);
    logIn(*row.next);
    // The held download ends after the login.
    service->control("POST", "recordings/release");

    if (row.next == &kA) {
        ASSERT_TRUE(heard([] { return recordList().size() == 2; }))
            << "the download under way at the end is listed when it ends";
        for (const QJsonValue& entry : recordList()) {
            const QString file =
                entry.toObject().value(QStringLiteral("recordFilePath")).toString();
            EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        }
        EXPECT_EQ(defaults::value(QStringLiteral("Message_SendPhone")),
                  QJsonArray{QStringLiteral("135-1234-9876")});
        openComposer();
        EXPECT_TRUE(walker.shows(QStringLiteral("135-1234-9876"))) << seen();
        backToHome();
        openDownloaded();
        EXPECT_TRUE(walker.shows(QStringLiteral("已下载录音"))) << seen();
        EXPECT_TRUE(walker.shows(QStringLiteral("3秒")) && walker.shows(QStringLiteral("4秒")))
            << seen();
        return;
    }
    walker.settle(1500);
    EXPECT_EQ(whereNeedlesAre(kNeedles), QStringList()) << "after B's login";
    openComposer();
    EXPECT_EQ(whereNeedlesAre(kNeedles), QStringList()) << "on B's composer";
    backToHome();
    openDownloaded();
    EXPECT_EQ(whereNeedlesAre(kNeedles), QStringList()) << "on B's recordings";
    EXPECT_FALSE(walker.shows(QStringLiteral("已下载录音"))) << seen();
}

INSTANTIATE_TEST_SUITE_P(
    WayOutThenLogin, Keepsakes,
    ::testing::Values(KeepsakeRow{Way::Settings, &kA}, KeepsakeRow{Way::Settings, &kB},
                      KeepsakeRow{Way::KickOut, &kA}, KeepsakeRow{Way::KickOut, &kB}),
    [](const ::testing::TestParamInfo<KeepsakeRow>& info) {
        return std::string(info.param.way == Way::Settings ? "Settings" : "KickOut") +
               (info.param.next == &kA ? "_SameCourier" : "_OtherCourier");
    });

// Two ways out that meet: a kick-out whose alert is answered only after another way out has
// shown the login screen, or never, or one that comes while the login screen is already up.
enum class Overlap {
    KickOutBackgroundThenConfirm,
    KickOutThenAppClosed,
    KickOutOverRefusedLaunch,
    RefusedInForegroundThenKickOut,
};

class WaysOutMeet : public SessionEndTest, public ::testing::WithParamInterface<Overlap> {
protected:
    void kickOut() {
        ASSERT_EQ(service->pushRoute(QStringLiteral("onKick"), {}), 1);
        ASSERT_TRUE(heard(QStringLiteral("您的账号在其他设备登陆"))) << seen();
    }
    void toBackgroundAndBack() {
        app::Application::shared().setState(app::State::Background);
        walker.settle(500);
        app::Application::shared().setState(app::State::Active);
    }
};

// Courier A on the "my" page; the session ends by two ways at once; courier B logs in on the
// same phone: nothing of A's is in any store or on any window.
TEST_P(WaysOutMeet, NextCourierFindsNothingOfTheLast) {
    start(kA);
    openMyPage();
    ASSERT_FALSE(whereNeedlesAre({QStringLiteral("欧阳霁岚")}).isEmpty()) << "A's name is stored";
    switch (GetParam()) {
        case Overlap::KickOutBackgroundThenConfirm:
            kickOut();
            toBackgroundAndBack();
            ASSERT_TRUE(arrive(QStringLiteral("忘记密码?"))) << seen();
            ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
            break;
        case Overlap::KickOutThenAppClosed:
            kickOut();
            app.quit();
            launch();
            break;
        case Overlap::KickOutOverRefusedLaunch:
            leave(Keep::RefusedAtLaunch);
            kickOut();
            ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
            break;
        case Overlap::RefusedInForegroundThenKickOut:
            leave(Keep::RefusedInForeground);
            kickOut();
            ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
            break;
    }
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(arrive(QStringLiteral("忘记密码?"))) << seen();
    nextCourierFindsNothing();
}

INSTANTIATE_TEST_SUITE_P(TwoAtOnce, WaysOutMeet,
                         ::testing::Values(Overlap::KickOutBackgroundThenConfirm,
                                           Overlap::KickOutThenAppClosed,
                                           Overlap::KickOutOverRefusedLaunch,
                                           Overlap::RefusedInForegroundThenKickOut),
                         [](const ::testing::TestParamInfo<Overlap>& info) {
                             switch (info.param) {
                                 case Overlap::KickOutBackgroundThenConfirm:
                                     return "KickOutBackgroundThenConfirm";
                                 case Overlap::KickOutThenAppClosed:
                                     return "KickOutThenAppClosed";
                                 case Overlap::KickOutOverRefusedLaunch:
                                     return "KickOutOverRefusedLaunch";
                                 case Overlap::RefusedInForegroundThenKickOut:
                                     return "RefusedInForegroundThenKickOut";
                             }
                             return "";
                         });

// What takes the photo picker away while the library's chooser is open.
enum class PickerGone { SessionEnds, AppQuits };

// Runs once, from the event loop, as soon as a file chooser shows: whatever way the chooser
// waits for the courier, the app goes on meanwhile.
class WhenChooserShows : public QObject {
public:
    explicit WhenChooserShows(std::function<void(QFileDialog*)> then) : then_(std::move(then)) {
        qApp->installEventFilter(this);
    }
    ~WhenChooserShows() override { qApp->removeEventFilter(this); }
    bool fired() const { return fired_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* chooser = qobject_cast<QFileDialog*>(watched);
        if (chooser && event->type() == QEvent::Show && !fired_) {
            fired_ = true;
            QPointer<QFileDialog> shown(chooser);
            QMetaObject::invokeMethod(
                this, [this, shown] { then_(shown); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void(QFileDialog*)> then_;
    bool fired_ = false;
};

class PickerTakenAway : public SessionEndTest, public ::testing::WithParamInterface<PickerGone> {};

// The chooser goes with the picker, and the courier's late answer in it reaches nothing.
TEST_P(PickerTakenAway, ClosesTheLibrarysChooser) {
    start(kUncertifiedA);
    ASSERT_TRUE(walker.tap(QStringLiteral("当前您还无法接单，请完善个人资料"))) << seen();
    ASSERT_TRUE(arrive(QStringLiteral("上传头像"))) << seen();
    imagepicker::ImagePickerController::resetScript();

    bool gone = false;
    bool chooserOutlivedThePicker = false;
    WhenChooserShows whenShown([&](QFileDialog* shown) {
        QPointer<QFileDialog> chooser(shown);
        if (GetParam() == PickerGone::SessionEnds) {
            leave(Way::KickOut);
        } else {
            app.quit();
        }
        krtest::flushDeletes();
        chooserOutlivedThePicker = chooser && chooser->isVisible();
        if (chooser) {
            chooser->reject();  // the courier gives up on it
        }
        gone = true;
    });
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("personal_icon_img")));
    walker.settle(600);
    ASSERT_TRUE(walker.answerAlert(QStringLiteral("从相册选择"))) << seen();
    ASSERT_TRUE(heard([&] { return gone; })) << seen();
    ASSERT_FALSE(HasFatalFailure());
    krtest::flushDeletes();
    EXPECT_FALSE(chooserOutlivedThePicker);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<QFileDialog*>(widget), nullptr) << "a chooser is left behind";
    }

    if (GetParam() == PickerGone::AppQuits) {
        launch();
    }
    ASSERT_TRUE(heard([&] {
        return walker.shows(QStringLiteral("忘记密码?")) ||
               walker.showsPart(QStringLiteral("当前您还无法接单"));
    })) << seen();
}

INSTANTIATE_TEST_SUITE_P(LibraryOpen, PickerTakenAway,
                         ::testing::Values(PickerGone::SessionEnds, PickerGone::AppQuits),
                         [](const ::testing::TestParamInfo<PickerGone>& info) {
                             return info.param == PickerGone::SessionEnds ? "SessionEnds"
                                                                          : "AppQuits";
                         });

// A start the service refused leaves the login screen up; a later start must not sign the
// courier in behind it (their order pushes bound, the position tracked, while the form shows).
TEST_F(SessionEndTest, NoStartSignsInBehindTheLoginScreen) {
    start(kA);
    leave(Keep::RefusedInForeground);
    service->scriptAutoLogin({});
    const qsizetype autoLogins = requests(3006).size();
    app::Application::shared().setState(app::State::Background);
    walker.settle(500);
    app::Application::shared().setState(app::State::Active);
    walker.settle(500);
    EXPECT_TRUE(walker.shows(QStringLiteral("忘记密码?"))) << seen();
    // The courier's own login goes out after anything the foreground sent on the socket.
    logIn(kA);
    EXPECT_EQ(requests(3006).size(), autoLogins) << "an auto-login went out behind the form";
}

// What courier A sent and is still out when A's session ends: its answer, come once courier B
// has logged in, stores nothing of A's in B's state. A socket answer comes back on the socket
// a kick-out leaves open (a logout closes it); the photo's comes over HTTP after either.
enum class Late { Photo, Submission, Text };

struct LateRow {
    Late late;
    Way way;
};

class LateAnswers : public SessionEndTest, public ::testing::WithParamInterface<LateRow> {
protected:
    // Counts the outcomes of calls that outlast their screens, from now on.
    void countAnswers() {
        notes::NotificationCenter::defaultCenter().observe(
            KRLastingCall::kAnsweredNotification, &probe_,
            [this](const notes::Notification&) { ++answered_; });
    }
    QJsonArray uploadsReceived() {
        QJsonArray uploads;
        for (const QJsonValue& m : service->messages()) {
            if (m["kind"].toString() == QLatin1String("upload")) {
                uploads.append(m);
            }
        }
        return uploads;
    }
    // A's avatar goes up, its answer kept back.
    void sendPhoto() {
        ASSERT_TRUE(walker.tap(QStringLiteral("当前您还无法接单，请完善个人资料"))) << seen();
        ASSERT_TRUE(arrive(QStringLiteral("上传头像"))) << seen();
        service->control("POST", "fault", {{"code", "upload"}, {"mode", "wait"}, {"count", 1}});
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("personal_icon_img")));
        walker.settle(600);
        ASSERT_TRUE(walker.answerAlert(QStringLiteral("从相册选择"))) << seen();
        ASSERT_TRUE(heard([&] { return uploadsReceived().size() == 1; }));
        walker.settle(1000);  // the picker slides away
    }
    // A's certification goes in from its last screen (the screens before it leave the company
    // and site in the shared record), its answer kept back.
    void submit() {
        KRSelfInfomation& record = KRSelfInfomation::shareSelfInfomation();
        record.underCompany = QStringLiteral("中联快运");
        record.underCompanyId = QStringLiteral("12");
        record.underSite = QStringLiteral("望京站");
        auto* form = new KRCompanyInfoController;
        form->setIsFromCompleteInfo(true);
        auto* stack = qobject_cast<ui::NavigationController*>(window()->rootViewController());
        ASSERT_NE(stack, nullptr);
        stack->pushViewController(form, true);
        ASSERT_TRUE(arrive(QStringLiteral("公司信息"))) << seen();
        ASSERT_TRUE(walker.fill(QStringLiteral("请输入工号"), QStringLiteral("w77"))) << seen();
        ASSERT_TRUE(walker.fill(QStringLiteral("请输入单号"), QStringLiteral("YD1"))) << seen();
        service->fault(3001, QStringLiteral("wait"), {{"count", 1}});
        ASSERT_TRUE(walker.tap(QStringLiteral("提  交"))) << seen();
        ASSERT_TRUE(heard([&] { return requests(3001).size() == 1; }));
    }
    // A's text to the recipient goes out, its answer kept back.
    void sendText() {
        openDispatch();
        go(QStringLiteral("发短信"), QStringLiteral("请输入收件人手机号"));
        ASSERT_TRUE(walker.type(kRecipient));
        ASSERT_TRUE(arrive(kRecipientListed)) << seen();
        service->fault(3037, QStringLiteral("wait"), {{"count", 1}});
        ASSERT_TRUE(walker.tap(QStringLiteral("发送(1)"))) << seen();
        walker.settle(600);
        ASSERT_TRUE(walker.answerAlert(QStringLiteral("确认"))) << seen();
        ASSERT_TRUE(heard([&] { return requests(3037).size() == 1; }));
    }

    // A number courier A texts and courier B lists for a text of their own.
    const QString kRecipient = QStringLiteral("13912345678");
    const QString kRecipientListed = QStringLiteral("139-1234-5678");
    QObject probe_;
    int answered_ = 0;
};

TEST_P(LateAnswers, StoreNothingOfTheirCourierInTheNextCouriersState) {
    const LateRow& row = GetParam();
    start(row.late == Late::Text ? kA : kUncertifiedA);
    switch (row.late) {
        case Late::Photo:
            sendPhoto();
            break;
        case Late::Submission:
            submit();
            break;
        case Late::Text:
            sendText();
            break;
    }
    if (HasFatalFailure()) {
        return;
    }
    if (row.way == Way::Settings) {
        backToHome();
        go(QStringLiteral("home_personal"), QStringLiteral("设置"), true);
    }
    leave(row.way);
    logIn(kB);
    if (row.late == Late::Text) {
        // B lists the same number for a text of their own.
        openDispatch();
        go(QStringLiteral("发短信"), QStringLiteral("请输入收件人手机号"));
        ASSERT_TRUE(walker.type(kRecipient));
        ASSERT_TRUE(arrive(kRecipientListed)) << seen();
        backToHome();
    }
    const QJsonValue bsRecord = defaults::value(QStringLiteral("localUserInfo"));
    const QJsonValue bsNumbers = defaults::value(QStringLiteral("Message_SendPhone"));

    countAnswers();
    EXPECT_EQ(service->control("POST", "release").value("released").toInt(), 1);
    ASSERT_TRUE(heard([&] { return answered_ == 1; })) << "A's answer never came";
    walker.settle(1000);
    EXPECT_EQ(defaults::value(QStringLiteral("localUserInfo")), bsRecord);
    EXPECT_EQ(defaults::value(QStringLiteral("Message_SendPhone")), bsNumbers);
    EXPECT_EQ(bsNumbers, row.late == Late::Text ? QJsonValue(QJsonArray{kRecipientListed})
                                                : QJsonValue(QJsonValue::Undefined));
    EXPECT_TRUE(defaults::value(QStringLiteral("Complete_User_Info")).isUndefined());
    const KRSelfInfomation& certification = KRSelfInfomation::shareSelfInfomation();
    EXPECT_TRUE(certification.headIcon.isEmpty()) << certification.headIcon.toStdString();
    EXPECT_EQ(whereNeedlesAre(kNeedles), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    AfterTheNextLogin, LateAnswers,
    ::testing::Values(LateRow{Late::Photo, Way::Settings}, LateRow{Late::Photo, Way::KickOut},
                      LateRow{Late::Submission, Way::KickOut}, LateRow{Late::Text, Way::KickOut}),
    [](const ::testing::TestParamInfo<LateRow>& info) {
        const char* late = info.param.late == Late::Photo        ? "Photo"
                           : info.param.late == Late::Submission ? "Submission"
                                                                 : "Text";
        return std::string(late) + (info.param.way == Way::Settings ? "_Settings" : "_KickOut");
    });

// What the same courier keeps across a way out, whatever their login replies leave out or
// however old the phone's stores are; another courier's login takes it away.
enum class Kept {
    UnreadMark,                      // the time the unread count starts from
    IdThroughAReplyWithoutIt,        // a login reply without id, then a login with a new number
    RecordFromBeforeTheLastCourier,  // a courier record stored before "lastCourier" existed
};

struct KeptRow {
    Kept kept;
    const Courier* next;
};

class SameCourierKeeps : public SessionEndTest, public ::testing::WithParamInterface<KeptRow> {
protected:
    // The next login's reply is this one, with A's key (devservice logs in whoever the form
    // names).
    void replyToNextLogin(const QJsonObject& reply) {
        QJsonObject body = reply;
        body["code"] = 200;
        body["msg"] = "";
        body["userKey"] = QString::fromLatin1(kA.userKey);
        service->fault(3000, QStringLiteral("body"), {{"count", 1}, {"body", body}});
    }
    QJsonObject storedRecord() const {
        return defaults::value(QStringLiteral("localUserInfo")).toObject();
    }
    void openKeptScan() {
        openScanHub();
        ASSERT_TRUE(walker.tap(QStringLiteral("数据上传"))) << seen();
        walker.settle(1000);
    }
};

TEST_P(SameCourierKeeps, WhatTheyLeftAndNothingForAnother) {
    const KeptRow& row = GetParam();
    start(kA);
    const QJsonObject aRecord = storedRecord();
    switch (row.kept) {
        case Kept::UnreadMark: {
            // The message list read: the unread count starts after its newest message.
            openMyPage();
            go(QStringLiteral("消息"), QStringLiteral("消息"));
            ASSERT_TRUE(heard([] {
                return !defaults::value(QStringLiteral("Red_Bubble_Time")).isUndefined();
            })) << seen();
            const QJsonValue since = defaults::value(QStringLiteral("Red_Bubble_Time"));
            backToHome();
            leave(Way::Settings);
            const qsizetype asked = requests(3055).size();
            logIn(*row.next);
            ASSERT_TRUE(heard([&] { return requests(3055).size() > asked; }));
            EXPECT_EQ(requests(3055).last().value("nlTime"),
                      row.next == &kA ? since : QJsonValue(QJsonValue::Undefined));
            return;
        }
        case Kept::IdThroughAReplyWithoutIt: {
            // Scans not yet uploaded outlast a start that signs nobody in (a logout takes them).
            openScanHub();
            saveScan(kKeptScan);
            backToHome();
            leave(Keep::RefusedInForeground);
            QJsonObject withoutId = aRecord;
            withoutId.remove(QStringLiteral("userId"));
            replyToNextLogin(withoutId);
            logIn(kA);
            leave(Keep::RefusedInForeground);
            // The same courier, signed in under a new number.
            QJsonObject newNumber = aRecord;
            newNumber["phone"] = "13512340000";
            replyToNextLogin(newNumber);
            logIn(kA);
            break;
        }
        case Kept::RecordFromBeforeTheLastCourier: {
            openScanHub();
            saveScan(kKeptScan);
            backToHome();
            // The app closes; the phone's stores are put back to before the last courier was
            // kept apart. The next start is refused, which takes the record along.
            service->scriptAutoLogin({500});
            const qsizetype autoLogins = requests(3006).size();
            app.quit();
            defaults::remove(QStringLiteral("lastCourier"));
            launch();
            ASSERT_TRUE(heard([&] { return requests(3006).size() > autoLogins; }));
            ASSERT_TRUE(arrive(QStringLiteral("忘记密码?"))) << seen();
            logIn(kA);
            break;
        }
    }
    if (HasFatalFailure()) {
        return;
    }
    openKeptScan();
    EXPECT_TRUE(walker.showsPart(kKeptScan)) << "A's scan is still there: " << seen();
}

INSTANTIATE_TEST_SUITE_P(AcrossAWayOut, SameCourierKeeps,
                         ::testing::Values(KeptRow{Kept::UnreadMark, &kA},
                                           KeptRow{Kept::UnreadMark, &kB},
                                           KeptRow{Kept::IdThroughAReplyWithoutIt, &kA},
                                           KeptRow{Kept::RecordFromBeforeTheLastCourier, &kA}),
                         [](const ::testing::TestParamInfo<KeptRow>& info) {
                             const char* kept = info.param.kept == Kept::UnreadMark ? "UnreadMark"
                                                : info.param.kept == Kept::IdThroughAReplyWithoutIt
                                                    ? "IdThroughAReplyWithoutIt"
                                                    : "RecordFromBeforeTheLastCourier";
                             return std::string(kept) +
                                    (info.param.next == &kA ? "_SameCourier" : "_OtherCourier");
                         });

}  // namespace sessionendtest
