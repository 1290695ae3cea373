/*
 * Logs couriers in over sockets of their own and compares what the service sends them. One test
 * looks for exact figures behind the operations the screens use. The other joins a courier's
 * replies into one text and searches it for the values of courier 1005, first in that courier's
 * own replies and then in those of five others. The first search has to succeed for the second to
 * mean anything: a value that is not sent at all would be missing everywhere.
 */
#include "Console/Console.h"
#include "DevServiceTest.h"
#include "JsonText.h"
#include "Network/KREncryption.h"
#include "QtPrinters.h"
#include "SocketTest.h"

#include <gtest/gtest.h>
#include <QJsonArray>

namespace devservicecourierdata {

// A courier's socket to devservice, asking what the screens showing the courier's own data ask.
class Courier : public devservicesocket::Client {
public:
    using Client::Client;
    // The service is sent the MD5 text of the password, not the password itself. ASSERT_EQ leaves
    // only this helper, so after a refused login the failure is recorded but the calling test runs
    // on.
    void logInWith(const QString& phone, const QString& password) {
        const QJsonObject reply = request(
            "c.h.b_login", {{"code", 3000},
                            {"ver", "1.0.0"},
                            {"phone", phone},
                            {"pwd", KREncryption::stringWithMD5EncryptionString(password)}});
        ASSERT_EQ(reply.value("code").toInt(), 200) << phone.toStdString();
    }
    // The body is a copy, and code and ver are written over entries of the same name. Operations
    // 3014 and 3051 are asked at version 1.0.1, the others at 1.0.0.
    QJsonObject op(int code, QJsonObject body = {}) {
        body.insert("code", code);
        body.insert("ver", code == 3014 || code == 3051 ? "1.0.1" : "1.0.0");
        return request("c.h.r", body);
    }
    // Every reply of the courier's record, home, centre, wallet, grab list, orders, calls and
    // recordings, and of the details of courier 1005's orders, as one text.
    QString everythingShown() {
        QString text;
        // The line break keeps the end of one reply and the start of the next from forming a value
        // that neither holds.
        const auto add = [&](int code, const QJsonObject& body = {}) {
            text += krtest::jsonText(op(code, body)) + '\n';
        };
        for (const int code : {3033, 3102, 3014, 3015, 3051, 3100, 3071}) {
            add(code);
        }
        // Pages 1 to 3 are asked whatever the earlier ones held, so a value on a fourth page would
        // go unseen.
        for (const int code : {3103, 3020, 3021, 3101, 3069}) {
            for (int page = 1; page <= 3; ++page) {
                add(code, {{"page", page}});
            }
        }
        // These ids are sent by whichever courier is logged in, so the text also shows what
        // another courier gets by naming them. Both ids are among the values searched for, so a
        // refusal must not even repeat them.
        for (const char* orderId : {"OD20261215501", "OD20261215502"}) {
            add(3012, {{"orderId", orderId}});
        }
        return text;
    }
};

// An item without the key, or with something other than text under it, adds an empty string, so a
// gap shows up in the comparison instead of shortening the list.
QStringList column(const QJsonArray& list, const char* key) {
    QStringList values;
    for (const QJsonValue& item : list) {
        values << item[key].toString();
    }
    return values;
}

// Couriers with data of their own get it on every screen, and their values reach no other
// courier: a session's leftovers shown to the next courier can then be told apart from what
// the next courier is sent.
class CourierDataTest : public krtest::DevServiceTest {
protected:
    console::Capture quiet;
};

TEST_F(CourierDataTest, EachCourierGetsItsOwnFiguresMoneyOrdersAndCalls) {
    // The same amount is expected in two forms: as text from the centre and as a number from the
    // wallet, "326.5" and 326.5 for the first courier.
    struct Case {
        const char* phone;
        const char* todayIncome;  // home
        const char* balance;      // centre
        double deposit;           // wallet
        const char* cardNum;
        double newestCashOut;
        QStringList offered;
        const char* newestCalled;
        const char* newestCalledName;
        const char* firstRecording;  // the end of its address
    };
    const Case cases[] = {
        {"13800000000", "12.5", "326.5", 326.5, "6222020200112340123", 100,
         QStringList{"OD20260302101", "OD20260302102", "OD20260302103"}, "13711112222", "王五",
         "/recordings/a/call-a.wav"},
        {"13512340789", "8765.43", "2468.13", 2468.13, "6225880164527391", 864.2,
         QStringList{"OD20261215501", "OD20261215502"}, "18655110002", "慕容青",
         "/recordings/a1005/call-a1005.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone);
        Courier courier(service);
        courier.logInWith(c.phone, "123456");
        // toString gives an empty text for a JSON number, so the figure has to arrive as text to
        // match.
        EXPECT_EQ(courier.op(3103, {{"page", 1}}).value("data")["todayincome"].toString(),
                  c.todayIncome);
        EXPECT_EQ(courier.op(3102).value("data")["balance"].toString(), c.balance);
        EXPECT_EQ(courier.op(3014)["deposit"].toDouble(), c.deposit);
        const QJsonArray cards = courier.op(3015)["cardList"].toArray();
        // Comparing the whole column also fixes the number of cards at one.
        EXPECT_EQ(column(cards, "cardNum"), QStringList{c.cardNum});
        const QJsonArray history = courier.op(3020, {{"page", 1}})["getList"].toArray();
        ASSERT_FALSE(history.isEmpty());
        EXPECT_EQ(history[0]["money"].toDouble(), c.newestCashOut);
        EXPECT_EQ(history[0]["cardNum"].toString(), c.cardNum);
        // The offer is compared whole and in order, so an order of the other courier's slipping in
        // would fail here too.
        EXPECT_EQ(column(courier.op(3051)["orList"].toArray(), "orderId"), c.offered);
        const QJsonArray calls = courier.op(3069, {{"page", 1}})["data"].toArray();
        ASSERT_FALSE(calls.isEmpty());
        EXPECT_EQ(calls[0]["called"].toString(), c.newestCalled);
        EXPECT_EQ(calls[0]["calledName"].toString(), c.newestCalledName);
        // The caller has to be the number just logged in with, which ties the call to this
        // courier.
        EXPECT_EQ(calls[0]["caller"].toString(), c.phone);
        const QJsonArray recordings = courier.op(3071)["data"].toArray();
        ASSERT_FALSE(recordings.isEmpty());
        EXPECT_TRUE(recordings[0]["recUrl"].toString().endsWith(c.firstRecording))
            << recordings[0]["recUrl"].toString().toStdString();
    }
}

TEST_F(CourierDataTest, TheValuesOfCourier1005ReachNoOtherCourier) {
    // A value belongs here if courier 1005 is sent it and no other courier is, not even as part of
    // something longer. The quotes around 9521 serve that: they match a whole text value, not the
    // same digits inside a longer number.
    const QStringList own = {
        "13512340789",      "欧阳霁岚",    "44030419870707771X",
        "8765.43",          "93.7%",       "321.09",
        "2468.13",          "\"9521\"",    "1357.91",
        "6225880164527391", "555.17",      "OD20261215501",
        "OD20261215502",    "翠柳巷77号",  "栖霞街18号",
        "枫桥苑5栋",        "云栖阁2单元", "15955110001",
        "15955110002",      "司徒茗",      "端木澈",
        "慕容青",           "上官彦",      "18655110002",
        "18655110004",      "a1005",
    };
    // The last phone is the number right after courier 1005's, 13512340790 after 13512340789, so a
    // near match must not count as the same courier.
    const struct {
        const char* phone;
        const char* password;
    } others[] = {
        {"13800000000", "123456"}, {"13900000000", "654321"}, {"13700000000", "123456"},
        {"13600000000", "123456"}, {"13512340790", "123456"},
    };
    {
        // The block ends this courier's life before the others log in, so its socket is gone by
        // then.
        Courier courier(service);
        courier.logInWith("13512340789", "123456");
        const QString shown = courier.everythingShown();
        for (const QString& value : own) {
            EXPECT_TRUE(shown.contains(value)) << value.toStdString();
        }
    }
    for (const auto& other : others) {
        SCOPED_TRACE(other.phone);
        Courier courier(service);
        courier.logInWith(other.phone, other.password);
        const QString shown = courier.everythingShown();
        for (const QString& value : own) {
            // The search goes on after a failure, so one run names each leaked value together with
            // the courier it reached.
            EXPECT_FALSE(shown.contains(value)) << value.toStdString();
        }
    }
}

}  // namespace devservicecourierdata
