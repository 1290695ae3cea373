#include "../SessionEndTest.h"

#include "LiveObjects.h"

#include <QNetworkReply>
#include <ostream>
#include <string>

namespace sessionendtest {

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
        openRecordings(customer, length);
        if (!HasFatalFailure()) {
            ASSERT_TRUE(walker.tap(length)) << seen();
        }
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
enum class Late { Photo, Submission, Text, StartWork, HangUp, Avatar };

struct LateRow {
    Late late;
    Way way;
};

std::string lateName(Late late) {
    switch (late) {
        case Late::Photo:
            return "Photo";
        case Late::Submission:
            return "Submission";
        case Late::Text:
            return "Text";
        case Late::StartWork:
            return "StartWork";
        case Late::HangUp:
            return "HangUp";
        case Late::Avatar:
            return "Avatar";
    }
    return "";
}

void PrintTo(Late late, std::ostream* out) {
    *out << lateName(late);
}

void PrintTo(const LateRow& row, std::ostream* out) {
    *out << lateName(row.late)
         << (row.way == Way::Settings ? " after a logout" : " after a kick-out");
}

class LateAnswer : public SessionEndTest {
protected:
    QJsonArray uploadsReceived() {
        QJsonArray uploads;
        for (const QJsonValue& m : service->messages()) {
            if (m["kind"].toString() == QLatin1String("upload")) {
                uploads.append(m);
            }
        }
        return uploads;
    }
    // The operation code devservice keeps the row's answer back for (0: a photo's upload).
    static int heldCode(Late late) {
        switch (late) {
            case Late::Photo:
            case Late::Avatar:
                return 0;
            case Late::Submission:
                return 3001;
            case Late::Text:
                return 3037;
            case Late::StartWork:
                return 3007;
            case Late::HangUp:
                return 3067;
        }
        return 0;
    }
    // A sends what the row names, its answer kept back.
    void send(Late late) {
        switch (late) {
            case Late::Photo:
                sendPhoto();
                break;
            case Late::Submission:
                submit();
                break;
            case Late::Text:
                sendText();
                break;
            case Late::StartWork:
                startWork();
                break;
            case Late::HangUp:
                callAndHangUp();
                break;
            case Late::Avatar:
                changeAvatar();
                break;
        }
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
    // A's new avatar goes up from the personal details, its answer kept back.
    void changeAvatar() {
        openMyPage();
        go(QStringLiteral("欧阳霁岚  顺达快递"), QStringLiteral("头像"));
        service->control("POST", "fault", {{"code", "upload"}, {"mode", "wait"}, {"count", 1}});
        ASSERT_TRUE(walker.tap(QStringLiteral("头像"))) << seen();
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
    // A starts work on home, the service's consent kept back.
    void startWork() {
        service->fault(3007, QStringLiteral("wait"), {{"count", 1}});
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("order_rushorder"))) << seen();
        ASSERT_TRUE(heard([&] { return requests(3007).size() == 1; }));
        walker.settle(500);
    }
    // A calls a customer from the call records and hangs up before the service has answered
    // with the call's id: the service rings A all the same, until it is told to stop that id.
    void callAndHangUp() {
        openCallRecords();
        service->fault(3067, QStringLiteral("wait"), {{"count", 1}});
        go(QStringLiteral("慕容青"), QStringLiteral("正在呼叫..."));
        ASSERT_TRUE(heard([&] { return requests(3067).size() == 1; }));
        ASSERT_TRUE(walker.tapPicture(QStringLiteral("call_hangup"))) << seen();
        ASSERT_TRUE(sent(3068)) << "the hang-up without an id";
        walker.settle(1500);  // the waiting screen fades out
    }
    // Lets the answer devservice kept back go, and waits until the app has had it: for a
    // socket request, devservice's record of it gives the id the app notes as handled; the
    // upload's answer is had once every HTTP reply the app made has finished.
    void releaseHeld(Late late) {
        const int code = heldCode(late);
        qint64 id = -1;
        for (const QJsonValue& m : service->messages()) {
            if (code && m["kind"].toString() == QLatin1String("request") &&
                m["body"]["code"].toInt() == code) {
                id = qint64(m["id"].toDouble());
            }
        }
        ASSERT_TRUE(code || objects_.tracking());
        ASSERT_EQ(releaseAwaited(), 1);
        ASSERT_TRUE(heard([&] { return code ? app.handled(id) : httpRepliesFinished(); }))
            << "A's answer never came";
        // Whatever the answer sends on its way reaches devservice.
        walker.settle(1000);
    }
    // The calls devservice began, as it keeps them.
    QJsonArray calls() { return service->control("GET", "calls").value("calls").toArray(); }
    // Every HTTP reply the app made in this test has finished (the upload's has its own
    // client, apart from the network instance's).
    bool httpRepliesFinished() const {
        for (QObject* reply : objects_.madeHereInheriting("QNetworkReply")) {
            if (!static_cast<QNetworkReply*>(reply)->isFinished()) {
                return false;
            }
        }
        return true;
    }
    krtest::LiveObjects objects_;

    // A number courier A texts and courier B lists for a text of their own.
    const QString kRecipient = QStringLiteral("13912345678");
    const QString kRecipientListed = QStringLiteral("139-1234-5678");
};

class LateAnswers : public LateAnswer, public ::testing::WithParamInterface<LateRow> {};

TEST_P(LateAnswers, StoreNothingOfTheirCourierInTheNextCouriersState) {
    const LateRow& row = GetParam();
    start(row.late == Late::Photo || row.late == Late::Submission ? kUncertifiedA : kA);
    send(row.late);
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
    const qsizetype hangUps = requests(3068).size();

    releaseHeld(row.late);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(defaults::value(QStringLiteral("localUserInfo")), bsRecord);
    EXPECT_EQ(defaults::value(QStringLiteral("Message_SendPhone")), bsNumbers);
    EXPECT_EQ(bsNumbers, row.late == Late::Text ? QJsonValue(QJsonArray{kRecipientListed})
                                                : QJsonValue(QJsonValue::Undefined));
    EXPECT_TRUE(defaults::value(QStringLiteral("Complete_User_Info")).isUndefined());
    const KRSelfInfomation& certification = KRSelfInfomation::shareSelfInfomation();
    EXPECT_TRUE(certification.headIcon.isEmpty()) << certification.headIcon.toStdString();
    // B is not put to work, nor sent A's hang-up.
    EXPECT_TRUE(defaults::value(kStartWorkEnableKey).isUndefined());
    EXPECT_FALSE(walker.shows(QStringLiteral("下班"))) << seen();
    EXPECT_EQ(requests(3068).size(), hangUps);
    EXPECT_EQ(whereNeedlesAre(kNeedles), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    AfterTheNextLogin, LateAnswers,
    ::testing::Values(LateRow{Late::Photo, Way::Settings}, LateRow{Late::Photo, Way::KickOut},
                      LateRow{Late::Submission, Way::KickOut}, LateRow{Late::Text, Way::KickOut},
                      LateRow{Late::StartWork, Way::KickOut}, LateRow{Late::HangUp, Way::KickOut}),
    [](const ::testing::TestParamInfo<LateRow>& info) {
        return lateName(info.param.late) +
               (info.param.way == Way::Settings ? "_Settings" : "_KickOut");
    });

// The same courier's answer across a session change: what it does for the courier is done for
// them when they sign in again. The photo's answer comes over HTTP across a start that signs
// nobody in (the trip to the background closes the socket, and with it any answer on it); the
// call's id on the socket a kick-out leaves open.
class SameCouriersLateAnswers : public LateAnswer, public ::testing::WithParamInterface<Late> {};

TEST_P(SameCouriersLateAnswers, AreDoneForThemWhenTheySignInAgain) {
    const Late late = GetParam();
    const Courier& courier = late == Late::Photo ? kUncertifiedA : kA;
    start(courier);
    send(late);
    if (HasFatalFailure()) {
        return;
    }
    if (late == Late::Photo) {
        leave(Keep::RefusedInForeground);
    } else {
        leave(Way::KickOut);
    }
    logIn(courier);
    const qsizetype hangUps = requests(3068).size();

    releaseHeld(late);
    if (HasFatalFailure()) {
        return;
    }
    if (late == Late::Photo) {
        // Kept for the form: it shows the photo rather than asking for it again.
        const QString address = KRSelfInfomation::shareSelfInfomation().headIcon;
        EXPECT_FALSE(address.isEmpty());
        EXPECT_EQ(defaults::value(QStringLiteral("Complete_User_Info"))["avatar"].toString(),
                  address);
        ASSERT_TRUE(walker.tap(QStringLiteral("当前您还无法接单，请完善个人资料"))) << seen();
        ASSERT_TRUE(arrive(QStringLiteral("请输入身份证号"))) << seen();
        EXPECT_FALSE(walker.shows(QStringLiteral("上传头像"))) << seen();
        return;
    }
    // The call the service rings A on is stopped by its id.
    ASSERT_EQ(requests(3068).size(), hangUps + 1) << "no hang-up went with the call's id";
    const QJsonArray begun = calls();
    ASSERT_EQ(begun.size(), 1);
    EXPECT_EQ(requests(3068).last().value("id").toString(), begun[0]["id"].toString());
    EXPECT_TRUE(begun[0]["stopped"].toBool());
}

INSTANTIATE_TEST_SUITE_P(AfterTheirNextLogin, SameCouriersLateAnswers,
                         ::testing::Values(Late::Photo, Late::HangUp),
                         [](const ::testing::TestParamInfo<Late>& info) {
                             return lateName(info.param);
                         });

// A's answer comes in the gap after a kick-out, before anybody has signed in again: what it
// sends on for A (the hang-up of the call the service rings A on, the change to the avatar
// just uploaded) goes out once A has signed in again, as A, and reaches the service; another
// courier's login takes it away unsent.
struct GapRow {
    Late late;
    const Courier* next;
};

class AnswersInTheGap : public LateAnswer, public ::testing::WithParamInterface<GapRow> {
protected:
    // The operation the answer sends on.
    static int followUp(Late late) { return late == Late::HangUp ? 3068 : 3064; }
    // The key devservice found the last request of the code signed with.
    QString signOfLast(int code) {
        QString sign;
        for (const QJsonValue& m : service->messages()) {
            if (m["kind"].toString() == QLatin1String("request") &&
                m["body"]["code"].toInt() == code) {
                sign = m["sign"].toString();
            }
        }
        return sign;
    }
    // The code of the first request on the request route after the last login, or 0.
    int firstAfterTheLogin() {
        int first = 0;
        for (const QJsonValue& m : service->messages()) {
            if (m["route"].toString() == QLatin1String("c.h.b_login")) {
                first = 0;
            } else if (first == 0 && m["kind"].toString() == QLatin1String("request") &&
                       m["route"].toString() == QLatin1String("c.h.r")) {
                first = m["body"]["code"].toInt();
            }
        }
        return first;
    }
    static QJsonValue storedAvatar() {
        return defaults::value(QStringLiteral("localUserInfo"))[QStringLiteral("avatar")];
    }
    // The address devservice gave A's picture.
    QJsonValue uploadedAvatar() {
        const QJsonArray uploads = uploadsReceived();
        return uploads.isEmpty() ? QJsonValue() : uploads.at(0)[QStringLiteral("stored")][0];
    }
};

TEST_P(AnswersInTheGap, GoOutForTheirCourierAtTheirNextLogin) {
    const GapRow& row = GetParam();
    start(kA);
    send(row.late);
    if (HasFatalFailure()) {
        return;
    }
    leave(Way::KickOut);
    const int code = followUp(row.late);
    const qsizetype before = requests(code).size();
    releaseHeld(row.late);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(requests(code).size(), before) << "sent while nobody is signed in";

    logIn(*row.next);
    if (row.next != &kA) {
        walker.settle(2000);
        EXPECT_EQ(requests(code).size(), before) << "A's went out on B's session";
        if (row.late == Late::Avatar) {
            EXPECT_NE(storedAvatar(), uploadedAvatar()) << "B has A's avatar";
        }
        return;
    }
    ASSERT_TRUE(heard([&] { return requests(code).size() == before + 1; }))
        << "nothing went out at A's login";
    EXPECT_EQ(signOfLast(code), QStringLiteral("user"));
    EXPECT_EQ(firstAfterTheLogin(), code) << "what the login asks went before A's own";
    if (row.late == Late::HangUp) {
        const QJsonArray begun = calls();
        ASSERT_EQ(begun.size(), 1);
        EXPECT_EQ(requests(code).last().value("id").toString(), begun[0]["id"].toString());
        EXPECT_TRUE(begun[0]["stopped"].toBool());
    } else {
        const QJsonValue uploaded = uploadedAvatar();
        ASSERT_TRUE(uploaded.isString());
        EXPECT_EQ(requests(code).last().value("avatar"), uploaded);
        EXPECT_TRUE(heard([&] { return storedAvatar() == uploaded; })) << "A's avatar is another";
    }
}

INSTANTIATE_TEST_SUITE_P(BeforeTheNextLogin, AnswersInTheGap,
                         ::testing::Values(GapRow{Late::HangUp, &kA}, GapRow{Late::HangUp, &kB},
                                           GapRow{Late::Avatar, &kA}, GapRow{Late::Avatar, &kB}),
                         [](const ::testing::TestParamInfo<GapRow>& info) {
                             return lateName(info.param.late) +
                                    (info.param.next == &kA ? "_SameCourier" : "_OtherCourier");
                         });

// What the same courier keeps across a way out, whatever their login replies leave out or
// however old the phone's stores are; another courier's login takes it away.
enum class Kept {
    UnreadMark,                      // the time the unread count starts from
    IdThroughAReplyWithoutIt,        // a login reply without id, then a login with a new number
    RecordFromBeforeTheLastCourier,  // a courier record stored before "lastCourier" existed
    Region,                          // the region saved on the certification's site picker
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
    start(row.kept == Kept::Region ? kUncertifiedA : kA);
    const QJsonObject aRecord = storedRecord();
    switch (row.kept) {
        case Kept::Region:
            // A logs out on their way through the certification; the site picker, come to
            // again, starts from their region.
            intoSitePicker(QStringLiteral("欧阳霁岚"), QStringLiteral("440304198707077712"));
            saveFirstRegion();
            leave(Way::Settings);
            logIn(kUncertifiedA);
            intoSitePicker(QStringLiteral("欧阳霁岚"), QStringLiteral("440304198707077712"));
            EXPECT_TRUE(walker.shows(kFirstRegion)) << seen();
            return;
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
                                           KeptRow{Kept::RecordFromBeforeTheLastCourier, &kA},
                                           KeptRow{Kept::Region, &kUncertifiedA}),
                         [](const ::testing::TestParamInfo<KeptRow>& info) {
                             const char* kept = info.param.kept == Kept::UnreadMark ? "UnreadMark"
                                                : info.param.kept == Kept::IdThroughAReplyWithoutIt
                                                    ? "IdThroughAReplyWithoutIt"
                                                : info.param.kept == Kept::Region
                                                    ? "Region"
                                                    : "RecordFromBeforeTheLastCourier";
                             return std::string(kept) +
                                    (info.param.next == &kB ? "_OtherCourier" : "_SameCourier");
                         });

}  // namespace sessionendtest
