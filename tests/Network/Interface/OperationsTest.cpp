#include "Base/CustomStringUtils.h"
#include "ChainTest.h"
#include "Device/Device.h"
#include "JsonText.h"
#include "Network/KRInterface.h"
#include "Network/KROperationTable.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <map>
#include <memory>

namespace {

using krtest::jsonText;

class OperationsTest : public krtest::ChainTest {};

QByteArray jpegBytes() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// What reaches the service for each transport, written out independently of the table.
const std::map<int, QString> kActionAddress = {{1, "actions/b_send_captcha"},
                                               {2, "actions/b_auth_captcha"},
                                               {3, "actions/b_register_v2"},
                                               {4, "actions/b_forgot"},
                                               {5, "actions/b_new_version"}};
const QString kBindRoutes[] = {"c.h.b_bind_order", "c.h.b_bind_position", "c.h.b_bind_cancel",
                               "c.h.b_bind_pay",   "c.h.b_bind_lock",     "onKick",
                               "onOrderAppointed", "onOrderClosed",       "onRedPacketChanged "};

// The device keys go only when the platform names a value.
bool expectedKey(const QString& key) {
    if (key == "brand")
        return !CustomStringUtils::isBlankString(device::systemName());
    if (key == "release")
        return !CustomStringUtils::isBlankString(device::systemVersion());
    if (key == "model")
        return !CustomStringUtils::isBlankString(device::model());
    return true;
}

bool connectionLifecycle(const KROperation& row) {
    return row.kind == KREntityKind::Start || row.kind == KREntityKind::Login ||
           row.kind == KREntityKind::Logout || row.kind == KREntityKind::Stop;
}

TEST_F(OperationsTest, EveryOperationReachesTheServiceSignedAndAnswered) {
    const QJsonObject param{{"page", 1},         {"phone", "13800000000"}, {"pwd", "secret"},
                            {"captcha", "1234"}, {"capSign", "CS1"},       {"on", 1}};
    const QJsonObject upload{
        {"infoList", QJsonArray{QJsonObject{{"image", QString::fromLatin1(jpegBytes().toBase64())},
                                            {"name", "a.jpeg"}}}}};

    std::map<int, std::unique_ptr<KRInterface>> facades;
    std::map<KRInterface*, const KROperation*> rowOf;
    qsizetype answered = 0;  // calls that report once
    for (const KROperation& row : KROperationTable::rows()) {
        if (connectionLifecycle(row)) {
            continue;  // they open and close the socket itself; tested on their own
        }
        auto facade = std::make_unique<KRInterface>(&recorder);
        rowOf[facade.get()] = &row;
        facade->interfaceWithType(row.type, row.transport == KRTransport::Upload ? upload : param);
        EXPECT_EQ(facade->type(), row.type);
        facades[row.type] = std::move(facade);
        if (row.transport == KRTransport::SocketRequest || row.transport == KRTransport::Http ||
            row.transport == KRTransport::Upload) {
            ++answered;
        }
    }
    ASSERT_TRUE(recorder.waitFor(answered)) << recorder.reports.size() << " of " << answered;
    // The service judges what captcha checks, registrations, resets and account changes
    // carry: made-up values get its refusal (202 with a message), an answer all the same.
    const QList<int> judged = {0x03, 0x04, 0x05, 0x27, 0x31};
    for (const auto& report : recorder.reports) {
        const KROperation* row = rowOf.at(report.from);
        if (judged.contains(row->type) && report.error) {
            EXPECT_EQ(report.error.code(), 202) << row->entityClass;
            EXPECT_FALSE(report.error.domain().isEmpty()) << row->entityClass;
            continue;
        }
        EXPECT_FALSE(report.error)
            << row->entityClass << " " << report.error.domain().toStdString();
        ASSERT_TRUE(report.result) << row->entityClass;
        EXPECT_EQ(report.result->value("code").toInt(), 200) << row->entityClass;
    }

    // Nothing for the bindings.
    const QJsonArray all = received();
    EXPECT_EQ(all.size(), answered + 1) << "plus the position notify";
    for (const KROperation& row : KROperationTable::rows()) {
        SCOPED_TRACE(row.entityClass);
        if (row.transport == KRTransport::Upload) {
            const QJsonArray uploads = received("upload");
            ASSERT_EQ(uploads.size(), 1);
            EXPECT_EQ(uploads[0]["sign"].toString(), "default");
            EXPECT_EQ(uploads[0]["headers"]["filenames"].toString(), "a.jpeg");
            continue;
        }
        if (row.code == 0) {
            continue;  // bindings and local operations send nothing
        }
        const auto message = receivedWithCode(row.code, row.version);
        if (connectionLifecycle(row)) {
            EXPECT_FALSE(message);
            continue;
        }
        ASSERT_TRUE(message);
        const QJsonObject body = (*message)["body"].toObject();
        EXPECT_EQ((*message)["sign"].toString(), "default") << jsonText(body).toStdString();
        EXPECT_EQ(body["ver"].toString(), row.version);
        EXPECT_EQ(body["time"].toString().size(), 9);
        for (const QString& key : row.extraKeys) {
            EXPECT_EQ(body.contains(key), expectedKey(key)) << key.toStdString();
        }
        if (row.transport == KRTransport::Http) {
            EXPECT_EQ((*message)["kind"].toString(), "http");
            EXPECT_EQ((*message)["route"].toString(), kActionAddress.at(row.index));
            EXPECT_FALSE(body.contains("lon") || body.contains("lat"));
        } else {
            EXPECT_EQ((*message)["kind"].toString(),
                      row.transport == KRTransport::SocketNotify ? "notify" : "request");
            EXPECT_EQ((*message)["route"].toString(), "c.h.r");
            EXPECT_TRUE(body.contains("lon") && body.contains("lat"));
            EXPECT_EQ(body["page"].toInt(), 1) << "the caller's keys travel along";
        }
    }

    // Each bound route now delivers its pushes to its own binder, with "code" 200.
    const qsizetype before = recorder.reports.size();
    for (const QString& route : kBindRoutes) {
        ASSERT_EQ(service->pushRoute(route, {{"route", route}, {"code", 500}}), 1);
    }
    ASSERT_TRUE(recorder.waitFor(before + 9));
    EXPECT_EQ(recorder.reports.size(), before + 9);
    for (qsizetype i = before; i < recorder.reports.size(); ++i) {
        const auto& report = recorder.reports[i];
        const KROperation* row = rowOf.at(report.from);
        ASSERT_EQ(row->transport, KRTransport::Bind) << row->entityClass;
        ASSERT_TRUE(report.result);
        EXPECT_EQ(jsonText(*report.result),
                  jsonText(QJsonObject{{"route", kBindRoutes[row->index]}, {"code", 200}}));
    }
}

}  // namespace
