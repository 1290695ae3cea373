/*
 * Holds one row per operation and answers two questions about it: which row a type number stands
 * for, and under which property names its request and entity are known. The first lookup builds
 * the rows, then an index from type to row position; later lookups only read both. Property names
 * come from the row when it gives them and are otherwise derived from the entity class name.
 * Nothing changes after the build, so the rows can be shared by pointer.
 */
#include "KROperationTable.h"

#include <array>

namespace {

constexpr const char* V0 = "1.0.0";
// The code alone does not name an operation: 0x45 and 0x83 both use 3037 and differ in version,
// 1.0.0 against 1.0.1.
constexpr const char* V1 = "1.0.1";
// A row's index has meaning only together with its transport: index 1 is the login on the socket,
// the captcha call over HTTP and the position push among the bindings.
constexpr auto Req = KRTransport::SocketRequest;
constexpr auto Notify = KRTransport::SocketNotify;
constexpr auto Bind = KRTransport::Bind;
constexpr auto Http = KRTransport::Http;
using K = KREntityKind;

// The device keys an entity adds when the platform gives a value that is not blank.
const QStringList kDeviceKeys = {"brand", "release", "model"};

// Types are written in hex but count in tens: after 0x09 comes 0x10, so 0x0A to 0x0F stay empty,
// and so on up to 0x88. Fields are positional, and those left out at the end of a row take
// KROperation's defaults, so a row that needs a late field must spell out the ones before it. For
// a property name, nullptr means "derive it" while "" is a name given as empty. The rows copy
// kDeviceKeys, so the first call must come after this file's static objects are set up.
std::vector<KROperation> buildRows() {
    // clang-format off
    return {
        // type, operation, entity, code, version, transport, index, kind, extra keys, fixed body,
        // socket code, request property, entity property
        {0x00, "startWithParam", "KRStartEntity", 3006, V0, Req, 2, K::Start,
         QStringList{"userKey", "userId", "devId"} + kDeviceKeys, true, 0, "aLoginRequset"},
        {0x01, "loginWithParam", "KRLoginEntity", 3000, V0, Req, 1, K::Login,
         QStringList{"phone", "pwd", "devId", "devType"} + kDeviceKeys, true},
        {0x02, "sendCaptchaWithParam", "KRSendCaptchaEntity", 30001, V0, Http, 1, K::SendCaptcha,
         {"phone", "type", "devId"}, true, 1002, "httpCaptchaRequest"},
        {0x03, "authCaptchaWithParam", "KRAuthCaptchaEntity", 30002, V0, Http, 2, K::AuthCaptcha,
         {"phone", "captcha", "devId"}, true, 3003, "httpCaptchaRequest"},
        {0x04, "registerWithParam", "KRRegisterEntity", 30003, V0, Http, 3, K::Register, {"devId"}},
        {0x05, "forgotWithParam", "KRForgotEntity", 30004, V0, Http, 4, K::Forgot,
         {"phone", "pwd", "captcha", "capSign", "devId"}, true},
        {0x06, "commitInfoWithParam", "KRCommitInfoEntity", 3001, V0},
        {0x07, "companyListWithParam", "KRCompanyListEntity", 3004, V0},
        {0x08, "courierStaticWithParam", "KRCourierStaticEntity", 3005, V0},
        {0x09, "startWorkWithParam", "KRStartWorkEntity", 3007, V0},

        {0x10, "rushOrderWithParam", "KRRushOrderEntity", 3008, V0, Req, 0, K::Common, {"devId"}},
        {0x11, "rushStopWithParam", "KRRushStopEntity", 3009, V0},
        {0x12, "unfinishedListWithParam", "KRUnfinishedListEntity", 3100, V0},
        {0x13, "finishedListWithParam", "KRFinishedListEntity", 3101, V0},
        {0x14, "orderDetailWithParam", "KROrderDetailEntity", 3012, V1},
        {0x15, "confirmOrderWithParam", "KRConfirmOrderEntity", 3013, V0, Req, 0, K::Common,
         QStringList{"devId"} + kDeviceKeys},
        {0x16, "myWalletWithParam", "KRMyWalletEntity", 3014, V1},
        {0x17, "bankCardSWithParam", "KRBankCardSEntity", 3015, V0, Req, 0, K::Common, {}, false, 0,
         "BankCardSRequest"},
        {0x18, "deleteCardWithParam", "KRDeleteCardEntity", 3016, V0},
        {0x19, "bankListWithParam", "KRBankListEntity", 3017, V0},

        {0x20, "addCardWithParam", "KRAddCardEntity", 3018, V1},
        {0x21, "cashOutWithParam", "KRCashOutEntity", 3019, V0},
        {0x22, "cashHistoryWithParam", "KRCashHistoryEntity", 3020, V0},
        {0x23, "accountFlowWithParam", "KRAccountFlowEntity", 3021, V0},
        {0x24, "modifyRangeWithParam", "KRModifyRangeEntity", 3022, V0},
        {0x25, "modifyCompanyWithParam", "KRModifyCompanyEntity", 3023, V0},
        {0x26, "modifySiteWithParam", "KRModifySiteEntity", 3024, V0},
        {0x27, "certifyPhoneWithParam", "KRCertifyPhoneEntity", 3025, V1},
        {0x28, "modifyPhoneWithParam", "KRModifyPhoneEntity", 3026, V0, Req, 0, K::ModifyPhone},
        {0x29, "notificationListWithParam", "KRNotificationListEntity", 3029, V0},

        {0x30, "deleteNotificationWithParam", "KRDeleteNotificationEntity", 3030, V0},
        {0x31, "modifyPasswordWithParam", "KRModifyPasswordEntity", 3031, V0},
        {0x32, "feedBackWithParam", "KRFeedBackEntity", 3032, V0},
        {0x33, "courierInfoWithParam", "KRCourierInfoEntity", 3033, V1},
        {0x34, "logoutWithParam", "KRLogoutEntity", 0, "", KRTransport::Local, 0, K::Logout, {},
         false, 0, ""},
        {0x35, "bindOrderWithParam", "KRBindOrderEntity", 0, "", Bind, 0, K::Bind, {}, false, 0,
         "bindOrder"},
        {0x36, "commitPositionWithParam", "KRCommitPositionEntity", 3034, V0, Notify, 0, K::Common,
         {}, false, 0, "commitPostion"},
        {0x37, "siteListWithParam", "KRSiteListEntity", 3035, V0},
        {0x38, "confirmBindWithParam", "KRConfirmBindEntity", 3049, V0},
        {0x39, "mapUnfinishedListWithParam", "KRMapUnfinishedListEntity", 3050, V0, Req, 0,
         K::Common, {}, false, 0, "mapUnfinishedRequest"},

        {0x40, "stopWithParam", "KRStopEntity", 0, "", KRTransport::Local, 0, K::Stop, {}, false, 0,
         ""},
        {0x41, "waitRobWithParam", "KRWaitRobEntity", 3051, V1},
        {0x42, "ifCommitPositionWithParam", "KRIfCommitPositionEntity", 3052, V0},
        {0x43, "bindPositionWithParam", "KRBindPositionEntity", 0, "", Bind, 1, K::Bind},
        {0x44, "messageMouldWithParam", "KRMessageMouldEntity", 3036, V0},
        {0x45, "sendMessageWithParam", "KRSendMessageEntity", 3037, V0},
        {0x46, "cloudCallMouldWitParam", "KRCloudCallMouldEntity", 3038, V0},
        {0x47, "addCloudCallWithParam", "KRAddCloudCallEntity", 3039, V0, Req, 0, K::Common, {},
         false, 0, nullptr, "AddCloudCallEntity"},
        {0x48, "messageListWithParam", "KRMessageListEntity", 3040, V0},
        {0x49, "resendMessageWithParam", "KRResendMessageEntity", 3041, V0, Req, 0, K::Common, {},
         false, 0, "resendMessageRequsest"},

        {0x50, "cloudCallListWithParam", "KRCloudCallListEntity", 3042, V0},
        {0x51, "payeeUrlWithParam", "KRPayeeUrlEntity", 3043, V0},
        {0x52, "nearBoxWithParam", "KRNearBoxEntity", 3044, V0},
        {0x53, "clientListWithParam", "KRClientListEntity", 3045, V0},
        {0x54, "addClientWithParam", "KRAddClientEntity", 3046, V0},
        {0x55, "deleteClientWithParam", "KRDeleteClientEntity", 3047, V0},
        {0x56, "logisiticsWithParam", "KRLogisiticsEntity", 3048, V0},
        {0x57, "needPayWithParam", "KRNeedPayEntity", 3053, V0},
        {0x58, "bindCancelWithParam", "KRBindCancelEntity", 0, "", Bind, 2, K::Bind},
        {0x59, "activityListWithParam", "KRActivityListEntity", 3054, V0},

        {0x60, "bindPayWithParam", "KRBindPayEntity", 0, "", Bind, 3, K::Bind},
        {0x61, "redBubWithParam", "KRRedBubEntity", 3055, V0},
        {0x62, "scanListWithParam", "KRScanListEntity", 3056, V0},
        {0x63, "uploadScanWithParam", "KRUploadSacnEntity", 3057, V0, Req, 0, K::Common, {}, false,
         0, "uploadScanRequest"},
        {0x64, "bindLockWithParam", "KRBindLockEntity", 0, "", Bind, 4, K::Bind},
        {0x65, "scanAuthWithParam", "KRScanAuthEntity", 3058, V0},
        {0x66, "sendNoRecvNumWithParam", "KRSendNoRecvNumEntity", 3059, V0},
        {0x67, "sendNoRecvListWithParam", "KRSendNoRecvListEntity", 3060, V0},
        {0x68, "modifyClientWithParam", "KRModifyClientEntity", 3061, V0},
        {0x69, "neVersionWithParam", "KRNewVersionEntity", 10005, V0, Http, 5, K::NewVersion, {},
         false, 0, "neVersionRequest", "neVersionEntity"},

        {0x70, "uploadImageWithParam", "KRUploadImageEntity", 0, "", KRTransport::Upload, 0,
         K::UploadImage, {}, false, 0, ""},
        {0x71, "totalCompanyWithParam", "KRTotalCompanyEntity", 3062, V0},
        {0x72, "mayCompanyWithParam", "KRMayCompanyEntity", 3063, V0},
        {0x73, "bindOtherLoginWithParam", "KRBindOtherLoginEntity", 0, "", Bind, 5,
         K::BindOtherLogin, {}, false, 0, "otherLoginRequest"},
        {0x74, "inviteHomeWithParam", "KRInviteHomeEntity", 3065, V0, Req, 0, K::Common, {}, false,
         0, "inviteClientRequest"},
        {0x75, "inviteListWithParam", "KRInviteListEntity", 3066, V0},
        {0x76, "pauseBackgroundWithParam", "PauseBackgroundEntity", 3070, V0},
        {0x77, "changeUserAvatarWithParam", "ChangeUserAvatarEntity", 3064, V0},
        {0x78, "beginCallWithParam", "KRBeginCallEntity", 3067, V0},
        {0x79, "stopCallWithParam", "KRStopCallEntity", 3068, V0},

        {0x80, "getCallRecordWithParam", "KRGetCallRecordEntity", 3069, V0},
        {0x81, "getVoiceListWithParam", "KRVoiceListEntity", 3071, V0},
        {0x82, "getMainParamWithParam", "KRMainParaEntity", 3072, V0, Req, 0, K::Common, {}, false,
         0, "mainParamRequest", "mainParamEntity"},
        {0x83, "sendNewerMessageWithParam", "KRSendNewerMessageEntity", 3037, V1},
        {0x84, "requestMyCenterWithParam", "KRMyCenterEntity", 3102, V0},
        {0x85, "requestHomeMessageWithParam", "KRHomeEntity", 3103, V1, Req, 0, K::Common, {},
         false, 0, "homeMessageRequest"},
        {0x86, "bindOrderAppointedWithParam", "KRBindOrderAppointedEntity", 0, "", Bind, 6, K::Bind},
        {0x87, "bindOrderCloseWithParam", "KRBindOrderCloseEntity", 0, "", Bind, 7, K::Bind},
        {0x88, "bindRedPacketCountWithParam", "KRBindRedPacketEntity", 0, "", Bind, 8, K::Bind},
    };
    // clang-format on
}

// Must equal the highest type in the rows: it sizes the index and bounds find(). A row added above
// it would be written past the end of the array.
constexpr int kLastType = 0x88;

// Row position by type; -1 between the rows.
const std::array<int, kLastType + 1>& positions() {
    // Filled once, on first use. It has 137 places for 89 rows, since the gaps in the hex
    // numbering take up places too.
    static const std::array<int, kLastType + 1> table = [] {
        std::array<int, kLastType + 1> out;
        // Has to come before the loop: position 0 is a real row, so a gap needs a value no row can
        // have.
        out.fill(-1);
        const auto& rows = KROperationTable::rows();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            // Type 0x14 is place 20 in the index and holds row position 14. Should two rows share
            // a type, the later one wins.
            out[rows[i].type] = i;
        }
        return out;
    }();
    return table;
}

// Lowers one letter only, so "BankCardSEntity" becomes "bankCardSEntity".
QString lowerFirst(QString name) {
    if (!name.isEmpty()) {
        name[0] = name[0].toLower();
    }
    return name;
}

// "KRMyWalletEntity" -> "MyWalletEntity"; two classes carry no prefix.
QString withoutPrefix(const char* entityClass) {
    QString name = QString::fromLatin1(entityClass);
    if (name.startsWith(QLatin1String("KR"))) {
        name.remove(0, 2);
    }
    return name;
}

}  // namespace

// A given name is returned as it stands, even an empty one, as for logout and stop. Otherwise
// "KRMyWalletEntity" gives "MyWallet" and then "myWalletRequest".
QString KROperation::requestProperty() const {
    if (requestPropertyName) {
        return QString::fromLatin1(requestPropertyName);
    }
    QString own = withoutPrefix(entityClass);
    // Cuts six characters without looking at them, so an entity class whose row gives no request
    // name has to end in "Entity".
    own.chop(static_cast<int>(qstrlen("Entity")));
    return lowerFirst(own) + QLatin1String("Request");
}

// Independent of the request name: 0x47 gives "AddCloudCallEntity" here, with its capital, yet
// derives "addCloudCallRequest". Without a given name, "KRLoginEntity" becomes "loginEntity".
QString KROperation::entityProperty() const {
    if (entityPropertyName) {
        return QString::fromLatin1(entityPropertyName);
    }
    return lowerFirst(withoutPrefix(entityClass));
}

// Built on first use and constant from then on. The pointers find() hands out point into this
// vector, so it must not grow or be reordered later.
const std::vector<KROperation>& KROperationTable::rows() {
    static const std::vector<KROperation> table = buildRows();
    return table;
}

// Returns null for a type that has no row, so callers must test the result. The row belongs to the
// table and is not to be deleted.
const KROperation* KROperationTable::find(int type) {
    // Checked before the index is read, because a negative or too large type would reach outside
    // the array.
    if (type < 0 || type > kLastType) {
        return nullptr;
    }
    // A type in range can still be a gap: 0x0A gives -1 here and so null, while 0x10 gives
    // position 10, the rush order row.
    const int at = positions()[type];
    return at < 0 ? nullptr : &rows()[at];
}
