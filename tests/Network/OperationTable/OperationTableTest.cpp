/*
 * Guards the static operation table against copying slips by comparing it with independently
 * written expectations. Rows are reached in two ways, by walking rows() and by find() on a type
 * number, and the first test shows that both agree on which types exist. The later tests build on
 * that: they group the rows by transport, compare sample rows in full, look for duplicates over
 * the whole table, and check each row's entity kind and extra keys. Adding or changing an
 * operation therefore usually means updating totals in several tests as well as the row itself.
 */
#include "Network/KROperationTable.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QStringList>
#include <climits>
#include <map>

namespace {

using T = KRTransport;

// The type is read as two hex digits: the high one is the block, the low one the place in it, from
// 0 to 9. Blocks 0x00 to 0x70 hold ten types each and block 0x80 holds nine, so 8 * 10 + 9 gives
// the 89 rows.
TEST(KROperationTable, TenTypesInEachBlockOfSixteenAndNothingBetween) {
    const auto& rows = KROperationTable::rows();
    ASSERT_EQ(rows.size(), 89u);

    std::map<int, int> perBlock;
    // Starting at -1 lets type 0x00 pass as the first row while a negative one fails. The
    // comparison is strict, so a duplicate type fails too.
    int previous = -1;
    for (const KROperation& row : rows) {
        EXPECT_GT(row.type, previous) << "rows ascend by type";
        previous = row.type;
        // The shift drops the low hex digit: 0x35 >> 4 is 3, so that row counts towards block
        // 0x30.
        ++perBlock[row.type >> 4];
    }
    // Indexing the map creates a zero for a block without rows, so an empty block shows up as a
    // count mismatch.
    for (int block = 0; block <= 7; ++block) {
        EXPECT_EQ(perBlock[block], 10) << "block 0x" << std::hex << block << "0";
    }
    EXPECT_EQ(perBlock[8], 9);

    // The sweep runs past both ends of the table and through the gaps inside it. For example, 0x0A
    // is rejected because its low digit is 10, and 0x89 because it lies beyond the last type
    // although its low digit is 9.
    for (int type = -20; type <= 0xA0; ++type) {
        const bool valid = type >= 0 && type <= 0x88 && (type & 0xF) <= 9;
        const KROperation* row = KROperationTable::find(type);
        ASSERT_EQ(row != nullptr, valid) << "type 0x" << std::hex << type;
        if (row) {
            EXPECT_EQ(row->type, type);
        }
    }
    // The extremes of int check that find() rejects a type far outside the table as well as one
    // just beyond its edge.
    EXPECT_EQ(KROperationTable::find(INT_MIN), nullptr);
    EXPECT_EQ(KROperationTable::find(INT_MAX), nullptr);
}

// Splits the 89 rows by transport. The map lists 9 bindings, 5 HTTP actions, 1 notification, 1
// upload and 2 local operations, 18 in all, which leaves 71 socket requests.
TEST(KROperationTable, EachTransportServesItsOwnTypes) {
    // type -> index, for every transport but the plain "c.h.r" request.
    const std::map<T, std::map<int, int>> expected = {
        {T::Bind,
         {{0x35, 0},
          {0x43, 1},
          {0x58, 2},
          {0x60, 3},
          {0x64, 4},
          {0x73, 5},
          {0x86, 6},
          {0x87, 7},
          {0x88, 8}}},
        {T::Http, {{0x02, 1}, {0x03, 2}, {0x04, 3}, {0x05, 4}, {0x69, 5}}},
        {T::SocketNotify, {{0x36, 0}}},
        {T::Upload, {{0x70, 0}}},
        {T::Local, {{0x34, 0}, {0x40, 0}}},
    };
    // Comparing whole maps catches a missing row, an extra one, a wrong index and a row filed
    // under the wrong transport, with no separate check for each.
    std::map<T, std::map<int, int>> actual;
    std::map<int, int> socketRoutes;  // socket type -> number of requests on it
    for (const KROperation& row : KROperationTable::rows()) {
        if (row.transport == T::SocketRequest) {
            ++socketRoutes[row.index];
            // Among socket requests, only the two sign-in types may use an index other than 0. The
            // exact index of each is checked after the loop.
            if (row.index != 0) {
                EXPECT_TRUE(row.type == 0x00 || row.type == 0x01) << row.entityClass;
            }
        } else {
            actual[row.transport][row.type] = row.index;
        }
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(KROperationTable::find(0x00)->index, 2);  // "c.h.b_auto_login"
    EXPECT_EQ(KROperationTable::find(0x01)->index, 1);  // "c.h.b_login"
    // 69 + 1 + 1 accounts for the 71 socket requests, so a new plain request raises the first
    // number here, along with the totals in the other tests.
    EXPECT_EQ(socketRoutes, (std::map<int, int>{{0, 69}, {1, 1}, {2, 1}}));
}

// Compares chosen rows field by field. Names must match letter for letter, including unusual
// spellings and capitals, so a name changed in the table has to be changed here as well. Only 0x02
// and 0x03 among these samples carry a socketCode other than 0.
TEST(KROperationTable, SampleRowsCarryTheirCodesVersionsAndNames) {
    struct Case {
        int type;
        const char* operation;
        const char* entityClass;
        int code;
        const char* version;
        const char* entityProperty;
        const char* requestProperty;
        int socketCode;
    } cases[] = {
        {0x00, "startWithParam", "KRStartEntity", 3006, "1.0.0", "startEntity", "aLoginRequset", 0},
        {0x01, "loginWithParam", "KRLoginEntity", 3000, "1.0.0", "loginEntity", "loginRequest", 0},
        {0x02, "sendCaptchaWithParam", "KRSendCaptchaEntity", 30001, "1.0.0", "sendCaptchaEntity",
         "httpCaptchaRequest", 1002},
        {0x03, "authCaptchaWithParam", "KRAuthCaptchaEntity", 30002, "1.0.0", "authCaptchaEntity",
         "httpCaptchaRequest", 3003},
        {0x04, "registerWithParam", "KRRegisterEntity", 30003, "1.0.0", "registerEntity",
         "registerRequest", 0},
        {0x05, "forgotWithParam", "KRForgotEntity", 30004, "1.0.0", "forgotEntity", "forgotRequest",
         0},
        {0x10, "rushOrderWithParam", "KRRushOrderEntity", 3008, "1.0.0", "rushOrderEntity",
         "rushOrderRequest", 0},
        {0x14, "orderDetailWithParam", "KROrderDetailEntity", 3012, "1.0.1", "orderDetailEntity",
         "orderDetailRequest", 0},
        {0x17, "bankCardSWithParam", "KRBankCardSEntity", 3015, "1.0.0", "bankCardSEntity",
         "BankCardSRequest", 0},
        {0x29, "notificationListWithParam", "KRNotificationListEntity", 3029, "1.0.0",
         "notificationListEntity", "notificationListRequest", 0},
        {0x34, "logoutWithParam", "KRLogoutEntity", 0, "", "logoutEntity", "", 0},
        {0x35, "bindOrderWithParam", "KRBindOrderEntity", 0, "", "bindOrderEntity", "bindOrder", 0},
        {0x36, "commitPositionWithParam", "KRCommitPositionEntity", 3034, "1.0.0",
         "commitPositionEntity", "commitPostion", 0},
        {0x39, "mapUnfinishedListWithParam", "KRMapUnfinishedListEntity", 3050, "1.0.0",
         "mapUnfinishedListEntity", "mapUnfinishedRequest", 0},
        {0x46, "cloudCallMouldWitParam", "KRCloudCallMouldEntity", 3038, "1.0.0",
         "cloudCallMouldEntity", "cloudCallMouldRequest", 0},
        {0x47, "addCloudCallWithParam", "KRAddCloudCallEntity", 3039, "1.0.0", "AddCloudCallEntity",
         "addCloudCallRequest", 0},
        {0x49, "resendMessageWithParam", "KRResendMessageEntity", 3041, "1.0.0",
         "resendMessageEntity", "resendMessageRequsest", 0},
        {0x56, "logisiticsWithParam", "KRLogisiticsEntity", 3048, "1.0.0", "logisiticsEntity",
         "logisiticsRequest", 0},
        {0x63, "uploadScanWithParam", "KRUploadSacnEntity", 3057, "1.0.0", "uploadSacnEntity",
         "uploadScanRequest", 0},
        {0x69, "neVersionWithParam", "KRNewVersionEntity", 10005, "1.0.0", "neVersionEntity",
         "neVersionRequest", 0},
        {0x70, "uploadImageWithParam", "KRUploadImageEntity", 0, "", "uploadImageEntity", "", 0},
        {0x73, "bindOtherLoginWithParam", "KRBindOtherLoginEntity", 0, "", "bindOtherLoginEntity",
         "otherLoginRequest", 0},
        {0x74, "inviteHomeWithParam", "KRInviteHomeEntity", 3065, "1.0.0", "inviteHomeEntity",
         "inviteClientRequest", 0},
        {0x76, "pauseBackgroundWithParam", "PauseBackgroundEntity", 3070, "1.0.0",
         "pauseBackgroundEntity", "pauseBackgroundRequest", 0},
        {0x77, "changeUserAvatarWithParam", "ChangeUserAvatarEntity", 3064, "1.0.0",
         "changeUserAvatarEntity", "changeUserAvatarRequest", 0},
        {0x81, "getVoiceListWithParam", "KRVoiceListEntity", 3071, "1.0.0", "voiceListEntity",
         "voiceListRequest", 0},
        {0x82, "getMainParamWithParam", "KRMainParaEntity", 3072, "1.0.0", "mainParamEntity",
         "mainParamRequest", 0},
        {0x83, "sendNewerMessageWithParam", "KRSendNewerMessageEntity", 3037, "1.0.1",
         "sendNewerMessageEntity", "sendNewerMessageRequest", 0},
        {0x85, "requestHomeMessageWithParam", "KRHomeEntity", 3103, "1.0.1", "homeEntity",
         "homeMessageRequest", 0},
        {0x88, "bindRedPacketCountWithParam", "KRBindRedPacketEntity", 0, "", "bindRedPacketEntity",
         "bindRedPacketRequest", 0},
    };
    for (const Case& c : cases) {
        const KROperation* row = KROperationTable::find(c.type);
        // The assertion has to come before the field checks, which dereference the row.
        ASSERT_NE(row, nullptr) << c.entityClass;
        // These fields are C strings, so EXPECT_STREQ compares their characters, where EXPECT_EQ
        // would compare the pointers.
        EXPECT_STREQ(row->operation, c.operation);
        EXPECT_STREQ(row->entityClass, c.entityClass);
        EXPECT_EQ(row->code, c.code) << c.entityClass;
        EXPECT_STREQ(row->version, c.version) << c.entityClass;
        EXPECT_EQ(row->entityProperty(), QString::fromLatin1(c.entityProperty));
        EXPECT_EQ(row->requestProperty(), QString::fromLatin1(c.requestProperty));
        EXPECT_EQ(row->socketCode, c.socketCode) << c.entityClass;
    }
}

// Properties a copying slip in the table would break.
TEST(KROperationTable, NamesAndCodesAreDistinctAndVersionsGoWithCodes) {
    // Sets drop duplicates, so a size equal to the row count proves that every name is distinct.
    // Request properties are left out because rows may share one, as 0x02 and 0x03 share
    // httpCaptchaRequest.
    QSet<QString> classes, operations, properties;
    std::map<int, QList<int>> typesByCode;
    QList<int> newerVersion;
    for (const KROperation& row : KROperationTable::rows()) {
        const QString cls = QString::fromLatin1(row.entityClass);
        EXPECT_TRUE(cls.endsWith(QLatin1String("Entity"))) << row.entityClass;
        classes << cls;
        operations << QString::fromLatin1(row.operation);
        properties << row.entityProperty();
        // Bindings, upload and the local operations build no body of code and version.
        const bool bodyless =
            row.transport == T::Bind || row.transport == T::Upload || row.transport == T::Local;
        // The check works in both directions: a bodyless row must have code 0, and any other row
        // must have a nonzero code. The version follows the same rule.
        EXPECT_EQ(row.code == 0, bodyless) << row.entityClass;
        EXPECT_EQ(QString::fromLatin1(row.version).isEmpty(), bodyless) << row.entityClass;
        // Without this condition the 12 bodyless rows would all gather under code 0 and fail the
        // uniqueness check below.
        if (!bodyless) {
            typesByCode[row.code] << row.type;
        }
        if (QString::fromLatin1(row.version) == QLatin1String("1.0.1")) {
            newerVersion << row.type;
        }
    }
    EXPECT_EQ(classes.size(), 89);
    EXPECT_EQ(operations.size(), 89);
    EXPECT_EQ(properties.size(), 89);
    for (const auto& [code, types] : typesByCode) {
        // 3037 is sent by both text-message operations, told apart by version.
        EXPECT_EQ(types.size(), code == 3037 ? 2 : 1) << "code " << code;
    }
    EXPECT_EQ(typesByCode[3037], (QList<int>{0x45, 0x83}));
    // The types were collected in table order, so this list must stay ascending as well as
    // complete.
    EXPECT_EQ(newerVersion, (QList<int>{0x14, 0x16, 0x20, 0x27, 0x33, 0x41, 0x83, 0x85}));
}

// Lists the rows that have their own entity kind, extra keys or fixed body, and requires every row
// not listed to follow the default for its transport. A row that gains a special shape must
// therefore be added to the cases.
TEST(KROperationTable, ExtraKeysAndEntityKinds) {
    // Appended after a row's own keys. The lists are compared in order, so 0x00 must give userKey,
    // userId, devId, brand, release, model in exactly that sequence.
    const QStringList device = {"brand", "release", "model"};
    struct Case {
        int type;
        KREntityKind kind;
        QStringList keys;
        bool fixedBody;
    } cases[] = {
        {0x00, KREntityKind::Start, QStringList{"userKey", "userId", "devId"} + device, true},
        {0x01, KREntityKind::Login, QStringList{"phone", "pwd", "devId", "devType"} + device, true},
        {0x02, KREntityKind::SendCaptcha, {"phone", "type", "devId"}, true},
        {0x03, KREntityKind::AuthCaptcha, {"phone", "captcha", "devId"}, true},
        {0x04, KREntityKind::Register, {"devId"}, false},
        {0x05, KREntityKind::Forgot, {"phone", "pwd", "captcha", "capSign", "devId"}, true},
        {0x10, KREntityKind::Common, {"devId"}, false},
        {0x15, KREntityKind::Common, QStringList{"devId"} + device, false},
        {0x28, KREntityKind::ModifyPhone, {}, false},
        {0x34, KREntityKind::Logout, {}, false},
        {0x40, KREntityKind::Stop, {}, false},
        {0x69, KREntityKind::NewVersion, {}, false},
        {0x70, KREntityKind::UploadImage, {}, false},
        {0x73, KREntityKind::BindOtherLogin, {}, false},
    };
    // Holds pointers into the cases array, which must therefore outlive the map.
    std::map<int, const Case*> special;
    for (const Case& c : cases) {
        special[c.type] = &c;
    }
    int common = 0;
    // The loop walks the table and not the cases, so that rows without a case are checked too.
    for (const KROperation& row : KROperationTable::rows()) {
        const auto it = special.find(row.type);
        if (it != special.end()) {
            EXPECT_EQ(row.kind, it->second->kind) << row.entityClass;
            EXPECT_EQ(row.extraKeys, it->second->keys) << row.entityClass;
            EXPECT_EQ(row.fixedBody, it->second->fixedBody) << row.entityClass;
        } else {
            // Every other row: the common shape or a plain binding, adding nothing.
            const KREntityKind kind =
                row.transport == T::Bind ? KREntityKind::Bind : KREntityKind::Common;
            EXPECT_EQ(row.kind, kind) << row.entityClass;
            EXPECT_TRUE(row.extraKeys.isEmpty()) << row.entityClass;
            EXPECT_FALSE(row.fixedBody) << row.entityClass;
        }
        if (row.kind == KREntityKind::Common) {
            ++common;
        }
    }
    // Of the 14 cases, 12 have a kind other than Common, and 8 of the 9 bindings fall to the
    // default Bind, since 0x73 has its own case: 89 - 12 - 8 = 69. The 69 socket requests with
    // index 0 are not the same set: they include 0x28, which is not Common, and lack 0x36, which
    // is.
    EXPECT_EQ(common, 69);
}

}  // namespace
