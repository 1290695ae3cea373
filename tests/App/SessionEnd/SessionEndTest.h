#pragma once

// Courier A's session ended, then courier B's login: what the session-end tables share.

#include "AppWalkTest.h"

#include "Account/Certification/KRCompanyInfoController.h"
#include "Application/Application.h"
#include "Base/AppNotifications.h"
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
#include <QRegularExpression>
#include <QSet>
#include <array>
#include <functional>

namespace sessionendtest {

using krtest::waitUntil;

struct Courier {
    const char* phone;
    const char* userKey;
    int userId;
    const char* password = "123456";
};
// Courier A: every value devservice gives them is theirs alone. B: another courier.
const Courier kA{"13512340789", "dev-user-key-1005", 1005};
const Courier kUncertifiedA{"13512340790", "dev-user-key-1006", 1006};
const Courier kB{"13800000000", "dev-user-key-1001", 1001};
// Another courier who is not certified yet.
const Courier kUncertifiedB{"13900000000", "dev-user-key-1002", 1002, "654321"};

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

// The region the site picker's wheels open on, as its strip shows it once saved.
const QString kFirstRegion = QStringLiteral("北京市 东城区");

// How a session ends while a screen is on top.
enum class Way { Settings, KickOut };
// How a session ends with the courier's data kept for them: a start that signs nobody in.
enum class Keep { RefusedAtLaunch, RefusedInForeground, GaveUpInForeground };

class SessionEndTest : public krtest::AppWalkTest {
public:
    // For the table's rows, which drive the app through these.
    using AppWalkTest::arrive;
    using AppWalkTest::releaseAwaited;
    using AppWalkTest::requests;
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
        signIn(QString::fromLatin1(courier.phone), QString::fromLatin1(courier.userKey),
               QString::fromLatin1(courier.password));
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
    // The certification from home to the site picker, as a courier not yet certified goes:
    // the three photos, the name and identity number, "下一步", a company.
    void intoSitePicker(const QString& name, const QString& idNumber) {
        go(QStringLiteral("当前您还无法接单，请完善个人资料"), QStringLiteral("上传头像"));
        // Each photo by its picture, and the key of the saved form its address goes under.
        const std::pair<const char*, const char*> photos[] = {
            {"personal_icon_img", "avatar"},
            {"personal_cardFront", "cardImage"},
            {"personal_cardReverse", "reCardImage"}};
        for (const auto& [picture, formKey] : photos) {
            ASSERT_TRUE(walker.tapPicture(QString::fromLatin1(picture))) << picture;
            walker.settle(600);
            ASSERT_TRUE(walker.answerAlert(QStringLiteral("从相册选择"))) << seen();
            // The photo goes up over HTTP, on the service's own time; its address is kept.
            ASSERT_TRUE(heard([key = QString::fromLatin1(formKey)] {
                return defaults::value(QStringLiteral("Complete_User_Info"))
                    .toObject()
                    .contains(key);
            })) << picture;
            walker.settle(1000);  // the picker slides away
        }
        ASSERT_TRUE(walker.fill(QStringLiteral("请输入姓名"), name)) << seen();
        ASSERT_TRUE(walker.fill(QStringLiteral("请输入身份证号"), idNumber)) << seen();
        go(QStringLiteral("下一步"), QStringLiteral("顺达快递"));
        go(QStringLiteral("顺达快递"), QStringLiteral("当前城市"));
    }
    // On the site picker: the region's wheels opened and saved as they stand.
    void saveFirstRegion() {
        ASSERT_TRUE(walker.tap(QStringLiteral("当前城市"))) << seen();
        walker.settle(800);  // the wheels rise
        go(QStringLiteral("保存"), kFirstRegion);
    }
    // The recordings of A's customer, searched until the one that lasted this long shows.
    void openRecordings(const QString& customer = QStringLiteral("18655110003"),
                        const QString& length = QStringLiteral("4秒")) {
        openDispatch();
        ASSERT_TRUE(walker.tap(QStringLiteral("   录音记录")));
        walker.settle(1000);
        ASSERT_TRUE(walker.type(customer));
        ASSERT_TRUE(walker.pressReturn());
        ASSERT_TRUE(arrive(length)) << seen();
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
                    go(QStringLiteral("home_personal"), QStringLiteral("设置"), true);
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

    // A text as UTF-8, UTF-16 little-endian and UTF-16 big-endian bytes.
    static std::array<QByteArray, 3> encodings(const QString& text) {
        const QByteArray le(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        QByteArray be = le;
        for (qsizetype i = 0; i + 1 < be.size(); i += 2) {
            std::swap(be[i], be[i + 1]);
        }
        return {text.toUtf8(), le, be};
    }
    // Names made at random, or after an address, hold nothing of anyone's, yet in their
    // hexadecimal digits a short value of A's (a card's last four digits, a recording's name)
    // turns up now and then by chance: the phone's own identifier and the names the app gives
    // the photos it sends (UUIDs), each with the random name the service puts in front of an
    // upload, and an address's host and port (devservice's port is any free one).
    static const QRegularExpression& madeAtRandom() {
        static const QRegularExpression names(
            QStringLiteral("(?:[0-9a-f]{8}-)?[0-9A-Fa-f]{8}(?:-[0-9A-Fa-f]{4}){3}-[0-9A-Fa-f]{12}"
                           "|https?://[0-9A-Za-z.:-]+"));
        return names;
    }
    // The picture cache names its files after the digest of their addresses.
    static const QRegularExpression& digest() {
        static const QRegularExpression name(
            QStringLiteral("(?<![0-9A-Fa-f])[0-9a-f]{40}(?![0-9A-Fa-f])"));
        return name;
    }
    // The bytes of a file without the names made at random they hold, each in any encoding
    // left as a zero character, which no value of A's holds.
    static QByteArray withoutRandomNames(QByteArray bytes) {
        // The names are ASCII: in UTF-16 text of either byte order they show once the zero
        // bytes are out of the way.
        QByteArray ascii = bytes;
        ascii.removeIf([](char c) { return c == '\0'; });
        QSet<QString> names;
        for (auto match = madeAtRandom().globalMatch(QString::fromLatin1(ascii));
             match.hasNext();) {
            names.insert(match.next().captured());
        }
        const std::array<QByteArray, 3> gap = encodings(QString(QChar(u'\0')));
        for (const QString& name : std::as_const(names)) {
            const std::array<QByteArray, 3> forms = encodings(name);
            for (size_t i = 0; i < forms.size(); ++i) {
                bytes.replace(forms[i], gap[i]);
            }
        }
        return bytes;
    }

    // Where A's values are found now: a file of the data root (named or holding one, as UTF-8
    // or UTF-16 text), or a text of a view on any window, shown or not. Names made at random
    // are not looked in (madeAtRandom(), digest()).
    QStringList whereNeedlesAre(const QStringList& needles) const {
        QStringList found;
        const QString root = files::dataRoot();
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            const QByteArray bytes =
                withoutRandomNames(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
            const QString name = path.mid(root.size());
            const QString searchedName = QString(name)
                                             .replace(madeAtRandom(), QString(QChar(u'\0')))
                                             .replace(digest(), QString(QChar(u'\0')));
            for (const QString& needle : needles) {
                bool held = searchedName.contains(needle);
                for (const QByteArray& form : encodings(needle)) {
                    held = held || bytes.contains(form);
                }
                if (held) {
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

    // Waits until devservice keeps back as many replies as it was told to: a look taken before
    // one of them is held would find it answered, not kept back.
    void whileHeld(int held, const char* where) {
        EXPECT_TRUE(waitUntil([&] { return service->waiting().size() == held; }))
            << service->waiting().size() << " replies held of " << held << " " << where;
    }

    // B opens a screen of theirs with its replies held: what shows is what the app kept in
    // memory or on disk.
    void visitWithRepliesHeld(const char* name, const QList<int>& codes,
                              const std::function<void()>& open, bool thenHome = true) {
        for (const int code : codes) {
            service->fault(code, QStringLiteral("wait"), {{"count", 1}});
        }
        open();
        whileHeld(int(codes.size()), name);
        EXPECT_EQ(whereNeedlesAre(kNeedles), QStringList()) << "on B's " << name;
        EXPECT_EQ(releaseAwaited(), codes.size()) << name;
        walker.settle(1000);
        if (thenHome) {
            backToHome();
        }
    }

    // B logs in on the login screen left on top, their replies held: what shows is what the
    // phone kept. B then opens the wallet, the records and the scanner, each with its replies
    // held, then lets every reply come; A's values are looked for each time.
    void nextCourierFindsNothing() {
        // Home's figures and record (the record asked twice), the main parameters and the
        // unread count.
        int held = 0;
        for (const auto& [code, count] : {std::pair{3103, 1}, {3033, 2}, {3072, 1}, {3055, 1}}) {
            service->fault(code, QStringLiteral("wait"), {{"count", count}});
            held += count;
        }
        logIn(kB);
        whileHeld(held, "at the login");
        EXPECT_EQ(whereNeedlesAre(kNeedles), QStringList()) << "with B's replies held";
        EXPECT_EQ(releaseAwaited(), held);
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

}  // namespace sessionendtest
