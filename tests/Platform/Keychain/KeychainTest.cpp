/*
 * Checks that the keychain rewrites its file when an item changes and leaves it alone otherwise,
 * and that a locked one refuses changes while still answering reads. Tests compare the file's
 * inode before and after a call to tell whether a write took place.
 */
#include "Files/Files.h"
#include "Keychain/Keychain.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>

namespace {

class KeychainTest : public ::testing::Test {
protected:
    void SetUp() override { files::setDataRoot(krtest::tempDir()); }
    void TearDown() override { files::setDataRoot(QString()); }

    // Every write replaces the file by a new one, so a new inode tells that one happened.
    static ino_t fileId() {
        struct stat info {};
        return ::stat(QFile::encodeName(keychain::path()).constData(), &info) == 0 ? info.st_ino
                                                                                   : 0;
    }
};

TEST_F(KeychainTest, OnlyAChangedItemRewritesTheFile) {
    ASSERT_TRUE(keychain::set("userKey", "svc", "uk-1"));
    ASSERT_TRUE(keychain::set("other", "svc", "o-1"));
    const ino_t written = fileId();
    // Without this, a missing file would give 0 on both sides and the comparison below would pass.
    ASSERT_NE(written, ino_t(0));

    EXPECT_TRUE(keychain::set("userKey", "svc", "uk-1"));
    EXPECT_EQ(fileId(), written) << "the same item was written again";

    // The rows build on one another. Account and service together form the key: uk-2 under svc2 is
    // a new item, although svc already holds the same secret.
    const struct Case {
        const char* name;
        QString account, service, secret;
    } changes[] = {
        {"another secret", "userKey", "svc", "uk-2"},
        {"another service", "userKey", "svc2", "uk-2"},
        {"a new account", "third", "svc", "t-1"},
    };
    for (const Case& c : changes) {
        const ino_t before = fileId();
        EXPECT_TRUE(keychain::set(c.account, c.service, c.secret)) << c.name;
        EXPECT_NE(fileId(), before) << c.name;
        // Reading again after a reload checks what reached the file rather than what set() left in
        // memory.
        keychain::reload();
        EXPECT_EQ(keychain::password(c.account, c.service), c.secret) << c.name;
    }
    EXPECT_EQ(keychain::password("userKey", "svc"), QStringLiteral("uk-2"));
    EXPECT_EQ(keychain::password("other", "svc"), QStringLiteral("o-1"));
}

// A locked keychain refuses every change and keeps its items; it still answers reads.
TEST_F(KeychainTest, ALockedKeychainRefusesChangesAndKeepsItsItems) {
    ASSERT_TRUE(keychain::set("userKey", "svc", "uk-1"));
    const ino_t written = fileId();
    {
        // Writes are refused until the closing brace ends this scope.
        keychain::RefuseWritesScope locked;
        EXPECT_FALSE(keychain::set("userKey", "svc", "uk-2"));
        EXPECT_FALSE(keychain::add("other", "svc", "o-1"));
        EXPECT_FALSE(keychain::remove("userKey", "svc"));
        EXPECT_EQ(keychain::password("userKey", "svc"), QStringLiteral("uk-1"));
        // No value at all, as opposed to an empty secret: the refused add left no item behind.
        EXPECT_FALSE(keychain::password("other", "svc").has_value());
    }
    EXPECT_EQ(fileId(), written) << "the file was written";
    EXPECT_TRUE(keychain::set("userKey", "svc", "uk-2")) << "unlocked again";
    EXPECT_EQ(keychain::password("userKey", "svc"), QStringLiteral("uk-2"));
}

}  // namespace
