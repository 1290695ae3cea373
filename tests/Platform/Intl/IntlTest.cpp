/*
 * Checks the conversion of Chinese text to Latin letters and the sorting of names into index
 * sections. Transforms are tried alone, chained and from a second thread; the collation is tested
 * through its titles, the section it picks for a name and its comparisons.
 */
#include "Intl/IndexCollation.h"
#include "Intl/StringTransform.h"

#include <gtest/gtest.h>
#include <QThread>

namespace intltest {

// The second transform works on the result of the first: 张三 becomes zhāng sān, then zhang san.
// Syllables are parted by a space, but 1号 stays together as 1hào. Greek and plain Latin text
// passes through unchanged.
TEST(StringTransformTest, MandarinBecomesLatinAndMarksComeOff) {
    struct Case {
        const char* text;
        const char* latin;
        const char* plain;
    };
    const Case cases[] = {
        {"张三", "zhāng sān", "zhang san"}, {"阿明", "ā míng", "a ming"}, {"Anna", "Anna", "Anna"},
        {"Ωmega", "Ωmega", "Ωmega"},        {"1号", "1hào", "1hao"},      {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString latin =
            intl::transform(QString::fromUtf8(c.text), intl::Transform::MandarinLatin);
        EXPECT_EQ(latin, QString::fromUtf8(c.latin));
        EXPECT_EQ(intl::transform(latin, intl::Transform::StripDiacritics),
                  QString::fromUtf8(c.plain));
    }
}

TEST(StringTransformTest, EachThreadTransformsOnItsOwn) {
    QString fromOther;
    QThread* thread = QThread::create([&fromOther] {
        fromOther = intl::transform(QStringLiteral("李四"), intl::Transform::MandarinLatin);
    });
    thread->start();
    // The result may be read, and the thread object deleted, once the thread has ended.
    thread->wait();
    delete thread;
    EXPECT_EQ(fromOther, QStringLiteral("lǐ sì"));
}

TEST(IndexCollationTest, ChineseSectionsArePinyinInitialsThenHash) {
    const intl::IndexCollation collation(QStringLiteral("zh_CN"));
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c) {
        letters << QString(QChar(c));
    }
    // 26 letters and "#", so 27 titles with "#" last, at index 26.
    EXPECT_EQ(collation.sectionTitles(), letters + QStringList{"#"});
    EXPECT_EQ(collation.sectionIndexTitles(), collation.sectionTitles());
    struct Case {
        const char* name;
        const char* section;
    };
    // The first character decides: 张三 goes to Z by its pinyin, while _小白 goes to "#" in spite of
    // the Chinese after the underscore. An empty name is put there too.
    const Case cases[] = {
        {"张三", "Z"}, {"阿明", "A"},  {"Anna", "A"},  {"王五", "W"}, {"zoe", "Z"},
        {"1号", "#"},  {"_小白", "#"}, {"Ωmega", "#"}, {"", "#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // value() gives an empty string for an index out of range, so a wrong index fails the
        // comparison instead of crashing.
        EXPECT_EQ(
            collation.sectionTitles().value(collation.sectionForName(QString::fromUtf8(c.name))),
            QString::fromUtf8(c.section));
    }
    // A name sorts before a longer one that begins with it, and 李 (lǐ) comes before 王 (wáng).
    EXPECT_LT(collation.compare(QStringLiteral("王"), QStringLiteral("王五")), 0);
    EXPECT_LT(collation.compare(QStringLiteral("李四"), QStringLiteral("王五")), 0);
    EXPECT_EQ(collation.compare(QStringLiteral("王五"), QStringLiteral("王五")), 0);
}

TEST(IndexCollationTest, TheCurrentOneFollowsTheSettingsLocale) {
    // No locale in the settings: Chinese.
    EXPECT_EQ(intl::IndexCollation::current().localeName(), "zh_CN");
    // Comparing addresses shows that repeated calls hand out the same object.
    EXPECT_EQ(&intl::IndexCollation::current(), &intl::IndexCollation::current());
}

}  // namespace intltest
