/*
 * Checks the picture upload of KRInterface, from the posted form to the report its caller hears.
 * The first test runs against the test service and fetches the stored pictures back. The others
 * point the "apiBase" address at a CannedHttpServer, which gives a set response or none, to cover
 * refusals, transport failures, unusable parameters and the time limit. That address has to be set
 * before the facade is called.
 */
#include "CannedHttpServer.h"
#include "ChainTest.h"
#include "JsonText.h"
#include "Network/KREncryption.h"
#include "Network/KRInterface.h"
#include "Network/KRServiceConstants.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

using krtest::jsonText;

constexpr int kUpload = 0x70;

// Different colours give different bytes, so a test can tell two stored pictures apart.
QByteArray jpeg(Qt::GlobalColor color) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Builds one infoList entry, with the picture as Base64 text. Empty bytes give an entry whose
// picture is missing.
QJsonObject info(const QByteArray& bytes, const QString& name) {
    return {{"image", QString::fromLatin1(bytes.toBase64())}, {"name", name}};
}

// Blocks until the reply has finished, as readAll() before that could return just part of the
// body. A failed wait is recorded with EXPECT because ASSERT cannot be used in a function that
// returns a value.
QByteArray fetch(const QString& address) {
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(address)));
    EXPECT_TRUE(krtest::waitUntil([reply] { return reply->isFinished(); }, 20000))
        << address.toStdString();
    const QByteArray bytes = reply->readAll();
    delete reply;
    return bytes;
}

class UploadTest : public krtest::ChainTest {};

// The second name holds folders and a blank. The client sends it as given, and the cleaning shows
// only in the address under which the picture is stored.
TEST_F(UploadTest, JpegsAreStoredUnderCleanNamesAndServedBack) {
    // Logged in, yet the upload is signed with the default key.
    service->setSigningUserKey("uk-1");
    logIn("uk-1");
    const QByteArray red = jpeg(Qt::red);
    const QByteArray blue = jpeg(Qt::blue);
    KRInterface facade(&recorder);
    facade.interfaceWithType(
        kUpload, {{"infoList", QJsonArray{info(red, "a.jpeg"), info(blue, "../../B evil.jpeg")}}});
    ASSERT_TRUE(recorder.waitFor(1));
    const auto& report = recorder.reports[0];
    EXPECT_FALSE(report.error);
    ASSERT_TRUE(report.result);
    const QJsonArray images = report.result->value("images").toArray();
    ASSERT_EQ(images.size(), 2);

    const QJsonArray uploads = received("upload");
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0]["sign"].toString(), "default");
    EXPECT_EQ(uploads[0]["headers"]["filenames"].toString(), "a.jpeg;../../B evil.jpeg");
    // The signature is the MD5 of the "filenames" header followed by the default key, both in
    // lower case. That is why "B evil" in the header is "b evil" here.
    EXPECT_EQ(uploads[0]["headers"]["sign"].toString(),
              KREncryption::stringWithMD5EncryptionString("a.jpeg;../../b evil.jpeg" +
                                                          KRDefaultSignKey().toLower()));
    EXPECT_EQ(jsonText(uploads[0]["parts"]),
              jsonText(QJsonArray{
                  QJsonObject{{"fileName", "a.jpeg"}, {"type", "image/jpeg"}, {"size", red.size()}},
                  QJsonObject{{"fileName", "../../B evil.jpeg"},
                              {"type", "image/jpeg"},
                              {"size", blue.size()}}}));

    // Stored by cleaned names, under the service's own folder, and served back.
    EXPECT_TRUE(images[0].toString().endsWith("-a.jpeg"));
    // "../../B evil.jpeg" ends up as "B_evil.jpeg": the folders are gone, the blank is an
    // underscore and the capital stays.
    EXPECT_TRUE(images[1].toString().endsWith("-B_evil.jpeg"))
        << images[1].toString().toStdString();
    EXPECT_EQ(fetch(images[0].toString()), red);
    EXPECT_EQ(fetch(images[1].toString()), blue);
}

// The code of a JSON object received with a 2xx status decides between success and refusal, and
// the caller gets the object either way. A refusal with an empty msg gets the standard text but
// keeps its code, here 401. Anything else is the network error 2001 without a result; the 502 case
// shows that the status counts even when the body is a valid object.
TEST_F(UploadTest, RefusalsComeWithTheReplyTransportFailuresWithout) {
    struct Case {
        const char* name;
        QByteArray response;
        KRError error;
        bool withResult;
    } cases[] = {
        {"success passed on unchanged",
         krtest::CannedHttpServer::response(200, R"({"code":200,"msg":"","images":["x.jpeg"]})"),
         {},
         true},
        {"refused without a message",
         krtest::CannedHttpServer::response(200, R"({"code":401,"msg":""})"),
         {"数据异常", 401},
         true},
        {"refused with one",
         krtest::CannedHttpServer::response(200, R"({"code":500,"msg":"太大"})"),
         {"太大", 500},
         true},
        {"status outside 2xx",
         krtest::CannedHttpServer::response(502, "{}"),
         {"网络错误", 2001},
         false},
        {"not JSON", krtest::CannedHttpServer::response(200, "<html>"), {"网络错误", 2001}, false},
        {"JSON but no object",
         krtest::CannedHttpServer::response(200, "[]"),
         {"网络错误", 2001},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case listens on its own port, so the address is set again each
        // time round.
        krtest::CannedHttpServer server(c.response);
        setServerAddress("apiBase", QStringLiteral("http://127.0.0.1:%1/").arg(server.port()));
        recorder.reports.clear();
        KRInterface facade(&recorder);
        facade.interfaceWithType(kUpload,
                                 {{"infoList", QJsonArray{info(jpeg(Qt::red), "a.jpeg")}}});
        ASSERT_TRUE(recorder.waitFor(1));
        EXPECT_EQ(recorder.reports[0].error, c.error);
        EXPECT_EQ(recorder.reports[0].result.has_value(), c.withResult);
    }
}

// One entry without usable bytes stops the whole upload, even after a good picture. A list without
// any dictionary is treated like an empty one. All cases share one server, whose request count at
// the end shows that none of them posted.
TEST_F(UploadTest, WithoutAPictureInEveryImageNothingIsPostedAndTheCallerHearsAnError) {
    krtest::CannedHttpServer server(
        krtest::CannedHttpServer::response(200, R"({"code":200,"msg":"","images":[]})"));
    setServerAddress("apiBase", QStringLiteral("http://127.0.0.1:%1/").arg(server.port()));
    struct Case {
        const char* name;
        QJsonObject param;
    } cases[] = {
        {"no list", {}},
        {"empty list", {{"infoList", QJsonArray()}}},
        {"list that is no list", {{"infoList", "a.jpeg"}}},
        {"list of no dictionaries",
         {{"infoList", QJsonArray{QJsonValue::Null, 5, "a.jpeg", QJsonArray{}, true}}}},
        // A picture that could not be encoded comes without bytes.
        {"image without bytes", {{"infoList", QJsonArray{info({}, "a.jpeg")}}}},
        {"a picture, then an image without bytes",
         {{"infoList", QJsonArray{info(jpeg(Qt::red), "a.jpeg"), info({}, "b.jpeg")}}}},
        {"image that is no text",
         {{"infoList", QJsonArray{QJsonObject{{"image", 5}, {"name", "a.jpeg"}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.reports.clear();
        KRInterface facade(&recorder);
        facade.interfaceWithType(kUpload, c.param);
        // The error arrives after interfaceWithType has returned, so a caller is not called back
        // while still inside its own call.
        EXPECT_TRUE(recorder.reports.isEmpty()) << "never inside the call";
        ASSERT_TRUE(recorder.waitFor(1));
        EXPECT_EQ(recorder.reports[0].error, KRError("数据异常", 2001));
        EXPECT_FALSE(recorder.reports[0].result.has_value());
    }
    // A real upload through the same server afterwards is the first request it sees.
    recorder.reports.clear();
    // Checking for zero requests right after the errors could miss a post still on its way.
    // Waiting for a real upload gives such a post time to arrive, and it would raise the count to
    // 2.
    KRInterface facade(&recorder);
    facade.interfaceWithType(kUpload, {{"infoList", QJsonArray{info(jpeg(Qt::red), "a.jpeg")}}});
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_FALSE(recorder.reports[0].error);
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(UploadTest, AnUploadThatNeverEndsIsCutOffAfterSixtySeconds) {
    // With an empty response the server accepts the request but leaves it unanswered.
    krtest::CannedHttpServer hung{QByteArray()};
    setServerAddress("apiBase", QStringLiteral("http://127.0.0.1:%1/").arg(hung.port()));
    KRInterface facade(&recorder);
    facade.interfaceWithType(kUpload, {{"infoList", QJsonArray{info(jpeg(Qt::red), "a.jpeg")}}});
    // The request must be under way before the clock is moved, so that the time limit is already
    // running.
    ASSERT_TRUE(krtest::waitUntil([&] { return hung.requests() == 1; }));
    // Stops one millisecond short of 60000, where nothing may be reported yet; the next step of 1
    // reaches the limit.
    clock->advance(59999);
    EXPECT_TRUE(recorder.reports.isEmpty());
    clock->advance(1);
    // There is no wait here: the report has to come from within advance() itself.
    ASSERT_EQ(recorder.reports.size(), 1);
    EXPECT_EQ(recorder.reports[0].error, KRError("网络错误", 2001));
}

}  // namespace
