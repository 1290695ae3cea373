/*
 * Sends the operations listed in kSentOps through KRInterface in one go and compares what the test
 * service received with that table. The single test runs in stages that build on each other: log
 * in on the socket, start the operations, wait for the reports of those that answer, check the
 * reports, then check the messages. Last, it pushes on the bound routes, which works because the
 * bindings were made in the first loop and their facades are still alive. Reports are matched to
 * table rows by the facade that sent them, so the order of answers does not matter.
 */
#include "Base/CustomStringUtils.h"
#include "ChainTest.h"
#include "CourierLogin.h"
#include "Device/Device.h"
#include "JsonText.h"
#include "Network/KRInterface.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <map>
#include <memory>

namespace {

using krtest::jsonText;

class OperationsTest : public krtest::ChainTest {};

// Encodes a small one-colour picture in memory. The buffer writes straight into bytes and has to
// be open for writing before the image is saved to it.
QByteArray jpegBytes() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// How an operation reaches the service.
enum class SentWay { Request, Notify, Http, Upload, Bind };

// What the service receives for each operation, written out from the operation list rather
// than read from the table under test. The four operations that open and close the socket
// itself (0x00, 0x01, 0x34, 0x40) are tested on their own.
struct SentOp {
    // The number handed to interfaceWithType, which the facade must give back from type().
    int type;
    SentWay way;
    int code = 0;  // 0: nothing carrying a code goes out
    // Needed besides the code to find a message: 0x45 and 0x83 both send code 3037 and differ just
    // in version, "1.0.0" against "1.0.1".
    const char* ver = "";
    QStringList keys = {};  // added to the caller's keys, or with fixed the whole body
    // With fixed, the caller's other keys are dropped: 0x02 is given "page" but must not send it,
    // while 0x10 sends "page" and adds "devId".
    bool fixed = false;
    const char* where = "";  // action address (Http) or bound route (Bind)
};

const char* const kV0 = "1.0.0";
const char* const kV1 = "1.0.1";
// 0x15 lists the whole set. For the other rows the test also checks that none of these keys slips
// in unless the row names it.
const QStringList kSentDeviceKeys = {"devId", "brand", "release", "model"};

// clang-format off
const SentOp kSentOps[] = {
    {0x02, SentWay::Http, 30001, kV0, {"phone", "type", "devId"}, true, "actions/b_send_captcha"},
    {0x03, SentWay::Http, 30002, kV0, {"phone", "captcha", "devId"}, true,
     "actions/b_auth_captcha"},
    {0x04, SentWay::Http, 30003, kV0, {"devId"}, false, "actions/b_register_v2"},
    {0x05, SentWay::Http, 30004, kV0, {"phone", "pwd", "captcha", "capSign", "devId"}, true,
     "actions/b_forgot"},
    {0x06, SentWay::Request, 3001, kV0},
    {0x07, SentWay::Request, 3004, kV0},
    {0x08, SentWay::Request, 3005, kV0},
    {0x09, SentWay::Request, 3007, kV0},
    {0x10, SentWay::Request, 3008, kV0, {"devId"}},
    {0x11, SentWay::Request, 3009, kV0},
    {0x12, SentWay::Request, 3100, kV0},
    {0x13, SentWay::Request, 3101, kV0},
    {0x14, SentWay::Request, 3012, kV1},
    {0x15, SentWay::Request, 3013, kV0, kSentDeviceKeys},
    {0x16, SentWay::Request, 3014, kV1},
    {0x17, SentWay::Request, 3015, kV0},
    {0x18, SentWay::Request, 3016, kV0},
    {0x19, SentWay::Request, 3017, kV0},
    {0x20, SentWay::Request, 3018, kV1},
    {0x21, SentWay::Request, 3019, kV0},
    {0x22, SentWay::Request, 3020, kV0},
    {0x23, SentWay::Request, 3021, kV0},
    {0x24, SentWay::Request, 3022, kV0},
    {0x25, SentWay::Request, 3023, kV0},
    {0x26, SentWay::Request, 3024, kV0},
    {0x27, SentWay::Request, 3025, kV1},
    {0x28, SentWay::Request, 3026, kV0},
    {0x29, SentWay::Request, 3029, kV0},
    {0x30, SentWay::Request, 3030, kV0},
    {0x31, SentWay::Request, 3031, kV0},
    {0x32, SentWay::Request, 3032, kV0},
    {0x33, SentWay::Request, 3033, kV1},
    {0x35, SentWay::Bind, 0, "", {}, false, "c.h.b_bind_order"},
    {0x36, SentWay::Notify, 3034, kV0},
    {0x37, SentWay::Request, 3035, kV0},
    {0x38, SentWay::Request, 3049, kV0},
    {0x39, SentWay::Request, 3050, kV0},
    {0x41, SentWay::Request, 3051, kV1},
    {0x42, SentWay::Request, 3052, kV0},
    {0x43, SentWay::Bind, 0, "", {}, false, "c.h.b_bind_position"},
    {0x44, SentWay::Request, 3036, kV0},
    {0x45, SentWay::Request, 3037, kV0},
    {0x46, SentWay::Request, 3038, kV0},
    {0x47, SentWay::Request, 3039, kV0},
    {0x48, SentWay::Request, 3040, kV0},
    {0x49, SentWay::Request, 3041, kV0},
    {0x50, SentWay::Request, 3042, kV0},
    {0x51, SentWay::Request, 3043, kV0},
    {0x52, SentWay::Request, 3044, kV0},
    {0x53, SentWay::Request, 3045, kV0},
    {0x54, SentWay::Request, 3046, kV0},
    {0x55, SentWay::Request, 3047, kV0},
    {0x56, SentWay::Request, 3048, kV0},
    {0x57, SentWay::Request, 3053, kV0},
    {0x58, SentWay::Bind, 0, "", {}, false, "c.h.b_bind_cancel"},
    {0x59, SentWay::Request, 3054, kV0},
    {0x60, SentWay::Bind, 0, "", {}, false, "c.h.b_bind_pay"},
    {0x61, SentWay::Request, 3055, kV0},
    {0x62, SentWay::Request, 3056, kV0},
    {0x63, SentWay::Request, 3057, kV0},
    {0x64, SentWay::Bind, 0, "", {}, false, "c.h.b_bind_lock"},
    {0x65, SentWay::Request, 3058, kV0},
    {0x66, SentWay::Request, 3059, kV0},
    {0x67, SentWay::Request, 3060, kV0},
    {0x68, SentWay::Request, 3061, kV0},
    {0x69, SentWay::Http, 10005, kV0, {}, false, "actions/b_new_version"},
    {0x70, SentWay::Upload},
    {0x71, SentWay::Request, 3062, kV0},
    {0x72, SentWay::Request, 3063, kV0},
    {0x73, SentWay::Bind, 0, "", {}, false, "onKick"},
    {0x74, SentWay::Request, 3065, kV0},
    {0x75, SentWay::Request, 3066, kV0},
    {0x76, SentWay::Request, 3070, kV0},
    {0x77, SentWay::Request, 3064, kV0},
    {0x78, SentWay::Request, 3067, kV0},
    {0x79, SentWay::Request, 3068, kV0},
    {0x80, SentWay::Request, 3069, kV0},
    {0x81, SentWay::Request, 3071, kV0},
    {0x82, SentWay::Request, 3072, kV0},
    {0x83, SentWay::Request, 3037, kV1},
    {0x84, SentWay::Request, 3102, kV0},
    {0x85, SentWay::Request, 3103, kV1},
    {0x86, SentWay::Bind, 0, "", {}, false, "onOrderAppointed"},
    {0x87, SentWay::Bind, 0, "", {}, false, "onOrderClosed"},
    // The route ends with a blank.
    {0x88, SentWay::Bind, 0, "", {}, false, "onRedPacketChanged "},
};
// clang-format on

// The device keys go only when the platform names a value.
bool expectedKey(const QString& key) {
    // These three depend on the machine the test runs on. Where the platform gives a blank value
    // the key must be missing from the body, not sent empty; other keys, such as "devId", are
    // expected wherever a row lists them.
    if (key == "brand")
        return !CustomStringUtils::isBlankString(device::systemName());
    if (key == "release")
        return !CustomStringUtils::isBlankString(device::systemVersion());
    if (key == "model")
        return !CustomStringUtils::isBlankString(device::model());
    return true;
}

TEST_F(OperationsTest, EveryOperationReachesTheServiceSignedAndAnswered) {
    // The courier's own operations are answered to a courier logged in on the socket; the
    // app keeps signing with the default key, as no courier is stored.
    ASSERT_TRUE(krtest::logInOnSocket(recorder).has_value());
    // Drops whatever the login reported, so that the wait for the answers below counts operations
    // alone.
    recorder.reports.clear();
    // One parameter serves all operations but the upload. It holds the keys that the fixed bodies
    // pick from, "page" to show whether the caller's keys travel along, and "on" to make the
    // bindings bind. It has no "type", so the one expected in the body of 0x02 must come from the
    // client.
    const QJsonObject param{{"page", 1},         {"phone", "13800000000"}, {"pwd", "secret"},
                            {"captcha", "1234"}, {"capSign", "CS1"},       {"on", 1}};
    const QJsonObject upload{
        {"infoList", QJsonArray{QJsonObject{{"image", QString::fromLatin1(jpegBytes().toBase64())},
                                            {"name", "a.jpeg"}}}}};

    // Keeps the facades alive to the end of the test: the bindings report through them in the last
    // stage, and sentOf uses their addresses as keys, which stay distinct only while the objects
    // exist.
    std::map<int, std::unique_ptr<KRInterface>> facades;
    std::map<KRInterface*, const SentOp*> sentOf;
    qsizetype answered = 0;  // calls that report once
    for (const SentOp& op : kSentOps) {
        auto facade = std::make_unique<KRInterface>(&recorder);
        sentOf[facade.get()] = &op;
        facade->interfaceWithType(op.type, op.way == SentWay::Upload ? upload : param);
        EXPECT_EQ(facade->type(), op.type);
        facades[op.type] = std::move(facade);
        // A notify gets no answer and a binding reports only once something is pushed, so neither
        // may be counted; waiting for them here would run into the timeout.
        if (op.way == SentWay::Request || op.way == SentWay::Http || op.way == SentWay::Upload) {
            ++answered;
        }
    }
    ASSERT_TRUE(recorder.waitFor(answered)) << recorder.reports.size() << " of " << answered;
    // Operations that may be refused for what they were given. A refusal must then carry code 202
    // and some text. If a listed operation succeeds, it goes through the same checks as the
    // unlisted ones, which have to succeed with code 200.
    const QList<int> judged = {
        0x03, 0x04, 0x05, 0x09, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x20,
        0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x29, 0x30, 0x31, 0x32, 0x33, 0x41, 0x49, 0x54,
        0x56, 0x57, 0x61, 0x62, 0x63, 0x67, 0x68, 0x74, 0x75, 0x77, 0x78, 0x79, 0x83, 0x84, 0x85};
    for (const auto& report : recorder.reports) {
        // A report from a facade that was not made above would make at() throw, so a stray sender
        // cannot go unnoticed.
        const int type = sentOf.at(report.from)->type;
        if (judged.contains(type) && report.error) {
            EXPECT_EQ(report.error.code(), 202) << type;
            EXPECT_FALSE(report.error.domain().isEmpty()) << type;
            continue;
        }
        EXPECT_FALSE(report.error) << type << " " << report.error.domain().toStdString();
        ASSERT_TRUE(report.result) << type;
        EXPECT_EQ(report.result->value("code").toInt(), 200) << type;
    }

    // Nothing for the bindings.
    const QJsonArray all = received();
    EXPECT_EQ(all.size(), answered + 2) << "plus the login and the position notify";
    // Keys the client may add by itself. None of them is in param, so finding one in a body means
    // the client put it there. No row lists "devType", so it must be absent from all the bodies
    // checked below.
    const QStringList added = kSentDeviceKeys + QStringList{"type", "devType"};
    for (const SentOp& op : kSentOps) {
        SCOPED_TRACE(QStringLiteral("type 0x%1").arg(op.type, 2, 16, QChar('0')).toStdString());
        if (op.way == SentWay::Upload) {
            // An upload carries no code to look it up by, so it is found by its kind and checked
            // apart.
            const QJsonArray uploads = received("upload");
            ASSERT_EQ(uploads.size(), 1);
            EXPECT_EQ(uploads[0]["sign"].toString(), "default");
            EXPECT_EQ(uploads[0]["headers"]["filenames"].toString(), "a.jpeg");
            continue;
        }
        if (op.way == SentWay::Bind) {
            continue;
        }
        const auto message = receivedWithCode(op.code, op.ver);
        ASSERT_TRUE(message) << "code " << op.code << " version " << op.ver;
        const QJsonObject body = (*message)["body"].toObject();
        EXPECT_EQ((*message)["sign"].toString(), "default") << jsonText(body).toStdString();
        // toString() gives an empty string for a value that is no text, so the length also proves
        // that "time" is sent as a string.
        EXPECT_EQ(body["time"].toString().size(), 9);
        for (const QString& key : added) {
            EXPECT_EQ(body.contains(key), op.keys.contains(key) && expectedKey(key))
                << key.toStdString();
        }
        // The loop above covers just the keys in added; this one also requires listed keys outside
        // it, such as "phone" and "captcha" for 0x03.
        for (const QString& key : op.keys) {
            EXPECT_EQ(body.contains(key), expectedKey(key)) << key.toStdString();
        }
        EXPECT_EQ(body.contains("page"), !op.fixed) << "the caller's keys travel along";
        if (op.way == SentWay::Http) {
            EXPECT_EQ((*message)["kind"].toString(), "http");
            EXPECT_EQ((*message)["route"].toString(), op.where);
            // The position belongs to the socket messages: both keys are required there and
            // neither may appear over HTTP.
            EXPECT_FALSE(body.contains("lon") || body.contains("lat"));
        } else {
            EXPECT_EQ((*message)["kind"].toString(),
                      op.way == SentWay::Notify ? "notify" : "request");
            EXPECT_EQ((*message)["route"].toString(), "c.h.r");
            EXPECT_TRUE(body.contains("lon") && body.contains("lat"));
        }
    }

    // Each bound route now delivers its pushes to its own binder, with "code" 200.
    const qsizetype before = recorder.reports.size();
    qsizetype bindings = 0;
    for (const SentOp& op : kSentOps) {
        if (op.way == SentWay::Bind) {
            // The body names its own route, which later shows that a binder got its own push and
            // not another's. Its code 500 must reach the binder as 200, since the client
            // overwrites it.
            ASSERT_EQ(service->pushRoute(op.where, {{"route", op.where}, {"code", 500}}), 1);
            ++bindings;
        }
    }
    // Guards the table itself: losing a Bind row would otherwise just shrink the loops and still
    // pass.
    ASSERT_EQ(bindings, 9);
    // Once the client has handed on every push, a push delivered twice has shown up too.
    ASSERT_TRUE(krtest::waitUntil([&] {
        return std::all_of(std::begin(kSentOps), std::end(kSentOps), [&](const SentOp& op) {
            return op.way != SentWay::Bind || pushesHandled(op.where) >= 1;
        });
    }));
    EXPECT_EQ(recorder.reports.size(), before + bindings);
    // The pushes may be reported in any order, as the sender leads to the row whose route is
    // expected.
    for (qsizetype i = before; i < before + bindings; ++i) {
        const auto& report = recorder.reports[i];
        const SentOp* op = sentOf.at(report.from);
        ASSERT_EQ(op->way, SentWay::Bind) << op->type;
        ASSERT_TRUE(report.result);
        EXPECT_EQ(jsonText(*report.result),
                  jsonText(QJsonObject{{"route", op->where}, {"code", 200}}));
    }
}

}  // namespace
