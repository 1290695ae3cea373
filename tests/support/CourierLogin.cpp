/*
 * Signs a courier in with a real login request, then puts the answer where later requests look for
 * it.
 */
#include "CourierLogin.h"

#include "Network/KRRequest.h"
#include "Store/KRLocalUserInfoUtils.h"

namespace krtest {

std::optional<QJsonObject> logInOnSocket(InterfaceRecorder& recorder, const QString& phone) {
    // Counting from here keeps earlier reports on the same recorder from ending the wait.
    const qsizetype before = recorder.reports.size();
    KRInterface login(&recorder);
    login.interfaceWithType(0x01, {{"phone", phone}, {"pwd", "123456"}});
    if (!recorder.waitFor(before + 1)) {
        return std::nullopt;
    }
    return recorder.reports.last().result;
}

void keepLoggedIn(const QJsonObject& record, DevService& service) {
    KRLocalUserInfoUtils::setLocalUserInfo(record);
    KRLocalUserInfoUtils::updateUserAutoLogin(true);
    KRRequest::signedInOnSocket();
    // Read back from the store, so the record must be saved first.
    service.setSigningUserKey(KRLocalUserInfoUtils::getLocalUserKey());
}

}  // namespace krtest
