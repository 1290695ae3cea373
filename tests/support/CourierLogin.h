#pragma once

#include "DevService.h"
#include "InterfaceRecorder.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace krtest {

// Logs a seeded courier (password "123456") in through the app's own login operation on the
// socket; the record the service gave, or nothing when no successful answer came.
std::optional<QJsonObject> logInOnSocket(InterfaceRecorder& recorder,
                                         const QString& phone = QStringLiteral("13800000000"));
// Keeps record as the logged-in courier, as a later start finds it, and has the service check
// what the app signs with that courier's key from now on.
void keepLoggedIn(const QJsonObject& record, DevService& service);

}  // namespace krtest
