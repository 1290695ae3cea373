#include "MyCenterTest.h"

#include "Account/KRLoginController.h"
#include "Base/BaseNavController.h"
#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Files/Files.h"
#include "Home/KRHomeController.h"
#include "Home/KROrderListController.h"
#include "MyCenter/KRMyCenterController.h"
#include "MyCenter/KRSettingController.h"
#include "Push/Push.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "Store/KRUserDefaults.h"
#include "UI/Button.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace logouttest {

const QStringList kFiles{"SCAN_PELK_NUMBER_PLIST.plist", "NOTIFICATION_MESSAGE_PLIST.plist",
                         "CALL_VOICE_MOULD_PLIST.plist"};
const QStringList kDefaultsGone{"localUserInfo",         "Start_Work_Enable",
                                "Complete_User_Info",    "MyCenter_User_Info",
                                "RED_BUBBLE_RESULT_KEY", "RED_BUBBLE_LAST_TIME_KEY"};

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
            defaults::setValue(key, key == "Start_Work_Enable" ? QJsonValue(1) : QJsonValue("x"));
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
    leaveTraces();
    KRSettingController* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    confirmLogout(settings, "取消");
    EXPECT_EQ(top<KRSettingController>(), settings);
    EXPECT_TRUE(KRLocalUserInfoUtils::userLoggedIn());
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

}  // namespace logouttest
