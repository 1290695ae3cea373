/*
 * Keeps password items as a JSON array in one property list file, with the last read cached beside
 * a stamp of that file. Lookups and changes start from items(), which reads the file again when
 * its path or stamp differs. Changes work on a copy of the array and end in writeItems(), which
 * drops the cache and writes the whole list. The cache and the flag that refuses writes are shared
 * by the whole process, with no lock around them.
 */
#include "Keychain.h"

#include "Defaults/PlistFile.h"
#include "Files/Files.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <sys/stat.h>

namespace keychain {

namespace {

const QString kAccount = QStringLiteral("account");
const QString kService = QStringLiteral("service");
const QString kSecret = QStringLiteral("secret");

// What a stat of the file tells of it; equal while nobody replaced or changed the file.
struct KeychainFileStamp {
    bool exists = false;
    ino_t inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const KeychainFileStamp&) const = default;
};

KeychainFileStamp stampOf(const QString& file) {
    struct stat info {};
    if (::stat(QFile::encodeName(file).constData(), &info) != 0) {
        // An absent file gives this same stamp each time, so its result can be cached like any
        // other.
        return {};
    }
    // The inode tells a file swapped in by a rename from the one before, even at equal size; the
    // nanoseconds tell apart changes within one second.
    return {true, info.st_ino, qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// The items as last read, and the file they were read from: a caller may look an item up
// on every request it makes, and the file is read again only once it changed.
struct KeychainRead {
    QString path;
    KeychainFileStamp stamp;
    QJsonArray items;
    bool valid = false;
};

KeychainRead& lastRead() {
    static KeychainRead read;
    return read;
}

QJsonArray items() {
    KeychainRead& last = lastRead();
    const QString file = path();
    // Taken before the read: if the file changes in between, the newer items are kept under the
    // older stamp, and the next call reads again. The other order could hold old items under a new
    // stamp.
    const KeychainFileStamp stamp = stampOf(file);
    // The path is compared too, since path() is asked anew on each call and the data root may have
    // moved.
    if (last.valid && last.path == file && last.stamp == stamp) {
        return last.items;
    }
    const defaults::PlistRead read = defaults::readPlist(file, QJsonValue::Array);
    // A damaged file yields a result for this call but is not marked valid, so the next call reads
    // it again.
    last = {file, stamp, read.value.toArray(), read.status != defaults::PlistStatus::Damaged};
    return last.items;
}

bool& writesRefused() {
    static bool refused = false;
    return refused;
}

bool writeItems(const QJsonArray& list) {
    if (writesRefused()) {
        return false;
    }
    // Dropped before the write, so the next call reads the file whether the write worked or not,
    // even if the new stamp equals the old one.
    lastRead().valid = false;
    return defaults::writePlist(path(), list);
}

qsizetype find(const QJsonArray& list, const QString& account, const QString& service) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject item = list.at(i).toObject();
        if (item.value(kAccount).toString() == account &&
            item.value(kService).toString() == service) {
            return i;
        }
    }
    return -1;
}

// The index must come from find() on this same list, with -1 meaning append. The list is taken by
// value, so a failed write leaves the cached items as they were.
bool store(QJsonArray list, qsizetype at, const QString& account, const QString& service,
           const QString& secret) {
    const QJsonObject item{{kAccount, account}, {kService, service}, {kSecret, secret}};
    // The same item stored again costs no write: a caller may store it on every answer.
    if (at >= 0 && list.at(at).toObject() == item) {
        return true;
    }
    if (at < 0) {
        list.append(item);
    } else {
        list.replace(at, item);
    }
    return writeItems(list);
}

}  // namespace

QString path() {
    return files::dataRoot() + QStringLiteral("/Library/Keychain.plist");
}

bool add(const QString& account, const QString& service, const QString& secret) {
    const QJsonArray list = items();
    // An existing item ends the expression before store(), so its secret is not overwritten.
    return find(list, account, service) < 0 && store(list, -1, account, service, secret);
}

bool set(const QString& account, const QString& service, const QString& secret) {
    const QJsonArray list = items();
    return store(list, find(list, account, service), account, service, secret);
}

std::optional<QString> password(const QString& account, const QString& service) {
    const QJsonArray list = items();
    const qsizetype at = find(list, account, service);
    if (at < 0) {
        return std::nullopt;
    }
    // An item stored with an empty secret gives an empty text, which callers can tell from
    // nullopt.
    return list.at(at).toObject().value(kSecret).toString();
}

bool remove(const QString& account, const QString& service) {
    QJsonArray list = items();
    const qsizetype at = find(list, account, service);
    if (at < 0) {
        return true;
    }
    list.removeAt(at);
    return writeItems(list);
}

void reload() {
    lastRead().valid = false;
}

RefuseWritesScope::RefuseWritesScope() {
    writesRefused() = true;
}

RefuseWritesScope::~RefuseWritesScope() {
    writesRefused() = false;
}

}  // namespace keychain
