#include "CannedHttpServer.h"
#include "ChainTest.h"
#include "Network/KRInterface.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSendCaptcha = 0x02;  // an HTTP action, 30001
constexpr int kNewVersion = 0x69;   // an HTTP action, 10005
constexpr int kUpload = 0x70;

// devservice keeps whatever bytes come as the picture.
QJsonObject photo() {
    return {{"image", QString::fromLatin1(QByteArray("a photo").toBase64())}, {"name", "a.jpeg"}};
}

// What requestsArrived() promises a count read after it: every request the client has sent
// is in devservice's record, whatever else devservice has left unanswered meanwhile (an upload
// it keeps back, an action the client gave up on). Each request is known by its own body: one
// still on its way is never taken for a record of another.
class ArrivalsTest : public krtest::ChainTest {
protected:
    void pointActionsAt(const QString& base) {
        setServerAddress(QStringLiteral("actionBase"), base + QStringLiteral("actions/"));
    }
    QString devserviceBase() const {
        return QStringLiteral("http://%1:%2/").arg(service->host()).arg(service->port());
    }
};

TEST_F(ArrivalsTest, ARequestOnItsWayIsNotTakenForOneLeftUnanswered) {
    // What devservice has left unanswered when the next request goes: an upload it keeps
    // back (the client still waits for it), or an action the client has given up on.
    const struct {
        const char* name;
        bool upload;
        int released;  // the answers kept back at the end
    } cases[] = {{"an upload kept back", true, 2}, {"an action given up on", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->reset();
        recorder.reports.clear();
        KRInterface unanswered(&recorder);
        if (c.upload) {
            service->control("POST", "fault", {{"code", "upload"}, {"mode", "wait"}, {"count", 1}});
            unanswered.interfaceWithType(kUpload, {{"infoList", QJsonArray{photo()}}});
            ASSERT_TRUE(krtest::waitUntil([&] { return received("upload").size() == 1; }));
        } else {
            service->fault(10005, "no-reply", {{"count", 1}});
            unanswered.interfaceWithType(kNewVersion, {});
            ASSERT_TRUE(krtest::waitUntil([&] { return receivedWithCode(10005).has_value(); }));
            clock->advance(20000);
            ASSERT_TRUE(recorder.waitFor(1)) << "the client gives up on its time-out";
        }

        // A captcha request that never reaches devservice: a peer takes it and says nothing.
        krtest::CannedHttpServer silent{QByteArray()};
        pointActionsAt(QStringLiteral("http://127.0.0.1:%1/").arg(silent.port()));
        KRInterface captcha(&recorder);
        captcha.interfaceWithType(kSendCaptcha, {{"phone", "13800000000"}, {"type", 1}});
        ASSERT_TRUE(krtest::waitUntil([&] { return silent.requests() == 1; }));
        EXPECT_FALSE(requestsInRecord()) << "a request devservice never had is counted in";

        // Given up on in turn, it is awaited no longer.
        clock->advance(20000);
        ASSERT_TRUE(recorder.waitFor(c.upload ? 1 : 2));
        EXPECT_TRUE(requestsInRecord());

        // The next one is in the record once it is said to have arrived.
        pointActionsAt(devserviceBase());
        service->fault(30001, "wait", {{"count", 1}});
        KRInterface next(&recorder);
        next.interfaceWithType(kSendCaptcha, {{"phone", "13800000001"}, {"type", 1}});
        ASSERT_TRUE(requestsArrived());
        const std::optional<QJsonObject> arrived = receivedWithCode(30001);
        ASSERT_TRUE(arrived.has_value());
        EXPECT_EQ(arrived->value("body")["phone"], "13800000001");
        EXPECT_EQ(releaseAwaited(), c.released);
        ASSERT_TRUE(recorder.waitFor(3));
    }
}

}  // namespace
