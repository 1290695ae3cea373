/*
 * Plays a courier's session on the whole app: helpers tap or type through the walker, wait until
 * the window or devservice's record shows the effect, then settle the screen so the next move
 * starts from rest. SetUp wires the request tracker and a listener for posted notifications before
 * it prepares the app, and TearDown undoes the listener before the app goes. Helpers built on
 * ASSERT return void and end only themselves on failure, while those returning bool leave the
 * verdict to the caller. The login helpers build on each other: signIn wraps logInAs, which counts
 * requests through requests() and sent().
 */
#include "AppWalkTest.h"

#include "FirstLaunch.h"

#include "Base/Lib/Quenda/Quenda.h"
#include "Camera/CodeKind.h"
#include "Camera/Device.h"
#include "Camera/MetadataOutput.h"
#include "CodeFrames.h"
#include "Notifications/NotificationCenter.h"
#include "SocketIO/Client.h"
#include "TestSupport.h"
#include "UI/Controllers/ViewController.h"
#include "UI/Views/Window.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace krtest {

void AppWalkTest::SetUp() {
    DevServiceTest::SetUp();
    if (HasFatalFailure()) {
        return;  // the base set-up has failed: nothing below would hold
    }
    sent_ = std::make_unique<SentRequests>(*service);
    // Registered before app.prepare(), so names posted during the preparation are kept too. The
    // address of postings_ is the key that TearDown removes the listener by.
    notes::NotificationCenter::defaultCenter().observe(
        QString(), &postings_, [this](const notes::Notification& note) { posted << note.name; });
    app.prepare();
    ASSERT_NE(quenda()->findChild<sio::Client*>(), nullptr);
    // A shift of minutes on the manual clock on one connection.
    service->setHeartbeat(3600, 25);
}

void AppWalkTest::TearDown() {
    // The listener's lambda holds this fixture, so it goes first: what the app posts while it is
    // torn down is not added to posted.
    notes::NotificationCenter::defaultCenter().remove(&postings_);
    app.tearDown(*service);
}

void AppWalkTest::idle() {
    app.awaitAnswers(*service);
}

QList<QJsonObject> AppWalkTest::requests(int code) const {
    QList<QJsonObject> bodies;
    for (const QJsonValue& m : service->messages()) {
        if (m["kind"].toString() == QLatin1String("request") && m["body"]["code"].toInt() == code) {
            bodies << m["body"].toObject();
        }
    }
    return bodies;
}

// count is a total since devservice's record began, not a number of new requests: with one already
// recorded, sent(code, 1) is true at once and sent(code, 2) waits for the next.
bool AppWalkTest::sent(int code, int count) {
    const bool arrived = waitUntil([&] { return requests(code).size() >= count; }, 20000);
    walker.settle(100);
    return arrived;
}

bool AppWalkTest::arrive(const QString& text) {
    const bool shown = walker.waitForText(text);
    walker.settle(800);
    return shown;
}

bool AppWalkTest::arriveHeard(const QString& text, int realMs) {
    const bool shown = walker.heard([&] { return walker.shows(text); }, realMs);
    walker.settle(800);
    return shown;
}

void AppWalkTest::go(const QString& text, const QString& shown) {
    ASSERT_TRUE(walker.tap(text)) << seen();
    ASSERT_TRUE(walker.waitForText(shown)) << seen();
    walker.settle(800);
}

void AppWalkTest::scan(const QString& number) {
    const QList<cam::MetadataOutput*> outputs =
        window()->rootViewController()->findChildren<cam::MetadataOutput*>();
    // The counts must be taken before the frame is shown, or a quick read would already be in them
    // and the wait below would never see a rise. before[i] belongs to outputs[i].
    QList<int> before;
    for (cam::MetadataOutput* output : outputs) {
        before << output->framesRead();
    }
    cam::Device::defaultDevice()->showFrame(krtest::codeFrame(cam::CodeKind::Code128, number));
    // The reader of the scanner on show has taken the frame; it has read it once its count
    // moves.
    qsizetype reader = -1;
    for (qsizetype i = 0; i < outputs.size(); ++i) {
        if (outputs[i]->isReading()) {
            ASSERT_EQ(reader, -1) << "two scanners read: " << seen();
            reader = i;
        }
    }
    ASSERT_NE(reader, -1) << "no scanner reads: " << seen();
    // Two waits, because a counted frame only proves the scanner looked at it; the number on the
    // screen proves the app took it in.
    ASSERT_TRUE(walker.heard([&] { return outputs[reader]->framesRead() > before[reader]; }))
        << seen();
    ASSERT_TRUE(walker.heard([&] { return walker.shows(number); })) << seen();
    walker.settle(500);
}

std::string AppWalkTest::seen() const {
    return walker.texts().join(QStringLiteral(" | ")).toStdString();
}

void AppWalkTest::passGuide(const std::function<void()>& onFirstPage) {
    // The qualified name picks the free function; a bare passGuide would find this member, which
    // hides it.
    ASSERT_TRUE(krtest::passGuide(walker, onFirstPage));
}

bool AppWalkTest::logInAs(const QString& phone, const QString& password, const QString& userKey) {
    service->setSigningUserKey(userKey);
    // Counted before submitting, so that an earlier login's request is not taken for this one:
    // with one 3000 on record, the wait is for the second.
    const qsizetype logins = requests(3000).size();
    if (!submitLogin(walker, phone, password) || !sent(3000, int(logins) + 1)) {
        return false;
    }
    // The login screen is known by its forgotten-password text, so the login counts as done once
    // that text is gone.
    return walker.waitFor([&] { return !walker.shows(QStringLiteral("忘记密码?")); });
}

// Here userKey comes before password, in logInAs after it. All three are QString, so swapped
// arguments compile without a word.
void AppWalkTest::signIn(const QString& phone, const QString& userKey, const QString& password) {
    ASSERT_TRUE(logInAs(phone, password, userKey)) << seen();
    walker.settle(2000);
}

void AppWalkTest::startWorkOnHome() {
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder"))) << seen();
    ASSERT_TRUE(arrive(QStringLiteral("下班"))) << seen();
}

void AppWalkTest::logOutOnSettings() {
    ASSERT_TRUE(walker.tapPicture(QStringLiteral("home_personal"))) << seen();
    ASSERT_TRUE(arrive(QStringLiteral("设置"))) << seen();
    // Without a connection the page's requests fail at once: the message takes the courier's
    // touches while it shows.
    ASSERT_TRUE(walker.waitFor([&] { return !walker.showsPart(QStringLiteral("服务器没有连接")); }))
        << seen();
    ASSERT_TRUE(walker.tap(QStringLiteral("设置"))) << seen();
    ASSERT_TRUE(arrive(QStringLiteral("退出当前账号"))) << seen();
    ASSERT_TRUE(walker.tap(QStringLiteral("退出当前账号"))) << seen();
    walker.settle(500);
    ASSERT_TRUE(walker.answerAlert(QStringLiteral("确定"))) << seen();
    ASSERT_TRUE(arrive(QStringLiteral("忘记密码?"))) << seen();
}

int AppWalkTest::workAtTheService(const QString& userId) {
    return service->control("GET", QStringLiteral("work"))
        .value("work")
        .toObject()
        .value(userId)
        .toInt(-1);
}

int AppWalkTest::releaseAwaited() {
    return sent_->releaseAwaited(*service, [this](qint64 id) { return app.handled(id); });
}

QStringList AppWalkTest::soundsPlayed() const {
    return krtest::soundsPlayed(sounds_);
}

}  // namespace krtest
