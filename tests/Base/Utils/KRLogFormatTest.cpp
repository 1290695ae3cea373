/*
 * Checks the text that is written to logs for JSON values and for signing strings. The first test
 * fixes the layout, the second checks that values under secret names are replaced by six asterisks
 * at any depth shown, and the third does the same for flat key=value text. Both kinds of masking
 * go by the name of the field and not by what its value looks like.
 */
#include "Base/Utils/KRLogFormat.h"

#include <gtest/gtest.h>

TEST(KRLogFormat, ReadableFormOfDictionariesAndArrays) {
    struct Case {
        const char* name;
        QJsonValue value;
        QString text;
    } cases[] = {
        {"empty dictionary", QJsonObject{}, "{\n}"},
        {"empty array", QJsonArray{}, "[\n]"},
        {"texts unquoted and unescaped", QJsonObject{{"msg", "登录成功 \"ok\""}},
         "{\n\tmsg = 登录成功 \"ok\"\n}"},
        {"numbers, booleans and null",
         QJsonObject{{"code", 200},
                     {"lat", 30.5},
                     {"on", true},
                     {"time", 1462156800000.0},
                     {"x", QJsonValue()}},
         "{\n\tcode = 200,\n\tlat = 30.5,\n\ton = 1,\n\ttime = 1462156800000,\n\tx = <null>\n}"},
        {"nesting keeps one level of indentation",
         QJsonObject{{"list", QJsonArray{QJsonObject{{"id", 1}}, "b"}}},
         "{\n\tlist = [\n\t{\n\tid = 1\n},\n\tb\n]\n}"},
    };
    for (const Case& c : cases) {
        // Booleans print as 1, large whole numbers print without an exponent, and a nested value
        // is not indented further than its parent.
        EXPECT_EQ(KRLogFormat::descriptionWithLocale(c.value), c.text) << c.name;
    }
}

TEST(KRLogFormat, SecretValuesNeverShow) {
    // Names match whatever their case, as PWD shows. Secret values may be text, numbers or arrays,
    // and may sit inside nested objects or array rows.
    const QJsonObject body{
        {"phone", "13812345678"},
        {"pwd", "e14fcd72fc01736928c70c08a0328de5"},
        {"password", "pa55word"},
        {"oPwd", "abcdef"},
        {"userKey", "uk-778899"},
        {"captcha", "4321"},
        {"capSign", "cs-5566"},
        {"cardNum", "6222020200112233"},
        {"authCode", "482913"},
        {"oCaptcha", "390127"},
        {"oCapSign", "ocs-7788"},
        {"cardId", "11010519491231002X"},
        {"PWD", "upper-case-key"},
        {"nested", QJsonObject{{"cardNum", QJsonArray{"6222", "0202"}}}},
        {"rows", QJsonArray{QJsonObject{{"captcha", 9876}}}},
    };
    const QString text = KRLogFormat::descriptionWithLocale(body);
    for (const char* secret : {"e14fcd72fc01736928c70c08a0328de5", "pa55word", "abcdef",
                               "uk-778899", "4321", "cs-5566", "6222", "0202", "482913", "390127",
                               "ocs-7788", "11010519491231002X", "upper-case-key", "9876"}) {
        // Searches the whole text, so a secret that leaks in any position fails the test,
        // including single elements of the masked array.
        EXPECT_FALSE(text.contains(QString::fromUtf8(secret))) << secret;
    }
    // An ordinary field stays readable, which shows that masking is not applied to everything.
    // Entries come in key order, and the comma is there because other keys follow.
    EXPECT_TRUE(text.contains(QStringLiteral("\tphone = 13812345678,")));
    EXPECT_TRUE(text.contains(QStringLiteral("\tpwd = ******,")));
    // The array is replaced as a whole by one mask. No comma follows because cardNum is the only
    // entry of its object.
    EXPECT_TRUE(text.contains(QStringLiteral("\tcardNum = ******\n")));
}

TEST(KRLogFormat, SigningTextMasksKeyAndSecretValues) {
    struct Case {
        const char* name;
        QString text;
        QString masked;
    } cases[] = {
        {"plain call", "code=3102&page=1&time=031542123&ver=1.0.0&userkey=qjsp%gpru9rsc",
         "code=3102&page=1&time=031542123&ver=1.0.0&userkey=******"},
        {"secret values in the body", "captcha=4321&opwd=abc&phone=138&pwd=e10a&userkey=k",
         "captcha=******&opwd=******&phone=138&pwd=******&userkey=******"},
        {"key holding & and =", "code=1&userkey=a&b=c", "code=1&userkey=******"},
        {"a body userKey before the signing key", "code=1&userkey=uk1&ver=2&userkey=sk",
         "code=1&userkey=******&ver=2&userkey=******"},
        {"array value without key", "ab&code=1&userkey=sk", "ab&code=1&userkey=******"},
        {"only the key", "userkey=sk", "userkey=******"},
        {"not a key part: a value ending in userkey=", "memo=myuserkey=x&userkey=sk",
         "memo=myuserkey=x&userkey=******"},
        {"case kept", "code=1&userKey=SK", "code=1&userKey=******"},
        {"no key part", "cardnum=6222&x=1", "cardnum=******&x=1"},
    };
    for (const Case& c : cases) {
        // A name counts only at the start of the text or after &, so userkey= inside a memo value
        // is left alone. The last userkey is masked to the end of the text, since the key may hold
        // & and =: "userkey=a&b=c" becomes one mask. An earlier one ends at the next &. The
        // spelling of the name is kept.
        EXPECT_EQ(KRLogFormat::maskedSignText(c.text), c.masked) << c.name;
    }
}
