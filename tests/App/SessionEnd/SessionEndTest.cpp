#include "SessionEndTest.h"

#include "Device/Device.h"
#include "WebImage/WebImage.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace sessionendtest {

// One screen of A's on top when the session ends, showing A's data.
struct Screen {
    const char* name;
    const Courier* courier;
    // A's values the screen has on its window or on disk when the session ends.
    QStringList stands;
    std::function<void(SessionEndTest&)> open;
    QList<Way> ways{Way::KickOut};
    // What the next courier does and finds; by default B's home, wallet, records and scanner.
    std::function<void(SessionEndTest&)> next = {};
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
    // A recording downloaded, then its entry deleted from "已下载录音": its file stays on the
    // phone, unlisted, for A alone.
    {"recording-deleted",
     &kA,
     {"a1005"},
     [](SessionEndTest& t) {
         t.openRecordings(QStringLiteral("18655110002"), QStringLiteral("3秒"));
         ASSERT_TRUE(t.walker.tap(QStringLiteral("3秒")));
         ASSERT_TRUE(t.heard([] {
             return defaults::value(QStringLiteral("UserRecordList")).toArray().size() == 1;
         })) << "the recording was never kept";
         t.back();
         t.go(QStringLiteral("   录音记录"), QStringLiteral("已下载录音"));
         const QRectF row = t.walker.shownRect(t.walker.find(QStringLiteral("3秒")));
         ASSERT_FALSE(row.isEmpty()) << t.seen();
         t.walker.swipe(QPointF(300, row.center().y()), QPointF(120, row.center().y()));
         t.walker.settle(500);
         ASSERT_TRUE(t.walker.tap(QStringLiteral("删除"))) << t.seen();
         t.walker.settle(1000);
         ASSERT_TRUE(defaults::value(QStringLiteral("UserRecordList")).isUndefined());
     }},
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
    // A's region saved on the site picker. B, not certified either, goes the same way in: the
    // picker starts from B's own place, and asks for no site in A's region.
    {"site-picker",
     &kUncertifiedA,
     {"440304198707077712", kFirstRegion},
     [](SessionEndTest& t) {
         t.intoSitePicker(QStringLiteral("欧阳霁岚"), QStringLiteral("440304198707077712"));
         t.saveFirstRegion();
     },
     {Way::Settings, Way::KickOut},
     [](SessionEndTest& t) {
         const QList<QJsonObject> asA = t.requests(3035);
         ASSERT_FALSE(asA.isEmpty());
         const QJsonValue areaOfA = asA.last().value("areaId");
         t.logIn(kUncertifiedB);
         t.intoSitePicker(QStringLiteral("李四"), QStringLiteral("11010519491231002X"));
         EXPECT_EQ(t.whereNeedlesAre(kNeedles + QStringList{kFirstRegion}), QStringList());
         const QList<QJsonObject> asked = t.requests(3035);
         for (qsizetype i = asA.size(); i < asked.size(); ++i) {
             EXPECT_NE(asked[i].value("areaId").toString(), areaOfA.toString())
                 << "B asked for A's region";
         }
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
    // A's slow recording asked for: its download is under way.
    const bool downloading =
        service->control("GET", "recordings").value("asked").toObject().contains("c1005");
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
    if (row.screen->next) {
        row.screen->next(*this);
        return;
    }
    nextCourierFindsNothing();
}

INSTANTIATE_TEST_SUITE_P(SessionEnds, EveryScreen, ::testing::ValuesIn(rows()), rowName);

// What the search finds on a phone that holds names made at random (a UUID, the service's name
// for an upload, the digest the picture cache names a file after, an address's port) whose
// digits happen to hold A's short values, and A's values themselves beside such names.
TEST_F(SessionEndTest, SearchLooksPastNamesMadeAtRandom) {
    const QString base = QStringLiteral("http://%1:%2").arg(service->host()).arg(service->port());
    const QString photo = base + QStringLiteral(
                                     "/uploads/a1005c10-6F3F76CA-03D0-4A30-83EF-"
                                     "309F5B9B7391.jpeg");
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    };
    // A picture of an address as B's photos come back, kept under a digest that holds A's
    // card's last digits.
    const auto cacheUnderDigestOfA = [&] {
        for (int i = 0;; ++i) {
            const QUrl address(base + QStringLiteral("/uploads/%1-6F3F76CA-03D0-4A30-83EF-"
                                                     "309F5B9B8905.jpeg")
                                          .arg(i, 8, 16, QChar(u'0')));
            const QString path = webimage::cacheFilePath(address);
            if (QFileInfo(path).fileName().contains(QStringLiteral("7391"))) {
                put(path, QByteArray("picture"));
                return;
            }
        }
    };
    const QString utf16 = QStringLiteral("/Documents/utf16.txt");
    const QString plist = QStringLiteral("/Library/Preferences/UserDefaults.plist");
    struct Case {
        const char* what;
        std::function<void()> put;
        QStringList found;
    };
    const Case cases[] = {
        {"the phone's own identifier",
         [&] { put(device::vendorIdentifierPath(), "0D3F7391-03D0-4A30-83EF-309F5B9B8905"); },
         {}},
        {"B's photo's address on the form",
         [&] {
             defaults::setValue(QStringLiteral("Complete_User_Info"),
                                QJsonObject{{"avatar", photo}});
         },
         {}},
        {"B's photo in the picture cache", cacheUnderDigestOfA, {}},
        {"an address on a port of those digits",
         [&] {
             defaults::setValue(QStringLiteral("ad"),
                                QStringLiteral("http://127.0.0.1:37391/res/1.png"));
         },
         {}},
        {"a UUID in UTF-16",
         [&] {
             const QString text = QStringLiteral("6F3F7391-03D0-4A30-83EF-309F5B9B8905");
             put(files::dataRoot() + utf16, encodings(text)[1]);
         },
         {}},
        {"A's card's last digits beside B's photo",
         [&] {
             defaults::setValue(
                 QStringLiteral("Complete_User_Info"),
                 QJsonObject{{"avatar", photo}, {"card", QStringLiteral("尾号7391")}});
         },
         {QStringLiteral("7391 in ") + plist}},
        {"A's card's last digits right after a UUID in UTF-16",
         [&] {
             const QString text = QStringLiteral("6F3F76CA-03D0-4A30-83EF-309F5B9B89057391");
             put(files::dataRoot() + utf16, encodings(text)[2]);
         },
         {QStringLiteral("7391 in ") + utf16}},
        {"A's recording named after its file",
         [&] {
             put(files::dataRoot() + QStringLiteral("/Documents/Recordings/a1005.wav"), "RIFF");
         },
         {QStringLiteral("a1005 in /Documents/Recordings/a1005.wav")}},
    };
    for (const Case& c : cases) {
        files::setDataRoot(krtest::tempDir());
        c.put();
        EXPECT_EQ(whereNeedlesAre(kNeedles), c.found) << c.what;
    }
}

}  // namespace sessionendtest
