/*
 * Tests the lock before the approval, so a locked courier sees only the lock message, whatever
 * their auth; both come from the stored record.
 */
#include "KRAccountGate.h"

#include "Base/Utils/KRValue.h"
#include "Base/Views/MessageHUD.h"
#include "Store/KRLocalUserInfoUtils.h"

bool KRAccountGate::passes() {
    if (KRLocalUserInfoUtils::userLocked()) {
        MessageHUD::showError(QStringLiteral("您的账户已经被冻结"));
        return false;
    }
    if (KRValue::integerValue(KRLocalUserInfoUtils::getUserAuth()) != 3) {
        MessageHUD::showError(QStringLiteral("您的身份信息未审核通过，无法使用"));
        return false;
    }
    return true;
}
