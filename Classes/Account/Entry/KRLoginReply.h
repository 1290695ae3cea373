#pragma once

#include "Network/KRError.h"

#include <QJsonObject>
#include <QString>
#include <functional>

// What the login screen and the registration screen do with the reply of their login (0x01).
// A reply with code 204 asks the client to reconnect before it logs in again; each screen
// counts those replies in a row and resends at once, up to a limit.
class KRLoginReply {
public:
    static constexpr qint64 kMaxReconnects = 30;
    // The reply code that asks for a reconnect.
    static constexpr qint64 kReconnectCode = 204;
    // Shown when the keychain will not take the user key of a login.
    static inline const QString kUserKeyNotStored = QStringLiteral("登录信息保存失败，请重试");

    // Shows the error's text. After a 204, marks the connection for a fresh server lookup and
    // counts it; true when the login should go out again (fewer than kMaxReconnects in a
    // row). The count starts again at 0 when it reaches the limit.
    static bool shouldResend(const KRError& error, qint64& reconnectNum);

    // A logged-in courier: the mark cleared, the count back to 0, what another courier left on
    // the phone cleared, the record stored, the app told (when the record counts as logged
    // in), dismiss() run, then the device filed under the tag "courier" and the courier's id
    // as alias ("0" when the reply lacks one).
    // A reply the record cannot be made from (no "phone" or "userKey") signs nobody in: its
    // "msg", or "数据异常", is shown as a refusal's would be, nothing is stored or told, the
    // screen stays, and false is returned. So with a user key the keychain will not take,
    // with kUserKeyNotStored shown.
    static bool loggedIn(const QJsonObject& result, qint64& reconnectNum,
                         const std::function<void()>& dismiss);
};
