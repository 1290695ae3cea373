#include "AppWalkTest.h"
#include "Base/Lib/Quenda/Quenda.h"
#include "Camera/CodeKind.h"
#include "Camera/Device.h"
#include "CodeFrames.h"
#include "Defaults/Defaults.h"
#include "QtPrinters.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Views/Window.h"
#include "UiSupport.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {

using krtest::waitUntil;

// The whole app walked through a courier's shift, each step of it as a picture.
class WalkTest : public krtest::AppWalkTest {
protected:
    // One picture of the window per step of the walk: build/walk/<folder>/NN-name.png, in the
    // build folder of the test program itself.
    static QString walkRoot() {
        return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../walk"));
    }
    void shot(const QString& name) {
        ASSERT_NE(window(), nullptr);
        const QString folder = QStringLiteral("%1/%2").arg(walkRoot(), pictures_);
        if (shots_ == 0) {
            // Pictures of an earlier run go: the folder shows this walk alone.
            for (const QString& old : QDir(folder).entryList({QStringLiteral("*.png")})) {
                QFile::remove(QDir(folder).filePath(old));
            }
        }
        const QString path = QStringLiteral("%1/%2%3-%4.png")
                                 .arg(walkRoot(), pictures_)
                                 .arg(++shots_, 2, 10, QLatin1Char('0'))
                                 .arg(name);
        krtest::renderToPng(window(), path);
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    }
    void walkWithDroppedSocket(bool secondLaunch);
    // Pictures from here on go to build/walk/<folder>, numbered from 01.
    void picturesIn(const QString& folder) {
        pictures_ = folder;
        shots_ = 0;
    }
    // The guide paged through, its first page as the picture of the first step.
    void passGuide() {
        AppWalkTest::passGuide([&] {
            EXPECT_EQ(walker.pictures(), QStringList{"引导页1ip6.png"}) << "the guide covers all";
            shot("guide");
        });
    }
    // The seeded courier logs in on the login screen: home, with the day's figures.
    void logIn() {
        EXPECT_EQ(seen(), "+86 | 输入您的手机号 | 输入您的密码 | 登录 | 忘记密码? | 马上注册");
        shot("login");
        service->setSigningUserKey(QStringLiteral("dev-user-key-1001"));
        ASSERT_TRUE(walker.fill(QStringLiteral("输入您的手机号"), QStringLiteral("13800000000")));
        ASSERT_TRUE(walker.fill(QStringLiteral("输入您的密码"), QStringLiteral("123456")));
        EXPECT_TRUE(walker.shows(QString(6, QChar(0x2022)))) << "the password shows as dots";
        ASSERT_TRUE(walker.tap(QStringLiteral("登录")));
        ASSERT_TRUE(sent(3000));
        ASSERT_TRUE(walker.waitFor([&] { return !walker.shows(QStringLiteral("忘记密码?")); }));
        walker.settle(2000);
        ASSERT_TRUE(walker.waitForText(QStringLiteral("今日收入: 12.50元  接单: 6"))) << seen();
        EXPECT_EQ(requests(3000).first()["phone"], "13800000000");
        shot("home");
    }
    // The rush button: the grab list with the three orders offered to the courier.
    void startWork() {
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder")));
        ASSERT_TRUE(sent(3007));
        ASSERT_TRUE(walker.waitForText(QStringLiteral("下班")));
        for (const char* address : {"科苑路88号", "金海路1000号", "漕溪路8号"}) {
            EXPECT_TRUE(walker.shows(QString::fromUtf8(address))) << address << ": " << seen();
        }
        shot("start-work");
        // At work the grab list is left only through 下班: a swipe from the left edge leaves
        // it where it is.
        walker.swipe(QPointF(4, 10), QPointF(300, 10));
        walker.settle(1000);
        EXPECT_TRUE(walker.shows(QStringLiteral("下班"))) << seen();
        EXPECT_TRUE(walker.shows(QStringLiteral("科苑路88号"))) << seen();
    }
    // An order pushed to the list shows as a row; the courier grabs one offered to them and
    // finds it awaiting pick-up among their orders.
    void pushGrabAndMyOrders() {
        ASSERT_EQ(
            service->pushEvent({{"event", "newOrders"}, {"orderIds", QJsonArray{"OD20260302104"}}}),
            1);
        ASSERT_TRUE(waitUntil([&] { return walker.shows(QStringLiteral("世纪大道100号")); }))
            << seen();
        EXPECT_TRUE(walker.shows(QStringLiteral("奖励 3.00元")));
        shot("pushed-orders");
        ASSERT_TRUE(walker.tapBeside(QStringLiteral("接单"), QStringLiteral("金海路1000号")));
        ASSERT_TRUE(sent(3008));
        ASSERT_TRUE(walker.waitForText(QStringLiteral("抢单成功")));
        EXPECT_EQ(requests(3008).last()["orderId"], "OD20260302102");
        EXPECT_FALSE(walker.shows(QStringLiteral("金海路1000号"))) << "the grabbed row went";
        shot("grab");
        walker.settle(2000);
        ASSERT_TRUE(walker.tap(QStringLiteral("我的订单")));
        ASSERT_TRUE(walker.waitForText(QStringLiteral("待揽件"))) << seen();
        EXPECT_TRUE(walker.shows(QStringLiteral("未完成订单")));
        EXPECT_TRUE(walker.shows(QStringLiteral("运单号：YD10010001 [无效订单]")));
        shot("my-orders");
    }
    // No row the service did not send: no order of the first day of 1970, no reward of 0.00
    // with a live grab button beside it.
    void expectNoPhantomRow() {
        EXPECT_FALSE(walker.showsPart(QStringLiteral("1970-01-01"))) << seen();
        const ui::View* grab =
            walker.findBeside(QStringLiteral("接单"), QStringLiteral("奖励 0.00元"));
        EXPECT_TRUE(grab == nullptr || walker.showsPart(QStringLiteral("漕溪路8号"))) << seen();
    }

    QString pictures_;  // the folder under build/walk, with its "/", or none

private:
    int shots_ = 0;
};

TEST_F(WalkTest, MainRoad) {
    // The back camera shows a folder of frames in turn, as --camera-frames gives it: two
    // parcels' codes and a frame with nothing to read between them.
    const QString frames = krtest::tempDir();
    ASSERT_TRUE(krtest::codeFrame(cam::CodeKind::Code128, QStringLiteral("7310012345678"))
                    .save(frames + QStringLiteral("/1.png")));
    ASSERT_TRUE(krtest::emptyFrame().save(frames + QStringLiteral("/2.png")));
    ASSERT_TRUE(krtest::codeFrame(cam::CodeKind::EAN13, QStringLiteral("6901234567892"))
                    .save(frames + QStringLiteral("/3.png")));
    ASSERT_TRUE(cam::Device::defaultDevice()->useFrameFolder(frames));
    launch();
    passGuide();
    logIn();
    startWork();
    pushGrabAndMyOrders();

    // The order's detail, its pick-up confirmed with a number and a fee.
    ASSERT_TRUE(walker.tap(QStringLiteral("待揽件")));
    ASSERT_TRUE(arrive(QStringLiteral("浦东新区/金桥镇/金海路1000号门卫室"))) << seen();
    walker.settle(1000);
    EXPECT_TRUE(walker.shows(QStringLiteral("李梅")));
    shot("detail");
    ASSERT_TRUE(walker.tap(QStringLiteral("确认取件")));
    ASSERT_TRUE(arrive(QStringLiteral("请输入面单号"))) << seen();
    walker.settle(1000);
    ASSERT_TRUE(walker.fill(QStringLiteral("请输入面单号"), QStringLiteral("SF1234567890")));
    // The fee's decimal pad has no letters and no comma: what it cannot type stays out.
    ASSERT_TRUE(walker.fill(QStringLiteral("请输入快递费用"), QStringLiteral("12,.3a4")));
    ASSERT_TRUE(walker.tap(QStringLiteral("提交")));
    ASSERT_TRUE(arrive(QStringLiteral("快递单号：SF1234567890\n快递费：12.34元")));
    shot("confirm-pick-up");
    ASSERT_TRUE(walker.answerAlert(QStringLiteral("确认取件")));
    ASSERT_TRUE(sent(3013));
    ASSERT_TRUE(arrive(QStringLiteral("等待用户支付")));
    EXPECT_EQ(requests(3013).last()["number"], "SF1234567890");
    EXPECT_EQ(requests(3013).last()["outlay"].toDouble(), 12.34);
    walker.settle(2500);
    ASSERT_TRUE(arrive(QStringLiteral("待付款"))) << "back on my orders: " << seen();
    EXPECT_TRUE(walker.shows(QStringLiteral("运单号：SF1234567890")));
    shot("awaiting-payment");

    // The wallet: a cash-out of 100, its record first in the history, the bank card.
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_personal")));
    ASSERT_TRUE(arrive(QStringLiteral("余额 326.50"))) << seen();
    ASSERT_TRUE(walker.tap(QStringLiteral("我的钱包")));
    ASSERT_TRUE(arrive(QStringLiteral("最高可提现250.00元"))) << seen();
    shot("wallet");
    ASSERT_TRUE(walker.tap(QStringLiteral("提现")));
    ASSERT_TRUE(arrive(QStringLiteral("工商银行")));
    ASSERT_TRUE(walker.fill(QStringLiteral("最高可提现250.00元"), QStringLiteral("100")));
    ASSERT_TRUE(walker.tap(QStringLiteral("确定")));
    ASSERT_TRUE(arrive(QStringLiteral("提现成功"))) << seen();
    EXPECT_TRUE(walker.shows(QStringLiteral("最高可提现150.00元")));
    shot("cash-out");
    walker.settle(2000);
    ASSERT_TRUE(walker.tap(QStringLiteral("提现记录")));
    ASSERT_TRUE(arrive(QStringLiteral("工商银行尾号(0123)")));
    EXPECT_EQ(walker.texts().mid(1, 4).value(1), "100.00") << seen();
    EXPECT_EQ(walker.texts().mid(1, 4).value(3), "处理中");
    shot("history");
    for (int back = 0; back < 2; ++back) {
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back")));
        walker.settle(1000);
    }
    ASSERT_TRUE(walker.tap(QStringLiteral("银行卡")));
    ASSERT_TRUE(arrive(QStringLiteral("我的银行卡")));
    EXPECT_TRUE(walker.shows(QStringLiteral("0123"))) << seen();
    shot("bank-card");
    for (int back = 0; back < 4 && !walker.shows(QStringLiteral("待抢订单")); ++back) {
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back")));
        walker.settle(1000);
    }

    // Dispatch: a text from the first template to one number, then the call records.
    ASSERT_TRUE(walker.tap(QStringLiteral("派件")));
    ASSERT_TRUE(arrive(QStringLiteral("巴枪扫描")));
    shot("dispatch");
    ASSERT_TRUE(walker.tap(QStringLiteral("发短信")));
    ASSERT_TRUE(arrive(QStringLiteral("请输入收件人手机号")));
    const QString text = walker.texts().value(1);
    EXPECT_TRUE(text.startsWith(QStringLiteral("【Tolvena】顺达快递"))) << seen();
    ASSERT_TRUE(walker.type(QStringLiteral("13800138000")));
    ASSERT_TRUE(arrive(QStringLiteral("138-0013-8000")));
    ASSERT_TRUE(walker.tap(QStringLiteral("发送(1)")));
    ASSERT_TRUE(walker.answerAlert(QStringLiteral("确认")));
    ASSERT_TRUE(sent(3037));
    ASSERT_TRUE(arrive(QStringLiteral("发送成功")));
    const QJsonArray texts = service->control("GET", "texts").value("texts").toArray();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0]["phone"].toString(), "13800138000");
    EXPECT_EQ(texts[0]["message"].toString(), text);
    shot("text");
    walker.settle(2500);
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back")));
    ASSERT_TRUE(arrive(QStringLiteral("电话")));
    ASSERT_TRUE(walker.tap(QStringLiteral("电话")));
    ASSERT_TRUE(arrive(QStringLiteral("每分钟才10分钱，还能免费录音")));
    shot("phone");
    // The records tab: the calls devservice keeps for the courier, the latest first.
    const qsizetype recordPages = requests(3069).size();
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("call_record")));
    ASSERT_TRUE(sent(3069, int(recordPages) + 1));
    ASSERT_TRUE(arrive(QStringLiteral("王五"))) << seen();
    EXPECT_EQ(requests(3069).value(recordPages)["page"], 1);
    EXPECT_TRUE(walker.shows(QStringLiteral("通话记录")));
    EXPECT_TRUE(walker.shows(QStringLiteral("09:12"))) << seen();
    EXPECT_TRUE(walker.shows(QStringLiteral("13622223333"))) << "a call with no name: its number";
    shot("call-records");
    for (int back = 0; back < 2 && !walker.shows(QStringLiteral("巴枪扫描")); ++back) {
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
        walker.settle(1000);
    }

    // The camera shows parcels going by: their numbers are read, saved on the phone, and
    // uploaded from the upload screen. Scanning is for couriers their office lets scan: it is
    // refused until devservice grants it.
    ASSERT_TRUE(walker.tap(QStringLiteral("巴枪扫描")));
    ASSERT_TRUE(sent(3058));
    ASSERT_TRUE(walker.waitFor([&] {
        return krtest::hudTexts(window()).contains(QStringLiteral("您没有权限！"));
    })) << seen();
    EXPECT_TRUE(walker.shows(QStringLiteral("发短信"))) << "still on dispatch: " << seen();
    walker.settle(2500);
    service->control("POST", "scan", {{"userId", 1001}, {"corh", 1}});
    ASSERT_TRUE(walker.tap(QStringLiteral("巴枪扫描")));
    ASSERT_TRUE(sent(3058, 2));
    ASSERT_TRUE(arrive(QStringLiteral("收件扫描"))) << seen();
    ASSERT_TRUE(walker.tap(QStringLiteral("收件扫描")));
    // The reader works on its own thread: the manual clock keeps the real clock's pace until it
    // has read both.
    for (const char* number : {"7310012345678", "6901234567892"}) {
        ASSERT_TRUE(walker.heard([&] { return walker.shows(number); })) << seen();
    }
    walker.settle(1000);
    EXPECT_EQ(walker.texts().filter(QStringLiteral("7310012345678")).size(), 1)
        << "a code in view for many frames is taken once: " << seen();
    shot("scanning");
    ASSERT_TRUE(walker.tap(QStringLiteral("完成")));
    ASSERT_TRUE(arrive(QStringLiteral("单号：7310012345678"))) << seen();
    ASSERT_TRUE(walker.shows(QStringLiteral("单号：6901234567892"))) << seen();
    // The scanner takes a code once it is in view: a parcel that went by while it slid in is
    // taken when it comes round again. The numbers go on in the order they were taken, the
    // order of the rows.
    QStringList listed{QStringLiteral("7310012345678"), QStringLiteral("6901234567892")};
    std::sort(listed.begin(), listed.end(), [&](const QString& a, const QString& b) {
        return walker.shownRect(walker.find(QStringLiteral("单号：") + a)).top() <
               walker.shownRect(walker.find(QStringLiteral("单号：") + b)).top();
    });
    ASSERT_TRUE(walker.tap(QStringLiteral("保存")));
    ASSERT_TRUE(arrive(QStringLiteral("数据上传"))) << "back on the hub: " << seen();
    ASSERT_TRUE(walker.tap(QStringLiteral("数据上传")));
    ASSERT_TRUE(arrive(QStringLiteral("立即上传"))) << seen();
    EXPECT_TRUE(walker.showsPart(QStringLiteral("7310012345678"))) << seen();
    EXPECT_TRUE(walker.showsPart(QStringLiteral("6901234567892"))) << seen();
    EXPECT_TRUE(requests(3057).isEmpty()) << "saved on the phone, not sent";
    ASSERT_TRUE(walker.tap(QStringLiteral("立即上传")));
    ASSERT_TRUE(sent(3057));
    ASSERT_TRUE(walker.waitForText(QStringLiteral("上传成功！"))) << seen();
    QStringList uploaded;
    for (const QJsonValue& record : requests(3057).last()["scanList"].toArray()) {
        const QJsonObject scan = QJsonDocument::fromJson(record.toString().toUtf8()).object();
        EXPECT_EQ(scan["type"].toInt(), 1) << "收件";
        uploaded << scan["odd"].toString();
    }
    EXPECT_EQ(uploaded, listed);
    const QJsonArray kept =
        service->control("GET", "scans").value("scans").toObject().value("1001").toArray();
    EXPECT_EQ(kept.size(), 2);
    walker.settle(1500);
    EXPECT_TRUE(walker.shows(QStringLiteral("暂无数据记录"))) << seen();
    shot("upload");
    for (int back = 0; back < 4 && !walker.shows(QStringLiteral("待抢订单")); ++back) {
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_back"))) << seen();
        walker.settle(1000);
    }
    expectNoPhantomRow();

    // Settings, and the courier leaves: the login screen, the socket closed, nobody stored.
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_personal")));
    ASSERT_TRUE(arrive(QStringLiteral("设置"))) << seen();
    ASSERT_TRUE(walker.tap(QStringLiteral("设置")));
    ASSERT_TRUE(arrive(QStringLiteral("退出当前账号"))) << seen();
    EXPECT_TRUE(walker.shows(QStringLiteral("修改密码")));
    shot("settings");
    ASSERT_EQ(service->connectionCount(), 1);
    ASSERT_TRUE(walker.tap(QStringLiteral("退出当前账号")));
    walker.settle(500);
    ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
    ASSERT_TRUE(arrive(QStringLiteral("忘记密码?"))) << seen();
    EXPECT_EQ(seen(), "+86 | 输入您的手机号 | 输入您的密码 | 登录 | 忘记密码? | 马上注册");
    EXPECT_TRUE(waitUntil([&] { return service->connectionCount() == 0; }))
        << "devservice still holds the courier's socket";
    EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
    EXPECT_TRUE(defaults::value(QStringLiteral("localUserInfo")).isUndefined());
    shot("logout");
}

// The service drops the socket once the courier is in: the app reconnects by itself, signs
// the courier in again, and the shift goes on to a grab and the courier's orders. A second
// launch begins with the auto-login of the courier the first one stored.
void WalkTest::walkWithDroppedSocket(bool secondLaunch) {
    picturesIn(secondLaunch ? QStringLiteral("drop-auto-login/")
                            : QStringLiteral("drop-manual-login/"));
    launch();
    passGuide();
    logIn();
    if (secondLaunch) {
        // The app ends and starts again on the same data root: no guide, no login.
        app.quit();
        const qsizetype before = requests(3006).size();
        quenda()->disconnect();
        // The process that ends has no start operation left to bring the socket back; here
        // the one that lives on does, and its new connection is let settle before the next
        // launch, which is then answered on it.
        ASSERT_TRUE(waitUntil([&] { return requests(3006).size() > before; }));
        ASSERT_TRUE(waitUntil([&] { return quenda()->connected(); }));
        walker.settle(1000);
        const qsizetype autoLogins = requests(3006).size();
        launch();
        ASSERT_TRUE(sent(3006, int(autoLogins) + 1));
        ASSERT_TRUE(arrive(QStringLiteral("今日收入: 12.50元  接单: 6"))) << seen();
        EXPECT_FALSE(walker.shows(QStringLiteral("忘记密码?")));
        shot("home-again");
    }
    const qsizetype autoLogins = requests(3006).size();
    // The service is slow to answer the reconnection's auto-login.
    service->fault(3006, QStringLiteral("wait"), {{"count", 1}});
    ASSERT_GE(service->drop(), 1);
    // Back by itself: a new connection and the stored courier's auto-login on it.
    ASSERT_TRUE(waitUntil([&] { return requests(3006).size() > autoLogins; }))
        << "no reconnection after the drop";
    ASSERT_TRUE(waitUntil([&] { return quenda()->connected(); }));
    walker.settle(1000);
    // 开始接单 before the service knows the courier again: the start waits for the auto-login
    // and goes as the courier's, and the grab list follows its answer.
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder")));
    walker.settle(1000);
    EXPECT_TRUE(requests(3007).isEmpty()) << "the start went before the courier was signed in";
    ASSERT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(arriveHeard(QStringLiteral("下班"))) << seen();
    // One start, the courier's: it went once the service knew them, and the login did not
    // send it again.
    QStringList startSigns;
    for (const QJsonValue& m : service->messages()) {
        if (m["kind"].toString() == QLatin1String("request") && m["body"]["code"].toInt() == 3007) {
            startSigns << m["sign"].toString();
        }
    }
    EXPECT_EQ(startSigns, QStringList{"user"});
    shot("reconnected");
    pushGrabAndMyOrders();
    EXPECT_FALSE(walker.showsPart(QStringLiteral("没有连接"))) << seen();
    expectNoPhantomRow();
}

TEST_F(WalkTest, DroppedSocketAfterManualLogin) {
    walkWithDroppedSocket(false);
}

TEST_F(WalkTest, DroppedSocketAfterAutoLogin) {
    walkWithDroppedSocket(true);
}

// The service answers the grab list and the courier's orders with values of the wrong kinds:
// nothing crashes, an error or nothing shows, and never a row the service did not send.
TEST_F(WalkTest, WrongKinds) {
    picturesIn(QStringLiteral("wrong-kinds/"));
    launch();
    passGuide();
    logIn();
    startWork();
    const char* const kinds[] = {"elements",           "numbers-as-texts", "null",
                                 "arrays-for-objects", "missing-keys",     "all"};
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        // The grab list pulled to refresh, its answer garbled.
        service->fault(3051, "wrong-kinds", {{"kind", QString::fromUtf8(kind)}, {"count", 1}});
        const qsizetype lists = requests(3051).size();
        walker.settle(1000);
        walker.pull();
        ASSERT_TRUE(sent(3051, int(lists) + 1));
        walker.settle(1500);
        // Dictionaries of nulls or with keys left out are still orders the service sent:
        // each makes a row, as every dictionary of the list does. Only elements that are no
        // dictionaries, or lists in place of orders, must never show.
        const QByteArray k(kind);
        const bool ordersWhole =
            k == "elements" || k == "numbers-as-texts" || k == "arrays-for-objects";
        if (ordersWhole) {
            expectNoPhantomRow();
        }
        shot(QStringLiteral("grab-list-%1").arg(QString::fromUtf8(kind)));

        // The courier's orders, their answer garbled.
        service->fault(3100, "wrong-kinds", {{"kind", QString::fromUtf8(kind)}, {"count", 1}});
        const qsizetype orders = requests(3100).size();
        ASSERT_TRUE(walker.tap(QStringLiteral("我的订单")));
        ASSERT_TRUE(sent(3100, int(orders) + 1));
        walker.settle(1500);
        if (ordersWhole) {
            expectNoPhantomRow();
        }
        shot(QStringLiteral("my-orders-%1").arg(QString::fromUtf8(kind)));
        ASSERT_TRUE(walker.tap(QStringLiteral("待抢订单")));
        walker.settle(1000);
    }
    // Answered plainly again, the list shows the offered orders.
    const qsizetype lists = requests(3051).size();
    walker.pull();
    ASSERT_TRUE(sent(3051, int(lists) + 1));
    ASSERT_TRUE(arrive(QStringLiteral("科苑路88号"))) << seen();
}

}  // namespace
