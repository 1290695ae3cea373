/*
 * Checks the MD5 and Base64 helpers against known results, with most of the care given to what
 * counts as no result. A null QString or QByteArray means none, which differs from an empty one,
 * so the two are told apart throughout.
 */
#include "Network/KREncryption.h"

#include <gtest/gtest.h>

// The texts with a zero character are built with an explicit length, since a literal read up to
// its terminator would end at that zero.
TEST(KREncryption, Md5IsLowerCaseHexOfUtf8BytesAndNoneForEmpty) {
    struct Case {
        const char* name;
        QString text;
        QString digest;  // null: no result
    } cases[] = {
        {"missing", QString(), QString()},
        {"empty is none, not the digest of no bytes", QStringLiteral(""), QString()},
        {"latin", QStringLiteral("abc"), QStringLiteral("900150983cd24fb0d6963f7d28e17f72")},
        {"chinese over utf-8", QStringLiteral("中文快递"),
         QStringLiteral("26e85294821986459723bfb39735fde3")},
        {"blanks are a text", QStringLiteral("   "),
         QStringLiteral("628631f07321b22d8c176c200c855e1b")},
        // A zero character is a character like any other: what follows it is digested too.
        {"zero inside", QString::fromUtf16(u"a\0b", 3),
         QStringLiteral("70350f6027bce3713f6b76473084309b")},
        {"zero first", QString::fromUtf16(u"\0快递", 3),
         QStringLiteral("e304d337280a74f0792a82f5c6526fbd")},
        {"zero alone", QString::fromUtf16(u"\0", 1),
         QStringLiteral("93b885adfe0da089cdf634904fd59f71")},
    };
    for (const Case& c : cases) {
        const QString digest = KREncryption::stringWithMD5EncryptionString(c.text);
        // Checked apart from the value, because a null QString compares equal to an empty one.
        EXPECT_EQ(digest.isNull(), c.digest.isNull()) << c.name;
        EXPECT_EQ(digest, c.digest) << c.name;
    }
}

TEST(KREncryption, Base64TextsAndBytes) {
    struct Case {
        const char* name;
        QString input;
        QString encoded;  // null: no result
    } cases[] = {
        {"missing", QString(), QString()},
        {"empty", QStringLiteral(""), QString()},
        {"latin", QStringLiteral("a b"), QStringLiteral("YSBi")},
        {"chinese", QStringLiteral("快递"), QStringLiteral("5b+r6YCS")},
    };
    // Texts are encoded from their UTF-8 bytes: "a b" is three bytes and gives four characters,
    // and the two Chinese characters are six bytes and give eight.
    for (const Case& c : cases) {
        const QString encoded = KREncryption::stringWithBase64EncryptionString(c.input);
        EXPECT_EQ(encoded.isNull(), c.encoded.isNull()) << c.name;
        EXPECT_EQ(encoded, c.encoded) << c.name;
        // Just results that exist are decoded again; an empty input has become none and could not
        // come back as itself.
        if (!encoded.isNull()) {
            EXPECT_EQ(KREncryption::stringWithBase64DecryptionString(encoded), c.input) << c.name;
        }
    }

    // Decoding skips what is not Base64: line breaks, blanks, stray punctuation.
    EXPECT_EQ(KREncryption::stringWithBase64DecryptionString(QStringLiteral("5b+r\n6Y CS*")),
              QStringLiteral("快递"));
    // The bytes start with a zero, so the expected array needs its length of 3 to hold anything.
    EXPECT_EQ(KREncryption::dataWithBase64DecryptionString(QStringLiteral("AAEC")),
              QByteArray("\x00\x01\x02", 3));
    EXPECT_TRUE(KREncryption::dataWithBase64DecryptionString(QString()).isNull());
    EXPECT_TRUE(KREncryption::stringWithBase64DecryptionString(QStringLiteral("")).isNull());
    // Text that decodes to no bytes is the empty result, not none.
    const QString nothing = KREncryption::stringWithBase64DecryptionString(QStringLiteral("*"));
    // Both checks are needed, since isEmpty() is also true for a null QString.
    EXPECT_FALSE(nothing.isNull());
    EXPECT_TRUE(nothing.isEmpty());

    // For bytes, unlike for texts, empty input has a result: a null array gives none, but an empty
    // one gives the empty text.
    EXPECT_TRUE(KREncryption::stringWithBase64EncryptionData(QByteArray()).isNull());
    EXPECT_EQ(KREncryption::stringWithBase64EncryptionData(QByteArray("")), QStringLiteral(""));
    // One line, however long.
    EXPECT_FALSE(KREncryption::stringWithBase64EncryptionData(QByteArray(300, 'x'))
                     .contains(QLatin1Char('\n')));
}
