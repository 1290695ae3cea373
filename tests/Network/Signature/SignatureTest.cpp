/*
 * Checks the text and MD5 digest that KRSignature makes from a request body, first against fixed
 * tables, then against two signers run in Node. In the Node tests each body is signed in memory
 * and also written out with its key as one line of compact JSON. The script reads those lines,
 * signs each and prints one digest per line, so the two lists are compared by index. Those tests
 * are skipped where Node is absent; the table tests need nothing outside the process.
 */
#include "Clock/ManualClock.h"
#include "Console/Console.h"
#include "KrBuildPaths.h"
#include "Network/KRNumberText.h"
#include "Network/KRSignature.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

// Mixed case on purpose: a signer that forgets to lower-case the key gives a different text from
// kKeyText.
const QString kKey = QStringLiteral("Ab1!Cd2@Ef3#Gh4$Ij5%Kl");
const QString kKeyText = QStringLiteral("userkey=ab1!cd2@ef3#gh4$ij5%kl");

// Keys are sorted by character code before anything is lower-cased. "Beta", "Zeta", "_u", "alpha"
// is the order of B, Z, underscore, a; lower-casing first would put _u ahead of beta and zeta. The
// position row shows float rounding: floats near 116 lie about 0.0000076 apart, so 116.397128f is
// printed as 116.397125.
TEST(KRSignature, SigningTextListsKeysInCodeOrderLowerCased) {
    struct Case {
        const char* name;
        QJsonObject body;
        QString text;                  // without the trailing "userkey=..."
        const char* digest = nullptr;  // checked where given
    } cases[] = {
        {"request with a position",
         {{"code", 3102},
          {"ver", "1.0.0"},
          {"page", 1},
          {"time", "031542123"},
          {"lon", KRNumberText::serviceDouble(116.397128f)},
          {"lat", KRNumberText::serviceDouble(39.916527f)}},
         "code=3102&lat=39.916527&lon=116.397125&page=1&time=031542123&ver=1.0.0&",
         "4e249d4ff8ae768dee9f777bcfd0299a"},
        {"array values lose their key", {{"list", QJsonArray{"a", "b"}}, {"k", "v"}}, "k=v&ab&"},
        {"nested arrays run together; objects and nulls are empty",
         {{"arr", QJsonArray{QJsonArray{"x", 1}, true, QJsonValue::Null, QJsonObject{{"y", 2}}}},
          {"nul", QJsonValue::Null},
          {"obj", QJsonObject{{"x", 1}}}},
         "x11&nul=&obj=&"},
        {"upper case sorts first",
         {{"Zeta", "V"}, {"alpha", "A"}, {"_u", "x"}, {"Beta", 1}},
         "beta=1&zeta=v&_u=x&alpha=a&"},
        {"numbers as the service prints them",
         {{"a", 1000000},
          {"b", 0.000001},
          {"c", 1e21},
          {"d", true},
          {"e", false},
          {"f", -0.0},
          {"g", 2.5},
          {"h", 1e-7},
          {"i", qint64(9007199254740993)}},  // the service reads it as ...992
         "a=1000000&b=0.000001&c=1e+21&d=1&e=0&f=0&g=2.5&h=1e-7&i=9007199254740992&"},
        {"empty body", {}, "", "22840ea31da4b565946a69dd07fcf5f7"},
        {"digest over UTF-8",
         {{"name", QStringLiteral("张三 ABC")}},
         QStringLiteral("name=张三 abc&"),
         "e662ed4969d8f970bdccd3f001a8215f"},
    };
    console::Capture capture;  // keep the log quiet
    for (const Case& c : cases) {
        EXPECT_EQ(KRSignature::signingText(c.body, kKey).plain, c.text + kKeyText) << c.name;
        if (c.digest) {
            EXPECT_EQ(KRSignature::signWithRequsetDic(c.body, kKey), QString::fromLatin1(c.digest))
                << c.name;
        }
    }
}

// Masking goes by the body's key, not by searching the finished text, so "x&pwd=1" held under "a"
// stays readable. A secret array has no key in the text, and its joined value becomes one run of
// stars. In the first row userkey appears twice: once from the body's userKey, once from the
// signing key at the end.
TEST(KRSignature, LoggedTextMasksTheKeyAndSecretValues) {
    struct Case {
        const char* name;
        QJsonObject body;
        QString masked;
    } cases[] = {
        {"every secret key",
         {{"phone", "13800000000"},
          {"pwd", "5f4dcc3b5aa765d61d8327deb882cf99"},
          {"captcha", "1234"},
          {"capSign", "CS"},
          {"cardNum", "6222"},
          {"oPwd", "old"},
          {"password", "pw"},
          {"userKey", "UK-SECRET"},
          {"userId", 7}},
         "capsign=******&captcha=******&cardnum=******&opwd=******&password=******&"
         "phone=13800000000&pwd=******&userid=7&userkey=******&userkey=******"},
        {"a secret array",
         {{"pwd", QJsonArray{"a", "b"}}, {"k", "v"}},
         "k=v&******&userkey=******"},
        {"a value that looks like a pair", {{"a", "x&pwd=1"}}, "a=x&pwd=1&userkey=******"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KRSignature::signingText(c.body, kKey).masked, c.masked) << c.name;
    }

    // A fresh capture, so it holds the lines of this one signing alone.
    console::Capture capture;
    const QString sign =
        KRSignature::signWithRequsetDic(cases[0].body, QStringLiteral("SignKeySecret"));
    // The digest still covers the real values and key.
    EXPECT_EQ(sign, QStringLiteral("07193953062d64fe44f11e8b5bb72052"));
    // Comparing the whole list also proves that no further line leaks a value. The masked text
    // from the table fits although the signing key differs here, because a key of any length is
    // shown as six stars.
    EXPECT_EQ(capture.lines(), (QStringList{QStringLiteral("签名前字符串:") + cases[0].masked,
                                            QStringLiteral("签名:") + sign}));
}

// The text is hour, minute, second and millisecond, zero-padded to nine digits, with no mark for
// morning or afternoon. 15:15:42.123 gives 03 15 42 123, and midnight and noon both give
// 120000000.
TEST(KRSignature, TimeIsOnTheTwelveHourClock) {
    struct Case {
        QTime time;
        const char* text;
    } cases[] = {
        {QTime(0, 0), "120000000"},
        {QTime(0, 5, 9, 7), "120509007"},
        {QTime(9, 30), "093000000"},
        {QTime(11, 59, 59, 999), "115959999"},
        {QTime(12, 0), "120000000"},
        {QTime(12, 30, 0, 500), "123000500"},
        {QTime(13, 0, 1, 20), "010001020"},
        {QTime(15, 15, 42, 123), "031542123"},
        {QTime(23, 59, 59, 999), "115959999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KRSignature::timeText(c.time), QString::fromLatin1(c.text)) << c.text;
    }

    // Read from the clock layer, in local time.
    clk::ManualClockScope scope(
        QDateTime(QDate(2026, 3, 2), QTime(0, 7, 8, 9)).toMSecsSinceEpoch());
    EXPECT_EQ(KRSignature::currentTimeInterval(), QStringLiteral("120708009"));
    // 00:07:08.009 plus 13 hours is 13:07:08.009, whose hour is written 01.
    scope->advance(13 * 3600 * 1000);
    EXPECT_EQ(KRSignature::currentTimeInterval(), QStringLiteral("010708009"));
}

// The service's side of the signature, written the way its script engine reads a body.
const char* const kServiceSigner = R"js(
const crypto = require('crypto');
const text = v => typeof v === 'string' ? v
    : typeof v === 'number' ? String(v)
    : typeof v === 'boolean' ? (v ? '1' : '0')
    : Array.isArray(v) ? v.map(text).join('') : '';
const out = [];
for (const line of require('fs').readFileSync(0, 'utf8').split('\n')) {
    if (!line) continue;
    const {body, key} = JSON.parse(line);
    let s = '';
    for (const k of Object.keys(body).sort()) {
        s += Array.isArray(body[k]) ? text(body[k]) + '&' : k + '=' + text(body[k]) + '&';
    }
    s += 'userKey=' + key;
    out.push(crypto.createHash('md5').update(s.toLowerCase(), 'utf8').digest('hex'));
}
process.stdout.write(out.join('\n') + '\n');
)js";

// Bodies as they go on the wire (our JSON writer), signed by the service's engine: every
// digest must match ours, whatever numbers the body holds.
TEST(KRSignature, ServiceComputesTheSameSignFromTheWrittenBody) {
    if (!krtest::hasNode()) {
        GTEST_SKIP() << "node is not installed";
    }
    // The fixed seed makes a build draw the same bodies on each run, so a mismatch can be
    // reproduced.
    std::mt19937_64 rng(7);
    // A lambda cannot name itself, so it is handed in as self for the nested arrays. The return
    // type is spelled out because the branches return different types.
    auto randomValue = [&](auto& self, int depth) -> QJsonValue {
        switch (rng() % 9) {
            case 0: {
                // Any 64-bit pattern is taken as a double, which reaches extreme exponents. JSON
                // has no infinity or NaN, so those become 0.5.
                const double d = std::bit_cast<double>(rng());
                return std::isfinite(d) ? d : 0.5;
            }
            case 1:
                // Beyond 2^53 the script engine rounds integers to the nearest double, and our
                // text must show the rounded number.
                return static_cast<qint64>(rng());
            case 2:
                return KRNumberText::serviceDouble(
                    static_cast<float>(static_cast<double>(rng() % 360000000) / 1e6 - 180));
            case 3:
                // Reaches both points where the script engine turns to exponent form, below 1e-6
                // and from 1e21. The int cast comes before the subtraction, as an unsigned 3 - 20
                // would wrap round.
                return static_cast<double>(rng() % 100000) * std::pow(10.0, int(rng() % 40) - 20);
            case 4:
                return bool(rng() % 2);
            case 5:
                return QJsonValue::Null;
            case 6:
                return QStringLiteral("Text 快递 %1").arg(rng() % 1000);
            case 7:
                // Depth starts at 0 and values at depth 2 stop the recursion, so arrays nest at
                // most two deep.
                return depth > 1 ? QJsonValue(1)
                                 : QJsonArray{self(self, depth + 1), self(self, depth + 1)};
            default:
                return QJsonObject{{"x", 1}};
        }
    };
    const QStringList keys = {"code", "ver", "lon", "lat", "Page", "time", "userId", "list", "_x"};
    QStringList lines;
    QStringList ours;
    for (int i = 0; i < 300; ++i) {
        QJsonObject body;
        for (const QString& key : keys) {
            // Each key is left out about one time in three, which varies the set that gets sorted.
            if (rng() % 3) {
                body.insert(key, randomValue(randomValue, 0));
            }
        }
        console::Capture quiet;
        ours << KRSignature::signWithRequsetDic(body, kKey);
        // Compact form matters: the script splits its input at line breaks, and an indented body
        // would be cut into pieces.
        lines << QString::fromUtf8(QJsonDocument(QJsonObject{{"body", body}, {"key", kKey}})
                                       .toJson(QJsonDocument::Compact));
    }

    // The script is converted as Latin-1, so kServiceSigner has to stay plain ASCII.
    const krtest::NodeRun node =
        krtest::runNode({QStringLiteral("-e"), QString::fromLatin1(kServiceSigner)}, lines);
    ASSERT_TRUE(node.error.isEmpty()) << node.error.toStdString();
    const QStringList& theirs = node.lines;
    // Must stop the test on a difference, since the loop below indexes both lists.
    ASSERT_EQ(theirs.size(), ours.size());
    int mismatches = 0;
    // Gives up after five mismatches, so a general break doesn't print all 300 bodies.
    for (int i = 0; i < ours.size() && mismatches < 5; ++i) {
        if (ours[i] != theirs[i]) {
            ++mismatches;
            ADD_FAILURE() << lines[i].toStdString();
        }
    }
}

// A zero character inside a value or a key: devservice's own signer must reach the same
// digest, so nothing after the zero (the user key included) may drop out of ours.
TEST(KRSignature, DevserviceSignerAgreesOnTextsHoldingAZeroCharacter) {
    if (!krtest::hasNode()) {
        GTEST_SKIP() << "node is not installed";
    }
    // Built from a QChar to get a string of length one; a "\0" literal would be read as an empty C
    // string.
    const QString zero(QChar(u'\0'));
    // The zero stands inside a value, at its start, in array elements, in a key and at the very
    // end. In the fourth body "a" is a prefix of the other key, so the sort order is tested too.
    const QJsonObject bodies[] = {
        {{"code", 3102}, {"remark", "a" + zero + "b"}},
        {{"name", zero + QStringLiteral("张三")}, {"ver", "1.0.0"}},
        {{"list", QJsonArray{"x" + zero, zero}}, {"k", "v"}},
        {{"a" + zero + "z", 1}, {"a", 2}},
        {{"tail", "end" + zero}},
    };
    QStringList lines;
    QStringList ours;
    for (const QJsonObject& body : bodies) {
        console::Capture quiet;
        ours << KRSignature::signWithRequsetDic(body, kKey);
        lines << QString::fromUtf8(QJsonDocument(QJsonObject{{"body", body}, {"key", kKey}})
                                       .toJson(QJsonDocument::Compact));
    }
    // The module path goes in as a quoted JavaScript string. Wrapping it in a one-element JSON
    // array gets the quoting and escaping done by the JSON writer, and mid(1) with chopped(1) then
    // takes off the brackets: ["/p/x.js"] becomes "/p/x.js", quotes kept.
    const QString script =
        QStringLiteral(
            "const signing = require(%1);\n"
            "const out = [];\n"
            "for (const line of require('fs').readFileSync(0, 'utf8').split('\\n')) {\n"
            "    if (!line) continue;\n"
            "    const {body, key} = JSON.parse(line);\n"
            "    out.push(signing.sign(body, key));\n"
            "}\n"
            "process.stdout.write(out.join('\\n') + '\\n');\n")
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{QStringLiteral(
                                                     KR_SOURCE_DIR "/devservice/lib/signing.js")})
                                       .toJson(QJsonDocument::Compact)
                                       .mid(1)
                                       .chopped(1)));
    const krtest::NodeRun node = krtest::runNode({QStringLiteral("-e"), script}, lines);
    ASSERT_TRUE(node.error.isEmpty()) << node.error.toStdString();
    ASSERT_EQ(node.lines.size(), ours.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i], node.lines[i]) << lines[i].toStdString();
    }
}

}  // namespace
