#include "Keychain.h"

#include "Defaults/PlistFile.h"
#include "Files/Files.h"

#include <QJsonArray>
#include <QJsonObject>

namespace keychain {

namespace {

const QString kAccount = QStringLiteral("account");
const QString kService = QStringLiteral("service");
const QString kSecret = QStringLiteral("secret");

QJsonArray items() {
    return defaults::readPlist(path(), QJsonValue::Array).value.toArray();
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

bool store(QJsonArray list, qsizetype at, const QString& account, const QString& service,
           const QString& secret) {
    const QJsonObject item{{kAccount, account}, {kService, service}, {kSecret, secret}};
    if (at < 0) {
        list.append(item);
    } else {
        list.replace(at, item);
    }
    return defaults::writePlist(path(), list);
}

}  // namespace

QString path() {
    return files::dataRoot() + QStringLiteral("/Library/Keychain.plist");
}

bool add(const QString& account, const QString& service, const QString& secret) {
    const QJsonArray list = items();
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
    return list.at(at).toObject().value(kSecret).toString();
}

bool remove(const QString& account, const QString& service) {
    QJsonArray list = items();
    const qsizetype at = find(list, account, service);
    if (at < 0) {
        return true;
    }
    list.removeAt(at);
    return defaults::writePlist(path(), list);
}

}  // namespace keychain
