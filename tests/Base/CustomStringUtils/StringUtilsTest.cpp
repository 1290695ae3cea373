/*
 * Table-driven checks of the text helpers: digests, device names, cleaning, counting, JSON
 * parsing, dictionary lookups and number or phone validation. Each test walks its own local table
 * and labels a failure with the row's name or input, so the rows can be read alone and share no
 * state. Several rows pin down edge cases where two similar helpers give different answers for the
 * same input.
 */
#include "Base/CustomStringUtils.h"
#include "Base/Utils/DictionaryExtensions.h"
#include "Base/Utils/StringExtensions.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>

namespace {
const QString kEmptyDigest = QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
}

TEST(StringUtils, Md5HelpersDifferOnlyInWhichInputsGiveNoResult) {
    struct Case {
        const char* name;
        QString text;
        QString md5String;  // CustomStringUtils: null for a blank text
        QString MD5;        // text extension: always a digest
    } cases[] = {
        {"empty", QStringLiteral(""), QString(), kEmptyDigest},
        {"three blanks", QStringLiteral("   "), QString(),
         QStringLiteral("628631f07321b22d8c176c200c855e1b")},
        {"(null)", QStringLiteral("(null)"), QString(),
         QStringLiteral("a4d2f177eb466a7d08f8f2b340b77129")},
        {"chinese", QStringLiteral("中文快递"), QStringLiteral("26e85294821986459723bfb39735fde3"),
         QStringLiteral("26e85294821986459723bfb39735fde3")},
    };
    for (const Case& c : cases) {
        const QString md5 = CustomStringUtils::md5String(c.text);
        // Qt treats a null QString and an empty one as equal, so the comparison below cannot tell
        // them apart; nullness needs its own check.
        EXPECT_EQ(md5.isNull(), c.md5String.isNull()) << c.name;
        EXPECT_EQ(md5, c.md5String) << c.name;
        EXPECT_EQ(StringExtensions::MD5(c.text), c.MD5) << c.name;
    }
}

TEST(StringUtils, DeviceModelNames) {
    struct Case {
        QString identifier;
        QString name;
    } cases[] = {
        {"iPad3,6", "iPad 4 (GSM+CDMA)"},
        {"iPhone3,2", "iPhone 4"},
        {"iPhone5,4", "iPhone 5c (UK+Europe+Asis+China)"},
        {"x86_64", "Simulator"},
        {"iPhone9,9", "iPhone9,9"},
        {"aarch64", "aarch64"},
    };
    // An identifier with no known name comes back unchanged, as "iPhone9,9" and "aarch64" do, so
    // callers get a text to show even for unlisted models.
    for (const Case& c : cases) {
        EXPECT_EQ(CustomStringUtils::platformString(c.identifier), c.name)
            << c.identifier.toStdString();
    }
    // The identifier depends on the machine running the test, so only its presence is checked, and
    // that the call without arguments maps this same identifier.
    EXPECT_FALSE(CustomStringUtils::platform().isEmpty());
    EXPECT_EQ(CustomStringUtils::platformString(),
              CustomStringUtils::platformString(CustomStringUtils::platform()));
}

TEST(StringUtils, TextCleaning) {
    struct Case {
        const char* name;
        QString text;
        QString stripped;  // stripHTML
    } cases[] = {
        {"tags go", "<p>快递<br/>到了</p>", "快递到了"},
        {"an open bracket without a close stays", "a < b", "a < b"},
        {"an empty pair stays", "a<>b", "a<>b"},
        {"a tag runs from the first bracket to the next closing one", "x<<b>i>y", "xi>y"},
        {"blank gives empty", "  \n", ""},
        {"(null) gives empty", "(null)", ""},
    };
    // In "x<<b>i>y" the match starts at the first "<" and ends at the nearest ">", removing "<<b>"
    // and leaving "xi>y". A pair with nothing between its brackets is no tag.
    for (const Case& c : cases) {
        EXPECT_EQ(CustomStringUtils::stripHTML(c.text), c.stripped) << c.name;
    }
    // Whitespace goes from the middle as well as the ends, including the tab, the line break and
    // the ideographic space U+3000.
    EXPECT_EQ(CustomStringUtils::stripSpace(QStringLiteral(" 138 0013\t8000\r\n\u3000号 ")),
              QStringLiteral("13800138000号"));
}

TEST(StringUtils, Counting) {
    struct Case {
        const char* name;
        QString text;
        // Blanks are skipped, each Chinese character counts one, and narrow letters count half,
        // rounded up: "中文 a" gives 2 + 1 = 3.
        int words;
        // Chinese characters count two and everything else one, blanks included: "中文 a" gives 4 +
        // 1 + 1 = 6.
        int chineseLength;
    } cases[] = {
        {"two letters, blank, letter", "ab c", 2, 4},
        {"two chinese, blank, letter", "中文 a", 3, 6},
        {"one chinese, one letter", "中a", 2, 3},
        {"blanks only", "  \t ", 0, 4},
        {"empty", "", 0, 0},
        {"odd narrow count rounds up", "abc", 2, 3},
        {"wide outside the chinese range counts once in length", "é", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CustomStringUtils::countWord(c.text), c.words) << c.name;
        EXPECT_EQ(StringExtensions::countChineseStringLength(c.text), c.chineseLength) << c.name;
    }
}

TEST(StringUtils, JsonTextAndDictionaryLookups) {
    EXPECT_EQ(StringExtensions::objectFromJSONString(QStringLiteral(R"({"a":[1,"快"]})")),
              QJsonValue(QJsonObject{{"a", QJsonArray{1, "快"}}}));
    EXPECT_EQ(StringExtensions::objectFromJSONString(QStringLiteral("[]")),
              QJsonValue(QJsonArray{}));
    // Text that does not parse gives Undefined, which QJsonValue keeps distinct from a JSON null;
    // empty data gives the same.
    EXPECT_TRUE(StringExtensions::objectFromJSONString(QStringLiteral("{a:")).isUndefined());
    EXPECT_TRUE(StringExtensions::objectFromJSONData(QByteArray()).isUndefined());

    // A default QJsonValue is null, so the "null" key is present but holds nothing, unlike
    // "absent".
    const QJsonObject dict{{"zero", 0}, {"null", QJsonValue()}, {"no", false}, {"text", "t"}};
    struct Case {
        const char* key;
        QJsonValue value;
    } cases[] = {
        {"absent", QStringLiteral("")},
        {"null", QStringLiteral("")},
        {"zero", 0},
        {"no", false},
        {"text", "t"},
    };
    // Only missing and null entries become an empty string. Zero and false keep their value and
    // type, so a lookup must not test for truthiness.
    for (const Case& c : cases) {
        EXPECT_EQ(DictionaryExtensions::JudgeNotEmptyObjectForKey(dict, c.key), c.value) << c.key;
    }
}

TEST(StringUtils, FixedValidations) {
    struct Case {
        const char* text;
        bool number;
        bool phone;
    } cases[] = {
        {"", true, false},
        {"0123", true, false},
        {"12a", false, false},
        {"13812345678", true, true},
        {"15912345678", true, true},
        {"12812345678", true, false},   // second digit 2
        {"138123456789", true, false},  // 12 digits
        {"1381234567", true, false},    // 10 digits
        {"13812345678\n", false, false},
        {"+8613812345678", false, false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // No digits at all still passes as a number, so callers that need a value must check for
        // emptiness themselves. The row ending in a line break requires both checks to match to
        // the very end of the text.
        EXPECT_EQ(StringExtensions::isNumberValid(text), c.number) << c.text;
        EXPECT_EQ(StringExtensions::isPhoneValid(text), c.phone) << c.text;
    }
    // The number check is ASCII digits only; the phone pattern's "\d" takes any decimal
    // digit, as on the phone.
    EXPECT_FALSE(StringExtensions::isNumberValid(QStringLiteral("１２")));
    EXPECT_TRUE(StringExtensions::isPhoneValid(QStringLiteral("13８12345678")));
}
