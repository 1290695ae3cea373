/*
 * Lists call recordings over a logged-in socket and then downloads them over HTTP from the
 * addresses in the list. The downloads keep the status, the suggested file name and both the
 * announced and the received length, so a test can tell a whole file from one cut short. Beginning
 * a call adds to the list, so the total is taken before the call and compared after it.
 */
#include "QtPrinters.h"
#include "SocketTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace devservicerecordings {

// What a GET of a recording's address brings: the status, the suggested-name header and the
// bytes (fewer than announced when the body was cut off).
struct Fetched {
    int status = 0;
    QByteArray disposition;
    // Stays at -1 when the answer announces no length, which no received body can equal.
    qint64 announced = -1;
    QByteArray body;
};

// Recordings of calls as devservice lists (3071) and serves them.
class DevserviceRecordingsTest : public devservicesocket::SocketTest {
protected:
    void SetUp() override {
        SocketTest::SetUp();
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logIn();
    }
    // The extra fields are laid over the standard body. An empty object leaves the phone out,
    // which lists the recordings of all numbers. Since a 200 is expected here, a test that wants a
    // refusal sends its own request.
    QJsonArray recordings(const QJsonObject& extra) {
        QJsonObject body{{"code", 3071}, {"ver", "1.0.0"}};
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            body[it.key()] = it.value();
        }
        const QJsonObject reply = request("c.h.r", body);
        EXPECT_EQ(reply.value("code").toInt(), 200) << reply.value("msg").toString().toStdString();
        return reply.value("data").toArray();
    }
    Fetched fetch(const QString& address) {
        QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(address)));
        Fetched out;
        // The lambda refers to the local reply and result. That holds because the reply is deleted
        // before the function returns.
        QObject::connect(reply, &QNetworkReply::readyRead, [&] { out.body += reply->readAll(); });
        EXPECT_TRUE(krtest::waitUntil([&] { return reply->isFinished(); }));
        // Picks up the bytes that arrived after the last readyRead was handled.
        out.body += reply->readAll();
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.disposition = reply->rawHeader("Content-Disposition");
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        out.announced = length.isValid() ? length.toLongLong() : -1;
        delete reply;
        return out;
    }
};

TEST_F(DevserviceRecordingsTest, EachNumberHasItsRecordingsAndABegunCallAddsOne) {
    const QJsonArray plain = recordings({{"phone", "13800001111"}});
    ASSERT_EQ(plain.size(), 2);
    EXPECT_TRUE(plain[0]["recUrl"].toString().endsWith("/recordings/a/call-a.wav"));
    EXPECT_EQ(plain[0]["recTime"], QJsonValue("3"));
    EXPECT_TRUE(recordings({{"phone", "13900009999"}}).isEmpty());
    const qsizetype all = recordings({}).size();
    EXPECT_EQ(all, 9);

    const QJsonObject begun = request(
        "c.h.r",
        {{"code", 3067}, {"ver", "1.0.0"}, {"calledPhone", "13900009999"}, {"calledName", ""}});
    ASSERT_EQ(begun.value("code").toInt(), 200);
    const QJsonArray called = recordings({{"phone", "13900009999"}});
    ASSERT_EQ(called.size(), 1);
    const Fetched file = fetch(called[0]["recUrl"].toString());
    EXPECT_EQ(file.status, 200);
    EXPECT_TRUE(file.body.startsWith("RIFF"));
    EXPECT_EQ(recordings({}).size(), all + 1);

    // The phone goes out as a number instead of a text, which must be refused. It is written as a
    // double because the value does not fit in a 32-bit int.
    const QJsonObject refused =
        request("c.h.r", {{"code", 3071}, {"ver", "1.0.0"}, {"phone", 13900009999.0}});
    EXPECT_EQ(refused.value("code").toInt(), 202);
}

TEST_F(DevserviceRecordingsTest, FilesSuggestHostileNamesOrFailAsSeeded) {
    // Keyed by the last two parts of the address, as in "up/up.wav", so the table below need not
    // know the host or the port.
    QHash<QString, QString> byEnd;
    for (const QString& phone : {"13800002222", "13800003333"}) {
        for (const QJsonValue& item : recordings({{"phone", phone}})) {
            const QString url = item["recUrl"].toString();
            byEnd.insert(url.section('/', -2), url);
        }
    }
    struct Case {
        const char* end;
        int status;
        QByteArray disposition;
        // Compared only for status 200: true when the received length equals the announced one.
        // The cut file answers 200 like the others, and its shorter body is what gives it away.
        bool whole;
    } const cases[] = {
        {"up/up.wav", 200, "attachment; filename=\"../x.wav\"", true},
        {"abs/abs.wav", 200, "attachment; filename=\"/tmp/x.wav\"", true},
        {"empty/empty.wav", 200, "attachment; filename=\"\"", true},
        {"nowav/stream", 200, "attachment; filename=\"call-nowav.wav\"", true},
        {"gone/gone.wav", 404, "", false},
        {"cut/cut.wav", 200, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        // A missing key would give an empty address and a confusing failure in the download, so
        // the test stops here.
        ASSERT_TRUE(byEnd.contains(c.end));
        const Fetched file = fetch(byEnd.value(c.end));
        EXPECT_EQ(file.status, c.status);
        EXPECT_EQ(file.disposition, c.disposition);
        if (c.status == 200) {
            EXPECT_EQ(file.body.size() == file.announced, c.whole);
        }
    }
    // The cut recording was asked for once, so the broken transfer was not quietly followed by a
    // second request.
    EXPECT_EQ(service->control("GET", "recordings").value("asked").toObject().value("cut"), 1);
}

}  // namespace devservicerecordings
