#include "Console/Console.h"
#include "Defaults/Defaults.h"
#include "Defaults/PlistFile.h"
#include "Files/Files.h"
#include "Keychain/Keychain.h"
#include "KrBuildPaths.h"
#include "QtPrinters.h"
#include "TestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <optional>

namespace {

const QChar kZero(u'\0');

// A binary property list put together by hand, as another writer could have made it: objects
// in the order added, references of one byte, offsets of two.
class BinaryPlist {
public:
    int ascii(const QByteArray& text) { return add(marker(0x50, text.size()) + text); }
    int utf16(const QString& text) {
        QByteArray object = marker(0x60, text.size());
        for (const QChar c : text) {
            object.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        }
        return add(object);
    }
    int array(const QList<int>& items) {
        QByteArray object = marker(0xA0, items.size());
        for (const int item : items) {
            object.append(char(item));
        }
        return add(object);
    }
    // Keys and values in pairs.
    int dict(const QList<std::pair<int, int>>& entries) {
        QByteArray object = marker(0xD0, entries.size());
        for (const auto& entry : entries) {
            object.append(char(entry.first));
        }
        for (const auto& entry : entries) {
            object.append(char(entry.second));
        }
        return add(object);
    }
    QByteArray bytes(int root) const {
        QByteArray out("bplist00");
        QByteArray offsets;
        for (const QByteArray& object : objects_) {
            offsets.append(char(out.size() >> 8)).append(char(out.size() & 0xff));
            out.append(object);
        }
        const qsizetype table = out.size();
        out.append(offsets);
        out.append(QByteArray(6, '\0')).append(char(2)).append(char(1));
        for (const qint64 n : {qint64(objects_.size()), qint64(root), qint64(table)}) {
            for (int shift = 56; shift >= 0; shift -= 8) {
                out.append(char((n >> shift) & 0xff));
            }
        }
        return out;
    }

private:
    static QByteArray marker(int kind, qsizetype size) {
        if (size < 15) {
            return QByteArray(1, char(kind | size));
        }
        return QByteArray(1, char(kind | 0x0f)) + char(0x10) + char(size);
    }
    int add(const QByteArray& object) {
        objects_.append(object);
        return int(objects_.size() - 1);
    }
    QList<QByteArray> objects_;
};

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList siblings(const QString& path, const QString& suffix) {
    const QFileInfo info(path);
    return QDir(info.absolutePath()).entryList({info.fileName() + suffix}, QDir::Files);
}

// The two stores that read property lists at every launch, each with the root it expects
// around one courier entry (a dictionary holding "secret").
struct Store {
    const char* name;
    std::function<QString()> path;
    std::function<QByteArray(BinaryPlist&, int entry)> binaryRoot;
    QByteArray xmlBefore, xmlAfter;
    std::function<std::optional<QString>()> secret;
};

const Store kStores[] = {
    {"user defaults", [] { return defaults::path(); },
     [](BinaryPlist& plist, int entry) {
         return plist.bytes(plist.dict({{plist.ascii("courier"), entry}}));
     },
     "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>courier</key>", "</dict></plist>",
     []() -> std::optional<QString> {
         const QJsonValue v = defaults::value("courier")["secret"];
         return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
     }},
    {"keychain", [] { return keychain::path(); },
     [](BinaryPlist& plist, int entry) { return plist.bytes(plist.array({entry})); },
     "<?xml version=\"1.0\"?><plist version=\"1.0\"><array>", "</array></plist>",
     [] { return keychain::password("userKey", "svc"); }},
};

class PlistFileTest : public ::testing::Test {
protected:
    void SetUp() override { files::setDataRoot(krtest::tempDir()); }
    void TearDown() override { files::setDataRoot(QString()); }
};

// Another writer's file holding U+0000 in a text or a key is damage like any other: read as
// nothing, set aside byte for byte, logged; never an abort at launch, and never a key cut short
// into another one.
TEST_F(PlistFileTest, ZeroCharacterInAStoredTextOrKeyIsDamage) {
    struct Case {
        const char* name;
        // The entry, built in a binary file; or, where xml is set, the entry as XML text.
        std::function<int(BinaryPlist&, int account, int service)> entry;
        QByteArray xml;
        std::optional<QString> secret;  // none: the file is damaged
    };
    const auto plain = [](BinaryPlist& p, int account, int service, int secret,
                          QList<std::pair<int, int>> more = {}) {
        QList<std::pair<int, int>> entries{{p.ascii("account"), account},
                                           {p.ascii("service"), service},
                                           {p.ascii("secret"), secret}};
        return p.dict(entries + more);
    };
    const Case cases[] = {
        {"no zero: read as written",
         [&](BinaryPlist& p, int a, int s) { return plain(p, a, s, p.utf16("uk-快递")); },
         {},
         QStringLiteral("uk-快递")},
        {"UTF-16 text holding U+0000",
         [&](BinaryPlist& p, int a, int s) {
             return plain(p, a, s, p.utf16("uk" + QString(kZero) + "tail"));
         },
         {},
         std::nullopt},
        {"ASCII text holding a zero byte",
         [&](BinaryPlist& p, int a, int s) {
             return plain(p, a, s, p.ascii(QByteArray("uk\0tail", 7)));
         },
         {},
         std::nullopt},
        {"UTF-16 key holding U+0000",
         [&](BinaryPlist& p, int a, int s) {
             return plain(p, a, s, p.ascii("uk-1"),
                          {{p.utf16("note" + QString(kZero) + "x"), p.ascii("n")}});
         },
         {},
         std::nullopt},
        {"ASCII key that a cut would turn into another key",
         [&](BinaryPlist& p, int a, int s) {
             return plain(p, a, s, p.ascii("uk-1"),
                          {{p.ascii(QByteArray("secret\0x", 8)), p.ascii("uk-forged")}});
         },
         {},
         std::nullopt},
        {"U+0000 in an array inside the entry",
         [&](BinaryPlist& p, int a, int s) {
             return plain(p, a, s, p.ascii("uk-1"),
                          {{p.ascii("list"), p.array({p.ascii("a"), p.utf16(QString(kZero))})}});
         },
         {},
         std::nullopt},
        {"XML text holding a zero byte", nullptr,
         QByteArray("<dict><key>account</key><string>userKey</string><key>service</key>"
                    "<string>svc</string><key>secret</key><string>uk") +
             '\0' + QByteArray("tail</string></dict>"),
         std::nullopt},
        {"XML key that a cut would turn into another key", nullptr,
         QByteArray("<dict><key>account</key><string>userKey</string><key>service</key>"
                    "<string>svc</string><key>secret</key><string>uk-1</string><key>secret") +
             '\0' + QByteArray("x</key><string>uk-forged</string></dict>"),
         std::nullopt},
    };
    for (const Store& store : kStores) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(store.name) + ": " + c.name);
            files::setDataRoot(krtest::tempDir());
            defaults::reload();
            QByteArray content;
            if (c.entry) {
                BinaryPlist plist;
                const int account = plist.ascii("userKey");
                const int service = plist.ascii("svc");
                content = store.binaryRoot(plist, c.entry(plist, account, service));
            } else {
                content = store.xmlBefore + c.xml + store.xmlAfter;
            }
            writeFile(store.path(), content);

            console::Capture log;
            EXPECT_EQ(store.secret(), c.secret);
            if (c.secret) {
                EXPECT_FALSE(log.contains("damaged"));
                continue;
            }
            EXPECT_TRUE(log.contains("damaged"));
            const QStringList aside = siblings(store.path(), ".damaged-*");
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(fileBytes(QFileInfo(store.path()).absolutePath() + '/' + aside.first()),
                      content);
            EXPECT_FALSE(QFile::exists(store.path()));
            // The store goes on in a fresh file.
            EXPECT_TRUE(keychain::set("userKey", "svc", "uk-2"));
            EXPECT_TRUE(defaults::setValue("courier", QJsonObject{{"secret", "uk-2"}}));
            EXPECT_EQ(store.secret(), QStringLiteral("uk-2"));
        }
    }
}

// A write that would have to cut a text or a key at U+0000 stores nothing: cut short, "a\0b"
// would land on "a", and a secret would lose its tail.
TEST_F(PlistFileTest, WriteOfAZeroCharacterIsRefusedAndLogged) {
    const QString withZero = "a" + QString(kZero) + "b";
    ASSERT_TRUE(defaults::setValue("a", 7));
    ASSERT_TRUE(keychain::set("userKey", "svc", "uk-1"));
    const QByteArray defaultsBefore = fileBytes(defaults::path());
    const QByteArray keychainBefore = fileBytes(keychain::path());

    const struct Case {
        const char* name;
        std::function<bool()> write;
    } cases[] = {
        {"key", [&] { return defaults::setValue(withZero, 1); }},
        {"text", [&] { return defaults::setValue("note", withZero); }},
        {"key inside a dictionary",
         [&] {
             return defaults::setValue("d", QJsonObject{{withZero, 1}});
         }},
        {"text inside an array",
         [&] {
             return defaults::setValue("l", QJsonArray{"ok", QJsonArray{withZero}});
         }},
        {"keychain secret", [&] { return keychain::set("userKey", "svc", "uk-" + withZero); }},
        {"keychain account", [&] { return keychain::add(withZero, "svc", "uk-2"); }},
    };
    for (const Case& c : cases) {
        console::Capture log;
        EXPECT_FALSE(c.write()) << c.name;
        ASSERT_EQ(log.lines().size(), 1) << c.name;
        EXPECT_TRUE(log.lines().first().contains("U+0000")) << c.name;
        EXPECT_FALSE(log.lines().first().contains("uk-")) << c.name << ": no secret in the log";
    }
    EXPECT_EQ(fileBytes(defaults::path()), defaultsBefore);
    EXPECT_EQ(fileBytes(keychain::path()), keychainBefore);
    // Nothing of the refused values lingers in memory for a later write to carry out.
    EXPECT_TRUE(defaults::setValue("b", 2));
    defaults::reload();
    EXPECT_EQ(defaults::value("a"), 7);
    EXPECT_EQ(defaults::value("b"), 2);
    for (const char* key : {"note", "d", "l"}) {
        EXPECT_TRUE(defaults::value(key).isUndefined()) << key;
    }
    EXPECT_TRUE(defaults::value(withZero).isUndefined());
    EXPECT_EQ(keychain::password("userKey", "svc"), QStringLiteral("uk-1"));

    console::Capture log;
    const QString list = files::documentsDirectory() + "/SCAN_PELK_NUMBER_PLIST.plist";
    EXPECT_FALSE(defaults::writePlist(list, QJsonArray{QJsonObject{{"odd", withZero}}}));
    EXPECT_FALSE(QFile::exists(list));
    EXPECT_TRUE(log.contains("U+0000"));
}

// An interrupted write leaves its temporary file (for the keychain it may hold the user key);
// the store removes it when it opens next, but never the file of a write still going on.
TEST_F(PlistFileTest, LeftoversOfInterruptedWritesAreRemovedWhenTheStoreOpens) {
    const struct Case {
        const char* name;
        QString path;
        std::function<bool()> write;
        std::function<void()> open;
    } cases[] = {
        {"user defaults", defaults::path(),
         [] {
             return defaults::setValue("courier", QJsonObject{{"secret", "uk-new"}});
         },
         [] {
             defaults::reload();
             defaults::value("courier");
         }},
        {"keychain", keychain::path(), [] { return keychain::set("userKey", "svc", "uk-new"); },
         [] {
             keychain::reload();
             keychain::password("userKey", "svc");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(keychain::set("userKey", "svc", "uk-old"));
        ASSERT_TRUE(defaults::setValue("courier", QJsonObject{{"secret", "uk-old"}}));
        {
            files::InterruptWritesScope interrupted;
            console::Capture quiet;
            EXPECT_FALSE(c.write());
        }
        ASSERT_EQ(siblings(c.path, ".tmp-*").size(), 1) << "left behind, as after a crash";

        // One more, still being written by another launch that holds it.
        const QString live = c.path + ".tmp-LIVE01";
        writeFile(live, "<?xml");
        const int fd = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

        c.open();
        EXPECT_EQ(siblings(c.path, ".tmp-*"), QStringList{QFileInfo(live).fileName()});
        ::close(fd);
        c.open();
        EXPECT_TRUE(siblings(c.path, ".tmp-*").isEmpty());
        EXPECT_FALSE(siblings(c.path, "*").isEmpty()) << "the store itself stays";
    }
    EXPECT_EQ(keychain::password("userKey", "svc"), QStringLiteral("uk-old"));
}

// The keychain keeps what it read, yet a file another instance replaced (a write is a rename)
// or removed is seen at the next call.
TEST_F(PlistFileTest, KeychainSeesAnotherInstancesWrite) {
    ASSERT_TRUE(keychain::set("userKey", "svc", "uk-old"));
    EXPECT_EQ(keychain::password("userKey", "svc"), QStringLiteral("uk-old"));
    const QJsonObject item{{"account", "userKey"}, {"service", "svc"}, {"secret", "uk-new"}};
    ASSERT_TRUE(defaults::writePlist(keychain::path(), QJsonArray{item}));
    EXPECT_EQ(keychain::password("userKey", "svc"), QStringLiteral("uk-new"));
    ASSERT_TRUE(QFile::remove(keychain::path()));
    EXPECT_EQ(keychain::password("userKey", "svc"), std::nullopt);
}

// Inputs that once brought the reader down, or showed it reading what it could not write back
// (found by fuzzing). Each reads without a crash, and what it reads writes back and reads again
// to the same file.
TEST_F(PlistFileTest, ReaderSurvivesKnownHostileInputs) {
    const QDir dir(QStringLiteral(KR_TEST_DATA_DIR "/plist"));
    const QStringList names = dir.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QJsonValue value = defaults::fromPlistBytes(fileBytes(dir.filePath(name)));
        if (value.isUndefined()) {
            continue;
        }
        const QByteArray written = defaults::toPlistXml(value);
        ASSERT_FALSE(written.isEmpty());
        EXPECT_EQ(defaults::toPlistXml(defaults::fromPlistBytes(written)), written);
    }
}

}  // namespace
