#include "ChainTest.h"

#include "Base/Utils/KRCenterCoordinate.h"
#include "Files/Files.h"
#include "Network/KRInterface.h"
#include "Network/KRNetInstance.h"
#include "Settings/Settings.h"
#include "Store/KRLocalUserInfoUtils.h"
#include "TestSupport.h"

#include <QDir>

namespace krtest {

void ChainTest::SetUp() {
    DevServiceTest::SetUp();
    files::setDataRoot(tempDir());
    KRCenterCoordinate::setCenterCoordinateWithCoor({31.230416, 121.473701});
    ASSERT_TRUE(connectSocket());
}

void ChainTest::TearDown() {
    disconnectSocket();
    files::setDataRoot(QString());
    if (!settingsFile_.isEmpty()) {
        qputenv("KR_SETTINGS", service->settingsFile().toUtf8());
        settings::reload();
    }
}

void ChainTest::setServerAddress(const QString& name, const QString& address) {
    QJsonObject all = settings::all();
    QJsonObject server = all.value(QStringLiteral("server")).toObject();
    server[name] = address;
    all[QStringLiteral("server")] = server;
    settingsFile_ = QDir(tempDir()).filePath(QStringLiteral("settings.json"));
    ASSERT_TRUE(useSettings(settingsFile_, all));
}

bool ChainTest::connectSocket() {
    Quenda* quenda = KRNetInstance::netInstance()->quenda();
    if (!quenda->connected()) {
        quenda->connectToHost(service->host(), service->port());
    }
    return waitUntil([quenda] { return quenda->connected(); }, 10000);
}

void ChainTest::disconnectSocket() {
    KRNetInstance::netInstance()->quenda()->disconnect();
}

void ChainTest::logIn(const QString& userKey) {
    KRLocalUserInfoUtils::setLocalUserInfo(
        QJsonObject{{"userId", 1001}, {"phone", "13800000000"}, {"userKey", userKey}});
    KRLocalUserInfoUtils::updateUserAutoLogin(true);
}

QJsonArray ChainTest::received(const QString& kind) {
    QJsonArray found;
    for (const QJsonValue& message : service->messages()) {
        if (kind.isEmpty() || message[QStringLiteral("kind")].toString() == kind) {
            found.append(message);
        }
    }
    return found;
}

std::optional<QJsonObject> ChainTest::receivedWithCode(int code, const QString& ver) {
    std::optional<QJsonObject> found;
    for (const QJsonValue& message : received()) {
        const QJsonObject body = message[QStringLiteral("body")].toObject();
        if (body.value(QStringLiteral("code")).toInt() == code &&
            (ver.isNull() || body.value(QStringLiteral("ver")).toString() == ver)) {
            if (found) {
                ADD_FAILURE() << "code " << code << " received more than once";
            }
            found = message.toObject();
        }
    }
    return found;
}

bool ChainTest::allAnswered() {
    const qsizetype before = recorder.reports.size();
    KRInterface marker(&recorder);
    marker.interfaceWithType(0x08);
    return recorder.waitFor(before + 1);
}

QList<QJsonObject> ChainTest::requestBodiesWithCode(int code) {
    QList<QJsonObject> bodies;
    for (const QJsonValue& message : received(QStringLiteral("request"))) {
        const QJsonObject body = message[QStringLiteral("body")].toObject();
        if (body.value(QStringLiteral("code")).toInt() == code) {
            bodies << body;
        }
    }
    return bodies;
}

}  // namespace krtest
