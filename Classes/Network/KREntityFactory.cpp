/*
 * Picks the entity class by operation.kind and returns the entity with its delegate set but its
 * call not yet made. KRInterface::call() stores the entity first and then starts it through
 * entityWithParam(), so one that reports at once is already held. KREntity keeps a reference to
 * the operation, not a copy, so the row passed in must outlive the entity.
 */
#include "KREntityFactory.h"

#include "KRBindOtherLoginEntity.h"
#include "KRBindingEntity.h"
#include "KRCaptchaEntity.h"
#include "KRCommonEntity.h"
#include "KRForgotEntity.h"
#include "KRLoginEntity.h"
#include "KRLogoutEntity.h"
#include "KRModifyPhoneEntity.h"
#include "KRRegisterEntity.h"
#include "KRStartEntity.h"
#include "KRStopEntity.h"
#include "KRUploadImageEntity.h"

std::shared_ptr<KREntity> KREntityFactory::entityWithDelegate(const KROperation& operation,
                                                              KREntityDelegate* delegate) {
    switch (operation.kind) {
        case KREntityKind::Common:
        case KREntityKind::NewVersion:  // the common shape: its "code" and "ver" win
            return std::make_shared<KRCommonEntity>(operation, delegate);
        case KREntityKind::ModifyPhone:
            return std::make_shared<KRModifyPhoneEntity>(operation, delegate);
        case KREntityKind::SendCaptcha:
        // Both captcha kinds share one class, so only the operation passed in tells the two apart.
        case KREntityKind::AuthCaptcha:
            return std::make_shared<KRCaptchaEntity>(operation, delegate);
        case KREntityKind::Register:
            return std::make_shared<KRRegisterEntity>(operation, delegate);
        case KREntityKind::Forgot:
            return std::make_shared<KRForgotEntity>(operation, delegate);
        case KREntityKind::UploadImage:
            return std::make_shared<KRUploadImageEntity>(operation, delegate);
        case KREntityKind::Bind:
            return std::make_shared<KRBindingEntity>(operation, delegate);
        case KREntityKind::BindOtherLogin:
            return std::make_shared<KRBindOtherLoginEntity>(operation, delegate);
        case KREntityKind::Start:  // one per process, answering its first caller
            // The operation is not handed on here, unlike in the other cases.
            return KRStartEntity::instanceWithDelegate(delegate);
        case KREntityKind::Login:
            return std::make_shared<KRLoginEntity>(operation, delegate);
        case KREntityKind::Logout:
            return std::make_shared<KRLogoutEntity>(operation, delegate);
        case KREntityKind::Stop:
            return std::make_shared<KRStopEntity>(operation, delegate);
    }
    // Reached only by a kind that has no case above; KRInterface::call() then returns without
    // making a call.
    return nullptr;
}
