#include "MyCenterTest.h"

#include "Account/Changes/KRChangePhoneOldController.h"
#include "Defaults/Defaults.h"
#include "ImagePicker/ImagePickerController.h"
#include "LiveObjects.h"
#include "MyCenter/Centre/KRPersonalCertifyCell.h"
#include "MyCenter/Centre/KRPersonalDetailController.h"
#include "MyCenter/Centre/KRPersonalIconCell.h"
#include "Notifications/NotificationCenter.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"
#include "UI/Overlays/ActionSheet.h"
#include "UI/Text/Label.h"
#include "UI/Text/TextField.h"

#include <gtest/gtest.h>
#include <QImage>

namespace personaldetailtest {

using krtest::waitUntil;

class PersonalDetailTest : public krtest::MyCenterTest {
protected:
    void SetUp() override {
        MyCenterTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(QColor(200, 40, 40));
        imagepicker::ImagePickerController::setScriptedPhoto(photo);
    }
    void TearDown() override {
        imagepicker::ImagePickerController::resetScript();
        MyCenterTest::TearDown();
    }
    KRPersonalDetailController* openDetails() { return push(new KRPersonalDetailController); }
    ui::TableViewCell* cell(KRPersonalDetailController* screen, int section, int row) {
        return screen->tableView()->cellForRowAtIndexPath(ui::IndexPath{section, row});
    }
    QString badge(KRPersonalDetailController* screen) {
        return qobject_cast<KRPersonalCertifyCell*>(cell(screen, 1, 0))->certifyImgView()->text();
    }
    // The avatar row, then the sheet's album button; the chain's requests answered.
    void pickFromAlbum(KRPersonalDetailController* screen) {
        tapOn(cell(screen, 0, 0));
        settle();
        tapPopupButton("从相册选择");
        settle();
    }
    int uploads() { return int(received("upload").size()); }
    // The codes devservice received from the last avatar change on.
    QList<int> fromLastChange() {
        const QList<int> codes = receivedCodes();
        const qsizetype at = codes.lastIndexOf(3064);
        return at < 0 ? QList<int>{} : codes.mid(at);
    }
    // The screen's coming back from the picker fetches the record too: wait for the one the
    // avatar change brings.
    bool chainEnded() {
        return krtest::waitUntil([this] { return fromLastChange().contains(3033); }, 20000);
    }
};

TEST_F(PersonalDetailTest, RowsAreGatedByTheStoredLockAndApproval) {
    struct Case {
        const char* name;
        int lock;
        int auth;
        QString refusal;  // empty: the rows act
        QString badge;
    };
    const Case cases[] = {
        {"frozen", 1, 3, "您的账户已经被冻结", "被冻结"},
        {"under review", 0, 1, "您的身份信息未审核通过，无法使用", "未认证"},
        {"approved", 0, 3, "", "已认证"},
    };
    logInAs(kApproved);
    KRPersonalDetailController* screen = openDetails();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRLocalUserInfoUtils::updateUserLock(c.lock);
        KRLocalUserInfoUtils::updateUserAuth(c.auth);
        screen->tableView()->reloadData();
        EXPECT_EQ(badge(screen), c.badge);
        const struct {
            int section;
            int row;
            bool opens;  // for the approved courier
        } rows[] = {{0, 0, true}, {1, 0, false}, {2, 0, true}, {2, 1, true}, {2, 2, false}};
        for (const auto& r : rows) {
            SCOPED_TRACE(r.section * 10 + r.row);
            clearMessages();
            tapOn(cell(screen, r.section, r.row));
            settle();
            if (!c.refusal.isEmpty()) {
                EXPECT_EQ(messages(), QStringList{c.refusal});
                EXPECT_EQ(top<KRPersonalDetailController>(), screen);
                EXPECT_EQ(screen->findChild<ui::ActionSheet*>(), nullptr);
                continue;
            }
            EXPECT_TRUE(messages().isEmpty());
            if (r.section == 0) {
                auto* sheet = qobject_cast<ui::ActionSheet*>(shownPopup());
                ASSERT_NE(sheet, nullptr);
                EXPECT_TRUE(r.opens);
                tapPopupButton("取消");
                settle();
                continue;
            }
            auto* check = top<KRChangePhoneOldController>();
            EXPECT_EQ(check != nullptr, r.opens);
            if (check) {
                EXPECT_EQ(check->phoneTextField()->text(), "13800000000");
                stack->popToViewController(screen, false);
                settle();
                answeredSoFar();
            }
        }
    }
}

TEST_F(PersonalDetailTest, OnlyRowsThatOpenAFlowCarryTheDisclosureMark) {
    logInAs(kApproved);
    KRPersonalDetailController* screen = openDetails();
    ASSERT_NE(screen, nullptr);
    const struct {
        int row;
        ui::CellAccessoryType mark;
    } rows[] = {{0, ui::CellAccessoryType::DisclosureIndicator},
                {1, ui::CellAccessoryType::DisclosureIndicator},
                {2, ui::CellAccessoryType::None}};
    // Twice: the second time every row comes from a reused cell.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (const auto& r : rows) {
            SCOPED_TRACE(r.row);
            ui::TableViewCell* shown = cell(screen, 2, r.row);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->accessoryType(), r.mark);
            // The value ends short of the mark instead of running under it.
            const ui::Label* value = shown->detailTextLabel();
            const qreal valueRight = value->convertRect(value->bounds(), shown).right();
            if (r.mark == ui::CellAccessoryType::None) {
                EXPECT_EQ(valueRight, shown->bounds().width() - 15);
            } else {
                EXPECT_LE(valueRight, shown->bounds().width() - 15 - 8 - 10);
            }
        }
        screen->tableView()->reloadData();
    }
}

TEST_F(PersonalDetailTest, NewAvatarGoesUpThenIsSetThenTheRecordIsFetched) {
    logInAs(kApproved);
    KRPersonalDetailController* screen = openDetails();
    ASSERT_NE(screen, nullptr);
    int refreshes = 0;
    QObject observer;
    notes::NotificationCenter::defaultCenter().observe(
        "KRRefreshCourierUserView", &observer, [&](const notes::Notification&) { ++refreshes; });
    pickFromAlbum(screen);
    ASSERT_TRUE(chainEnded());
    answeredSoFar();

    // One picture, named by a new UUID, then the avatar change, then the record.
    const QJsonArray sent = received("upload");
    ASSERT_EQ(sent.size(), 1);
    const QString name = sent[0]["headers"]["filenames"].toString();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\.jpeg$")
                    .match(name)
                    .hasMatch())
        << name.toStdString();
    const QString stored = sent[0]["stored"][0].toString();
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(fromLastChange(), (QList<int>{3064, 3033}));
    EXPECT_EQ(requestBodiesWithCode(3064).last()["avatar"].toString(), stored);
    EXPECT_EQ(refreshes, 1);
    // The record came back from the service with the new avatar, and shows it.
    EXPECT_EQ(KRLocalUserInfoUtils::getUserAvatar(), QJsonValue(stored));
    auto* icon = qobject_cast<KRPersonalIconCell*>(cell(screen, 0, 0));
    EXPECT_EQ(icon->iconString(), QJsonValue(stored));
    notes::NotificationCenter::defaultCenter().remove(&observer);
}

// A new picture's upload answered late: after the courier has left the screen it still
// becomes the avatar, stored and sent on with the avatar change, and nothing shows; after a
// later picture it is not heard, and the later one stays the avatar.
TEST_F(PersonalDetailTest, ALateUploadChangesTheAvatarUnlessALaterPictureHas) {
    struct Case {
        const char* name;
        bool laterPicture;  // else the courier leaves the screen
    };
    const Case cases[] = {{"the screen left", false}, {"a later picture", true}};
    logInAs(kApproved);
    krtest::LiveObjects objects;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KRPersonalDetailController* screen = openDetails();
        ASSERT_NE(screen, nullptr);
        int refreshes = 0;
        QObject observer;
        notes::NotificationCenter::defaultCenter().observe(
            "KRRefreshCourierUserView", &observer,
            [&](const notes::Notification&) { ++refreshes; });
        const int changes = countOf(3064);
        const int before = uploads();
        service->control("POST", "fault", {{"code", "upload"}, {"mode", "wait"}, {"count", 1}});
        pickFromAlbum(screen);
        ASSERT_TRUE(waitUntil([&] { return uploads() == before + 1; }));
        answeredSoFar();
        if (c.laterPicture) {
            pickFromAlbum(screen);
            ASSERT_TRUE(chainEnded());
            answeredSoFar();
        } else {
            tapBarLeft();
            settle();
            ASSERT_NE(top<KRPersonalDetailController>(), screen);
        }

        EXPECT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(httpAnswersTakenIn(objects));
        answeredSoFar();
        const QJsonArray sent = received("upload");
        ASSERT_EQ(sent.size(), before + (c.laterPicture ? 2 : 1));
        const QString heard = sent.last()["stored"][0].toString();
        ASSERT_FALSE(heard.isEmpty());
        EXPECT_EQ(KRLocalUserInfoUtils::getUserAvatar(), QJsonValue(heard));
        EXPECT_EQ(refreshes, 1);
        ASSERT_EQ(countOf(3064), changes + 1);
        EXPECT_EQ(requestBodiesWithCode(3064).last()["avatar"].toString(), heard);
        EXPECT_TRUE(messages().isEmpty());
        notes::NotificationCenter::defaultCenter().remove(&observer);
        stack->popToRootViewController(false);
        settle();
    }
}

TEST_F(PersonalDetailTest, UploadAnswersWithoutAnAddressStillChangeTheAvatar) {
    struct Case {
        const char* name;
        QJsonArray images;  // "*": the stored file's address
        bool newAvatar;
    };
    const Case cases[] = {
        {"a blank, then the address", QJsonArray{"", "*"}, true},
        {"no images", QJsonArray{}, false},
    };
    logInAs(kApproved);
    KRPersonalDetailController* screen = openDetails();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonValue before = KRLocalUserInfoUtils::getUserAvatar();
        service->control("POST", "upload", {{"images", c.images}});
        const int changes = countOf(3064);
        pickFromAlbum(screen);
        ASSERT_TRUE(waitForCode(3064, changes + 1));
        ASSERT_TRUE(chainEnded());
        answeredSoFar();
        const QString stored = received("upload").last()["stored"][0].toString();
        const QJsonObject sent = requestBodiesWithCode(3064).last();
        EXPECT_EQ(sent["avatar"], c.newAvatar ? QJsonValue(stored) : before);
        EXPECT_EQ(KRLocalUserInfoUtils::getUserAvatar(), c.newAvatar ? QJsonValue(stored) : before);
    }
}

TEST_F(PersonalDetailTest, AFailedAvatarChangeEndsTheChainKeepingTheUpload) {
    logInAs(kApproved);
    KRPersonalDetailController* screen = openDetails();
    ASSERT_NE(screen, nullptr);
    clearMessages();
    const int changes = countOf(3064);
    service->fault(3064, "body",
                   {{"body", QJsonObject{{"code", 202}, {"msg", "头像保存失败"}}}, {"count", 1}});
    // The screen's return from the picker asks for the record too; its answer, with the
    // avatar the service still has, may come before or after the upload's: keep it back.
    service->fault(3033, "no-reply", {{"count", 1}});
    pickFromAlbum(screen);
    ASSERT_TRUE(waitForCode(3064, changes + 1));
    answeredSoFar();
    answeredSoFar();
    EXPECT_EQ(fromLastChange(), QList<int>{3064}) << "no record request after the failure";
    EXPECT_EQ(messages(), QStringList{"头像保存失败"});
    // The stored avatar is the upload's all the same.
    EXPECT_EQ(KRLocalUserInfoUtils::getUserAvatar(),
              QJsonValue(received("upload").last()["stored"][0].toString()));
}

TEST_F(PersonalDetailTest, EveryAppearanceFetchesTheRecord) {
    logInAs(kApproved);
    const int records = countOf(3033);
    KRPersonalDetailController* screen = openDetails();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(countOf(3033), records + 1);
    // The picker's cancel sends nothing up, yet the screen's return fetches the record.
    imagepicker::ImagePickerController::setScriptedPhoto(QImage());  // the courier cancels
    pickFromAlbum(screen);
    answeredSoFar();
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(countOf(3033), records + 2);
}

// Home asks for the record each time it shows; one asked before the courier changed the
// avatar and answered after it holds the avatar from before, and must not put it back.
TEST_F(PersonalDetailTest, ARecordAskedBeforeTheAvatarChangeLeavesTheNewAvatar) {
    logInAs(kApproved);
    ASSERT_NE(openMyCenter(), nullptr);
    const int asked = countOf(3033);
    service->fault(3033, "wait", {{"count", 1}});
    stack->popViewController(false);
    settle();
    ASSERT_TRUE(waitForCode(3033, asked + 1)) << "home asks for the record as it shows";
    stack->pushViewController(new KRPersonalDetailController, false);
    settle();
    KRPersonalDetailController* screen = top<KRPersonalDetailController>();
    ASSERT_NE(screen, nullptr);
    pickFromAlbum(screen);
    ASSERT_TRUE(chainEnded());
    const QJsonArray sent = received("upload");
    ASSERT_EQ(sent.size(), 1);
    const QString chosen = sent[0]["stored"][0].toString();
    ASSERT_FALSE(chosen.isEmpty());
    ASSERT_EQ(KRLocalUserInfoUtils::getUserAvatar().toString(), chosen);

    EXPECT_EQ(releaseAwaited(), 1);
    ASSERT_TRUE(replyHandled(3033, asked + 1));
    answeredSoFar();
    EXPECT_EQ(KRLocalUserInfoUtils::getUserAvatar().toString(), chosen)
        << "the record asked for before the change put the old avatar back";
}

// A picture the JPEG encoder refuses (an alpha mask, a kind of image it takes none of) is a
// failed upload: the courier hears it, nothing reaches the service and the avatar stays. The
// next picture goes up as any does.
TEST_F(PersonalDetailTest, APictureThatCannotBeEncodedFailsWithNothingSent) {
    logInAs(kApproved);
    KRPersonalDetailController* screen = openDetails();
    ASSERT_NE(screen, nullptr);
    const QString avatar = KRLocalUserInfoUtils::getUserAvatar().toString();
    const int changes = countOf(3064);
    QImage mask(300, 200, QImage::Format_Alpha8);
    mask.fill(Qt::black);
    imagepicker::ImagePickerController::setScriptedPhoto(mask);
    clearMessages();
    pickFromAlbum(screen);
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty() || uploads() > 0; }));
    answeredSoFar();
    EXPECT_EQ(messages(), QStringList{"数据异常"});
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(countOf(3064), changes);
    EXPECT_EQ(KRLocalUserInfoUtils::getUserAvatar().toString(), avatar);
    clearMessages();

    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(QColor(40, 40, 200));
    imagepicker::ImagePickerController::setScriptedPhoto(photo);
    pickFromAlbum(screen);
    ASSERT_TRUE(chainEnded());
    answeredSoFar();
    const QJsonArray sent = received("upload");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_GT(sent[0]["parts"][0]["size"].toInt(), 0);
    EXPECT_EQ(KRLocalUserInfoUtils::getUserAvatar(), QJsonValue(sent[0]["stored"][0].toString()));
}

}  // namespace personaldetailtest
