/*
 * Answers questions about the system, the machine and this installation from Qt, the kernel's DMI
 * file, the settings and one identifier file under the data root. Only the identifier is ever
 * written.
 */
#include "Device.h"

#include "Files/Files.h"
#include "Settings/Settings.h"

#include <QFile>
#include <QSysInfo>
#include <QUuid>

namespace device {

namespace {

QString readIdentifier(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString text = QString::fromLatin1(f.readAll()).trimmed();
    // Text that is no UUID gives the same empty result as a missing file, so vendorIdentifier()
    // replaces both.
    return QUuid::fromString(text).isNull() ? QString() : text;
}

}  // namespace

QString systemName() {
    return QSysInfo::productType();
}

QString systemVersion() {
    return QSysInfo::productVersion();
}

QString model() {
    QFile dmi(QStringLiteral("/sys/class/dmi/id/product_name"));
    if (dmi.open(QIODevice::ReadOnly)) {
        const QString name = QString::fromUtf8(dmi.readAll()).trimmed();
        if (!name.isEmpty()) {
            return name;
        }
    }
    return QSysInfo::currentCpuArchitecture();
}

QString vendorIdentifierPath() {
    return files::dataRoot() + QStringLiteral("/Library/VendorIdentifier");
}

QString vendorIdentifier() {
    const QString file = vendorIdentifierPath();
    QString id = readIdentifier(file);
    if (id.isEmpty()) {
        // Of two instances starting together, one creates the file and both read it.
        const QString fresh = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        // A file still here held no usable identifier; createExclusively() would refuse to write
        // over it.
        if (QFile::exists(file)) {
            files::moveAside(file);
        }
        // The result is not checked: if another instance created the file first, reading it back
        // yields that identifier and fresh is dropped.
        files::createExclusively(file, fresh.toLatin1());
        id = readIdentifier(file);
    }
    return id;
}

QString bundleIdentifier() {
    return settings::text(QStringLiteral("app.bundleIdentifier"));
}

}  // namespace device
