/*
 * Checks that ui::TextCut::left keeps the front of a text up to a limit without splitting a
 * character a reader sees as one. Both tests walk a table of texts and the part expected to
 * remain. The first gives a limit alone, counted in UTF-16 units; the second adds a weight
 * function, and the limit then bounds the sum of the weights.
 */
#include "UI/Text/TextCut.h"

#include <gtest/gtest.h>

namespace {

// Characters of more than one UTF-16 unit.
const QString kGrin = QString::fromUtf8("\xF0\x9F\x98\x80");  // a surrogate pair
const QString kAcute = QStringLiteral("e\u0301");             // e and a combining mark
const QString kFlag = QString::fromUtf8("\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3");  // two indicators
// Eight units: three surrogate pairs and two joiners.
const QString kFamily = QString::fromUtf8(
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");  // joined by ZWJ

TEST(TextCut, KeepsTheLimitInUnitsAndEveryCharacterWhole) {
    struct Case {
        const char* name;
        QString text;
        int limit;
        QString kept;
    };
    // In the flag case five units would end between the indicators, after a whole surrogate pair,
    // so keeping pairs together is not enough: all four units go.
    const Case cases[] = {
        {"shorter than the limit", "abc", 5, "abc"},
        {"exactly the limit", "abcde", 5, "abcde"},
        {"one over", "abcdef", 5, "abcde"},
        {"empty", "", 5, ""},
        {"limit 0", "abc", 0, ""},
        {"a pair across the cut goes", "abcd" + kGrin, 5, "abcd"},
        {"a pair before the cut stays", "abc" + kGrin + "x", 5, "abc" + kGrin},
        {"a mark across the cut takes its letter", "abcd" + kAcute, 5, "abcd"},
        {"a letter with its mark before the cut", "abc" + kAcute + "x", 5, "abc" + kAcute},
        {"two indicators are one flag", "abc" + kFlag, 5, "abc"},
        {"a joined family is one character", "a" + kFamily, 6, "a"},
        {"Chinese counts one unit each", QStringLiteral("张三李四王五"), 5,
         QStringLiteral("张三李四王")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString kept = ui::TextCut::left(c.text, c.limit);
        EXPECT_EQ(kept, c.kept);
        EXPECT_LE(kept.size(), c.limit);
        EXPECT_TRUE(c.text.startsWith(kept));
    }
}

// A weight per character: Chinese counts two here, everything else its units.
TEST(TextCut, WeighsEachCharacterWhole) {
    // The view holds all units of one character, so a surrogate pair weighs 2 by its size.
    const auto weight = [](QStringView character) {
        return character.size() == 1 && character.at(0).unicode() >= 0x4E00 &&
                       character.at(0).unicode() <= 0x9FA5
                   ? qsizetype(2)
                   : character.size();
    };
    struct Case {
        const char* name;
        QString text;
        QString kept;
    };
    // Four Chinese characters and "a" weigh 9, so a pair would make 11 and goes; after the four
    // alone, at 8, the accented letter reaches exactly 10.
    const Case cases[] = {
        {"five Chinese weigh ten", QStringLiteral("张三李四王五"), QStringLiteral("张三李四王")},
        {"a pair that would pass ten goes whole", QStringLiteral("张三李四a") + kGrin,
         QStringLiteral("张三李四a")},
        {"a letter with its mark that would pass ten goes whole",
         QStringLiteral("张三李四a") + kAcute, QStringLiteral("张三李四a")},
        {"a letter with its mark up to ten stays", QStringLiteral("张三李四") + kAcute + "x",
         QStringLiteral("张三李四") + kAcute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::TextCut::left(c.text, 10, weight), c.kept);
    }
}

}  // namespace
