#include "MyCenterTest.h"

#include "Account/Entry/KRLoginController.h"
#include "Base/AppNotifications.h"
#include "Base/BaseNavController.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "Home/GrabList/KROrderListController.h"
#include "Home/KRHomeController.h"
#include "Home/KRHomeHeadView.h"
#include "Home/KRHomeTableView.h"
#include "MyCenter/Centre/KRMyCenterController.h"
#include "MyCenter/Centre/KRSettingController.h"
#include "Network/KRInterface.h"
#include "Push/Push.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "Store/KRUserDefaults.h"
#include "TestSupport.h"
#include "UI/Controls/Button.h"
#include "UI/Overlays/AlertView.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"
#include "WebImage/WebImage.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace logouttest {

const QStringList kFiles{"SCAN_PELK_NUMBER_PLIST.plist", "NOTIFICATION_MESSAGE_PLIST.plist",
                         "CALL_VOICE_MOULD_PLIST.plist"};
const QStringList kDefaultsGone{"localUserInfo",           "Complete_User_Info",
                                "MyCenter_User_Info",      "MyCenter_User_Info_Date",
                                "HomePageHeadInfoDate",    "RED_BUBBLE_RESULT_KEY",
                                "RED_BUBBLE_LAST_TIME_KEY"};

class LogoutTest : public krtest::MyCenterTest {
protected:
    // What a working courier leaves behind: the three files and the listed defaults.
    void leaveTraces() {
        for (const QString& name : kFiles) {
            QFile file(QDir(files::documentsDirectory()).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<plist/>");
        }
        for (const QString& key : kDefaultsGone.mid(1)) {
            defaults::setValue(key, QJsonValue("x"));
        }
        push::Service::shared().setTagsAndAlias({"courier"}, "13800000000", nullptr, {});
        settle();
    }
    KRSettingController* openSettings() {
        KRMyCenterController* page = openMyCenter();
        return page ? push(new KRSettingController) : nullptr;
    }
    void confirmLogout(KRSettingController* settings, const QString& button) {
        tapOn(settings->logoutButton());
        settle();
        tapPopupButton(button);
    }
    static bool fileLeft(const QString& name) {
        return QFile::exists(QDir(files::documentsDirectory()).filePath(name));
    }
};

TEST_F(LogoutTest, CancelChangesNothing) {
    logInAs(kApproved);
    ASSERT_NE(startWork(), nullptr);
    leaveTraces();
    KRSettingController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    confirmLogout(settings, "取消");
    EXPECT_EQ(top<KRSettingController>(), settings);
    EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
    EXPECT_EQ(defaults::value("Start_Work_Enable").toInt(), 1) << "off work by a cancelled logout";
    for (const QString& key : kDefaultsGone) {
        EXPECT_FALSE(defaults::value(key).isUndefined()) << key.toStdString();
    }
    for (const QString& name : kFiles) {
        EXPECT_TRUE(fileLeft(name)) << name.toStdString();
    }
    EXPECT_EQ(push::Service::shared().alias(), "13800000000");
}

TEST_F(LogoutTest, AtWorkLogoutClearsEverythingEndsOnLoginOverTheRootAndResetsTagsLast) {
    logInAs(kApproved);
    ASSERT_NE(startWork(), nullptr);
    leaveTraces();
    KRSettingController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    const qsizetype logged = quiet.lines().filter("设置成功").size();
    confirmLogout(settings, "确定");
    settle();

    for (const QString& key : kDefaultsGone) {
        EXPECT_TRUE(defaults::value(key).isUndefined()) << key.toStdString();
    }
    for (const QString& name : kFiles) {
        EXPECT_FALSE(fileLeft(name)) << name.toStdString();
    }
    EXPECT_EQ(KRUserDefaults::standardUserDefaults().krHomePageAccountIsLocked(), -1);
    EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn());
    // Off work; what the service is told of it waits for the courier's next login.
    EXPECT_EQ(defaults::value("Start_Work_Enable").toInt(), 2);
    // The stack is back at home under the presented login.
    EXPECT_EQ(stack->viewControllers(), QList<ui::ViewController*>{home});
    auto* login = qobject_cast<BaseNavController*>(stack->presentedViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_NE(qobject_cast<KRLoginController*>(login->topViewController()), nullptr);
    // The tags and alias went last: emptied once, after the rest.
    EXPECT_TRUE(push::Service::shared().tags().isEmpty());
    EXPECT_EQ(push::Service::shared().alias(), "");
    EXPECT_EQ(quiet.lines().filter("设置成功").size(), logged + 1);
}

TEST_F(LogoutTest, FailedPushResetIsLoggedAndNotTried) {
    logInAs(kApproved);
    leaveTraces();
    KRSettingController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    push::Service::shared().scriptTagsAliasResults({6002});
    const qsizetype succeeded = quiet.lines().filter("设置成功").size();
    confirmLogout(settings, "确定");
    settle();
    settle();
    EXPECT_EQ(quiet.lines().filter("设置失败").size(), 1);
    EXPECT_EQ(quiet.lines().filter("设置成功").size(), succeeded) << "no second try";
    EXPECT_EQ(push::Service::shared().alias(), "13800000000") << "the filed alias stays";
    EXPECT_FALSE(KRLocalUserInfoUtils::userLoggedIn()) << "logged out all the same";
}

// How the last courier leaves: through the settings screen, or kicked out by a login on
// another phone.
enum class Leaving { Settings, KickOut };

// Courier 1001's figures as home draws them: income, orders, online time, total, pick-up
// rate and the red-packet amount.
const QStringList kFirstCouriersFigures{"12.50", "接单: 6", "1.5小时", "230", "98%", "剩余 12元"};

class NextCourierTest : public LogoutTest, public ::testing::WithParamInterface<Leaving> {
protected:
    void TearDown() override {
        KRInterface(nullptr).interfaceWithType(0x73, {{"on", 0}});
        LogoutTest::TearDown();
    }
    void leave(Leaving how) {
        if (how == Leaving::Settings) {
            KRSettingController* settings = openSettings();
            ASSERT_NE(settings, nullptr);
            confirmLogout(settings, "确定");
            settle();
            return;
        }
        appDelegate->bindOtherLoginInterface()->interfaceWithType(0x73);
        answeredSoFar();
        ASSERT_EQ(service->pushRoute("onKick", {}), 1);
        ui::AlertView* alert = nullptr;
        ASSERT_TRUE(krtest::waitUntil([&] {
            for (ui::AlertView* shown : appDelegate->findChildren<ui::AlertView*>()) {
                alert = shown->isVisible() ? shown : alert;
            }
            return alert != nullptr;
        }));
        tapOn(alert->buttonAtIndex(0));
        settle();
        settle();  // the login screen slides in
    }
    // Logs in on the login screen the logout left on top; the replies to the home page's
    // requests are kept back by devservice.
    void logInOnShownLogin(const Courier& courier) {
        auto* loginStack = qobject_cast<BaseNavController*>(stack->presentedViewController());
        ASSERT_NE(loginStack, nullptr);
        auto* login = qobject_cast<KRLoginController*>(loginStack->topViewController());
        ASSERT_NE(login, nullptr);
        service->setSigningUserKey(QString::fromLatin1(courier.userKey));
        posted.clear();
        const int pages = countOf(3103);
        login->phoneField()->setText(QString::fromLatin1(courier.phone));
        login->passwordField()->setText(QString::fromLatin1(courier.password));
        tapOn(login->loginButton());
        ASSERT_TRUE(krtest::waitUntil([this] { return posted.contains(kUserLoggedInNotification); },
                                      20000));
        ASSERT_TRUE(waitForCode(3103, pages + 2)) << "the page after the login and the record";
        answeredSoFar();
    }
    // The texts of home's head that carry figures.
    QStringList headTexts() const {
        KRHomeHeadView* head = home->homeTableView()->homeHeadView();
        return {head->headTopBtn()->title(), head->headBottomLabel()->text(),
                head->displayActivityView()->hidden() ? QString()
                                                      : head->redPacketCountLabel()->text()};
    }
    QStringList firstCouriersFiguresShown() const {
        QStringList shown;
        const QString texts = headTexts().join(QStringLiteral(" | "));
        for (const QString& figure : kFirstCouriersFigures) {
            if (texts.contains(figure)) {
                shown << figure;
            }
        }
        return shown;
    }
};

TEST_P(NextCourierTest, SeesNoneOfTheLastCouriersFiguresBeforeOrAfterTheirOwnReply) {
    logInAs(kApproved);
    ASSERT_EQ(firstCouriersFiguresShown(), kFirstCouriersFigures)
        << headTexts().join(" | ").toStdString();
    leave(GetParam());
    EXPECT_TRUE(defaults::value(KRHomeTableView::kHeadInfoKey).isUndefined());

    // Courier 1004 (approved but locked: the head shows the red-packet amount, 0) logs in;
    // their figures are kept back until released.
    service->fault(3103, "wait", {{"count", 2}});
    logInOnShownLogin(kLocked);
    ASSERT_EQ(top<KRHomeController>(), home);
    EXPECT_EQ(firstCouriersFiguresShown(), QStringList()) << headTexts().join(" | ").toStdString();

    EXPECT_EQ(releaseAwaited(), 2);
    answeredSoFar();
    EXPECT_EQ(firstCouriersFiguresShown(), QStringList()) << headTexts().join(" | ").toStdString();
    EXPECT_EQ(headTexts().at(2), "剩余 0元") << "the new courier's own figures are shown";
}

// A courier's own records kept on the phone: the caches of their figures are gone after
// either way of leaving; the numbers of their next text, their recordings (listed, or a file
// whose entry they deleted), the pictures they were shown and their unread mark stay for their
// own next login and go at another courier's; what is not theirs stays throughout.
TEST_P(NextCourierTest, LeavingRemovesTheCouriersCachesAnotherCourierTheirKeepsakes) {
    logInAs(kApproved);
    const QString caches = files::cachesDirectory();
    const QString recording = QDir(caches).filePath("call-1001.wav");
    // A recording whose entry the courier deleted: its file stays in the caches folder.
    const QString unlisted = QDir(caches).filePath("deleted.wav");
    // A picture of the courier's shown once (their avatar), kept for the next showing.
    const QString picture = webimage::cacheFilePath(QUrl("http://127.0.0.1/avatar-1001.jpeg"));
    QDir().mkpath(QFileInfo(picture).path());
    for (const QString& path : {recording, unlisted, picture}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
    }
    const QJsonObject figureCaches{
        {"Remote_Notification", QJsonObject{{"dvFlag", 98}}},
    };
    // The unread mark counts from the newest message the courier listed.
    const QJsonObject unreadMark{
        {"Red_Bubble_Time", "1772414400001"},
        {"Red_Bubble_Info", QJsonObject{{"nNum", 3}}},
    };
    // The position last sent among them: another courier's first goes wherever they stand.
    const QJsonObject keepsakes{
        {"Message_SendPhone", QJsonArray{"139-1111-2222"}},
        {"UserLastLocation", QJsonObject{{"31.2000000", "121.5000000"}}},
        {"UserRecordList", QJsonArray{QJsonObject{{"recordUrl", "r/1.wav"},
                                                  {"recordFilePath", recording},
                                                  {"recordPhone", "13911112222"}}}},
    };
    const QJsonObject notOwn{
        {"HomePageMessageInfo", QJsonArray{QJsonObject{{"title", "播报"}}}},
        {"localMessagesData", QJsonArray{QJsonObject{{"content", "您的快递到了"}}}},
    };
    ASSERT_TRUE(defaults::setValues(figureCaches));
    ASSERT_TRUE(defaults::setValues(unreadMark));
    ASSERT_TRUE(defaults::setValues(keepsakes));
    ASSERT_TRUE(defaults::setValues(notOwn));
    const auto notOwnStays = [&] {
        EXPECT_EQ(defaults::value("localMessagesData"), notOwn.value("localMessagesData"));
        EXPECT_TRUE(defaults::value("HomePageMessageInfo").isArray()) << "the broadcasts stay";
    };

    const auto keptForTheCourier = [&] {
        for (const QString& key : keepsakes.keys()) {
            EXPECT_EQ(defaults::value(key), keepsakes.value(key)) << key.toStdString();
        }
        EXPECT_TRUE(QFile::exists(recording)) << "the listed recording";
        EXPECT_TRUE(QFile::exists(unlisted)) << "the recording no longer listed";
        EXPECT_TRUE(QFile::exists(picture)) << "the picture";
        notOwnStays();
    };

    // What the home screen's next unread-count request asks from.
    const auto unreadSince = [&] {
        const QList<QJsonObject> asked = requestBodiesWithCode(3055);
        return asked.isEmpty() ? QJsonValue() : asked.last().value("nlTime");
    };

    leave(GetParam());
    for (const QString& key : figureCaches.keys()) {
        EXPECT_TRUE(defaults::value(key).isUndefined()) << key.toStdString();
    }
    for (const QString& key : unreadMark.keys()) {
        EXPECT_EQ(defaults::value(key), unreadMark.value(key)) << key.toStdString();
    }
    {
        SCOPED_TRACE("left");
        keptForTheCourier();
    }
    const qsizetype unreadAsked = requestBodiesWithCode(3055).size();
    logInOnShownLogin(kApproved);
    {
        SCOPED_TRACE("back in");
        keptForTheCourier();
        ASSERT_GT(requestBodiesWithCode(3055).size(), unreadAsked);
        EXPECT_EQ(unreadSince(), unreadMark.value("Red_Bubble_Time"));
    }
    leave(GetParam());
    {
        SCOPED_TRACE("left again");
        keptForTheCourier();
    }

    EXPECT_EQ(defaults::value("Red_Bubble_Time"), unreadMark.value("Red_Bubble_Time"));

    // Another courier signs in.
    logInOnShownLogin(kLocked);
    for (const QString& key : keepsakes.keys()) {
        EXPECT_TRUE(defaults::value(key).isUndefined()) << key.toStdString();
    }
    EXPECT_TRUE(defaults::value("Red_Bubble_Time").isUndefined());
    EXPECT_TRUE(unreadSince().isUndefined()) << "the next courier's count starts afresh";
    EXPECT_FALSE(QFile::exists(recording)) << "the listed recording";
    EXPECT_FALSE(QFile::exists(unlisted)) << "the recording no longer listed";
    EXPECT_FALSE(QFile::exists(picture)) << "the picture";
    notOwnStays();
}

INSTANTIATE_TEST_SUITE_P(Leaving, NextCourierTest,
                         ::testing::Values(Leaving::Settings, Leaving::KickOut),
                         [](const ::testing::TestParamInfo<Leaving>& info) {
                             return info.param == Leaving::Settings ? "Settings" : "KickOut";
                         });

}  // namespace logouttest
