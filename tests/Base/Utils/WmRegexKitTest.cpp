/*
 * Splits texts by regular expressions and checks which pieces are reported: the matches, the
 * stretches between them, or both in order. A helper runs any of the three splitting functions and
 * gathers what the handler receives into a comparable list. The form patterns build on the second
 * function: a text is valid when no stretch is left outside the matches. The remaining test covers
 * an absent handler and an empty pattern.
 */
#include "Base/Utils/WmRegexKit.h"

#include <gtest/gtest.h>
#include <QList>

namespace {

// A flat copy of a reported part. The defaulted comparison lets whole lists be checked with one
// EXPECT_EQ, so position, text, number and kind must all agree.
struct Part {
    qsizetype location;
    qsizetype length;
    QString text;
    qsizetype index;
    bool isRegular;
    bool operator==(const Part&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Part. Without it a failed comparison would print raw bytes.
void PrintTo(const Part& p, std::ostream* os) {
    *os << "{" << p.location << "," << p.length << ",\"" << p.text.toStdString() << "\"," << p.index
        << "," << p.isRegular << "}";
}

using Split = void (*)(const QString&, const QString&, const WmRegexKit::TextPart&);

// Relies on the handler being called before split returns: the lambda holds a reference to the
// local list, which is gone once this function has returned.
QList<Part> run(Split split, const QString& text, const QString& pattern) {
    QList<Part> parts;
    split(text, pattern, [&parts](const WmTextPart& p) {
        parts.append({p.range.location, p.range.length, p.text, p.index, p.isRegular});
    });
    return parts;
}

// A 1, then one of 3, 4, 5, 7 or 8, then nine digits: eleven in all. The $ also matches just
// before a final line break, which is why such a break shows up as a separate stretch in the cases
// below.
const QString kPhone = QStringLiteral("^1(3|4|5|7|8)\\d{9}$");

}  // namespace

TEST(WmRegexKit, PartsOfTextAroundMatches) {
    struct Case {
        const char* name;
        QString text;
        QString pattern;
        QList<Part> matched;
        QList<Part> separated;
        QList<Part> all;
    } cases[] = {
        {"abc by b",
         "abc",
         "b",
         {{1, 1, "b", 0, true}},
         {{0, 1, "a", 0, false}, {2, 1, "c", 1, false}},
         {{0, 1, "a", 0, false}, {1, 1, "b", 1, true}, {2, 1, "c", 2, false}}},
        {"bab by b: the stretch is numbered by the match after it",
         "bab",
         "b",
         {{0, 1, "b", 0, true}, {2, 1, "b", 1, true}},
         {{1, 1, "a", 1, false}},
         {{0, 1, "b", 0, true}, {1, 1, "a", 1, false}, {2, 1, "b", 2, true}}},
        {"no match gives the whole text",
         "abc",
         "x",
         {},
         {{0, 3, "abc", 0, false}},
         {{0, 3, "abc", 0, false}}},
        {"a pattern that does not compile matches nothing",
         "a(b",
         "(",
         {},
         {{0, 3, "a(b", 0, false}},
         {{0, 3, "a(b", 0, false}}},
        {"no pattern", "abc", "", {}, {{0, 3, "abc", 0, false}}, {{0, 3, "abc", 0, false}}},
        {"empty text against a mobile number is one empty part",
         "",
         kPhone,
         {},
         {{0, 0, "", 0, false}},
         {{0, 0, "", 0, false}}},
        {"empty text passes a pattern that matches nothing",
         "",
         "^[a-zA-Z0-9]{0,18}$",
         {{0, 0, "", 0, true}},
         {},
         {{0, 0, "", 0, true}}},
        {"a valid mobile number is one match",
         "13812345678",
         kPhone,
         {{0, 11, "13812345678", 0, true}},
         {},
         {{0, 11, "13812345678", 0, true}}},
        {"a final line break lies outside the match",
         "13812345678\n",
         kPhone,
         {{0, 11, "13812345678", 0, true}},
         {{11, 1, "\n", 1, false}},
         {{0, 11, "13812345678", 0, true}, {11, 1, "\n", 1, false}}},
        {"so does a final carriage return",
         "13812345678\r",
         kPhone,
         {{0, 11, "13812345678", 0, true}},
         {{11, 1, "\r", 1, false}},
         {{0, 11, "13812345678", 0, true}, {11, 1, "\r", 1, false}}},
        {"empty matches number the stretches between them",
         "ab",
         "x*",
         {{0, 0, "", 0, true}, {1, 0, "", 1, true}, {2, 0, "", 2, true}},
         {{0, 1, "a", 1, false}, {1, 1, "b", 2, false}},
         {{0, 0, "", 0, true},
          {0, 1, "a", 1, false},
          {1, 0, "", 2, true},
          {1, 1, "b", 3, false},
          {2, 0, "", 4, true}}},
        {"ranges count UTF-16 units",
         "\U00020000快a",
         "a",
         {{3, 1, "a", 0, true}},
         {{0, 3, "\U00020000快", 0, false}},
         {{0, 3, "\U00020000快", 0, false}, {3, 1, "a", 1, true}}},
    };
    for (const Case& c : cases) {
        // Matches are numbered among themselves from 0.
        EXPECT_EQ(run(&WmRegexKit::stringsMatchedByText, c.text, c.pattern), c.matched) << c.name;
        // A stretch carries the number of matches before it, not its own position among the
        // stretches. In "bab" split by b, the a has index 1 although it is the only stretch. Empty
        // stretches between matches are left out, but a text without any match is reported whole,
        // even when it is empty.
        EXPECT_EQ(run(&WmRegexKit::stringsSeparatedByText, c.text, c.pattern), c.separated)
            << c.name;
        // Here one running number covers matches and stretches alike, so "bab" gives 0, 1, 2. The
        // first part of the last case is three units long because U+20000 takes two UTF-16 units.
        EXPECT_EQ(run(&WmRegexKit::stringsAllPartByText, c.text, c.pattern), c.all) << c.name;
    }
}

TEST(WmRegexKit, FormPatternsAcceptOnlyWholeValidTexts) {
    // The + after the braces makes the repeat possessive: it gives back nothing it has taken. The
    // range of 6 to 16 stays as it is.
    const QString password = QStringLiteral("^[A-Za-z0-9]{6,16}+$");
    // Accepts 15 digits, 18 digits, or 17 digits followed by a digit or an X in either case. Only
    // the shape is checked, with no checksum.
    const QString identity = QStringLiteral("^(\\d{15}$|^\\d{18}$|^\\d{17}(\\d|X|x))$");
    // Unlike the full form above, this accepts text still being typed: anything from empty to 18
    // letters or digits.
    const QString identityEdit = QStringLiteral("^[a-zA-Z0-9]{0,18}$");
    const QString name = QStringLiteral("^[一-龥]{2,6}+$");
    const QString workNumber = QStringLiteral("^[a-zA-Z0-9]+$");
    const QString site = QStringLiteral("^[一-龥]{2,20}+$");
    struct Case {
        // Refers to the pattern strings declared above, so they must outlive the table.
        const QString& pattern;
        QString text;
        bool valid;
    } cases[] = {
        {kPhone, "13812345678", true},
        {kPhone, "17012345678", true},
        {kPhone, "12812345678", false},
        {kPhone, "138123456789", false},
        {kPhone, " 13812345678", false},
        {password, "abc123", true},
        {password, "Abcdefgh12345678", true},
        {password, "abc12", false},
        {password, "Abcdefgh123456789", false},
        {password, "abc 123", false},
        {password, "abc123\n", false},
        {identity, "110101199003070011", true},
        {identity, "11010119900307001X", true},
        {identity, "11010119900307001x", true},
        {identity, "110101900307001", true},
        {identity, "1101011990030700", false},
        {identity, "11010119900307001Y", false},
        {identityEdit, "", true},
        {identityEdit, "11010119900307001X", true},
        {identityEdit, "11010119900307001XX", false},
        {identityEdit, "1101-01", false},
        {name, "张三", true},
        {name, "欧阳娜娜娜娜", true},
        {name, "张", false},
        {name, "欧阳娜娜娜娜娜", false},
        {name, "张 三", false},
        {name, "Tom", false},
        {workNumber, "YT8801", true},
        {workNumber, "", false},
        {workNumber, "YT-8801", false},
        {site, "杭州西湖区文三路站", true},
        {site, "站", false},
        {site, QString(21, QChar(0x7AD9)), false},
    };
    for (const Case& c : cases) {
        // The handler is called for each stretch outside a match, so one call is enough to make
        // the text invalid. "abc123\n" fails because its line break is left over. Empty text
        // passes only where the pattern can match nothing; otherwise it is reported as one empty
        // part.
        bool reported = false;
        WmRegexKit::stringsSeparatedByText(c.text, c.pattern,
                                           [&reported](const WmTextPart&) { reported = true; });
        EXPECT_EQ(!reported, c.valid) << c.pattern.toStdString() << " / " << c.text.toStdString();
    }
}

TEST(WmRegexKit, WithoutHandlerNothingHappens) {
    // A null handler must be accepted by all three functions, even when the text does contain a
    // match.
    WmRegexKit::stringsMatchedByText(QStringLiteral("abc"), QStringLiteral("b"), nullptr);
    WmRegexKit::stringsSeparatedByText(QStringLiteral("abc"), QStringLiteral("b"), nullptr);
    WmRegexKit::stringsAllPartByText(QStringLiteral("abc"), QStringLiteral("b"), nullptr);
    // An empty pattern matches nothing, so the handler for matches is not called. The other two
    // functions report the whole text in that case, as the "no pattern" case above shows.
    int calls = 0;
    WmRegexKit::stringsMatchedByText(QStringLiteral("abc"), QString(),
                                     [&calls](const WmTextPart&) { ++calls; });
    EXPECT_EQ(calls, 0);
}
