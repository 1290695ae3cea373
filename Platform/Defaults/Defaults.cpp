#include "Defaults.h"

#include "Console/Console.h"
#include "Files/Files.h"
#include "PlistFile.h"

#include <QJsonObject>

namespace defaults {

namespace {

struct Store {
    QString path;  // the file the values came from; empty before the first load
    QJsonObject values;
    bool onDisk = true;
};

Store& store() {
    static Store s;
    return s;
}

// The values of the current data root; loads them when the root changed since the last call.
Store& loaded() {
    Store& s = store();
    const QString file = path();
    if (s.path != file) {
        s.path = file;
        s.onDisk = true;
        s.values = readPlist(file, QJsonValue::Object).value.toObject();
    }
    return s;
}

bool save(Store& s) {
    s.onDisk = writePlist(s.path, s.values);
    if (!s.onDisk) {
        console::log(QStringLiteral("defaults: cannot write %1").arg(s.path));
    }
    return s.onDisk;
}

}  // namespace

QString path() {
    return files::dataRoot() + QStringLiteral("/Library/Preferences/UserDefaults.plist");
}

QJsonValue value(const QString& key) {
    return loaded().values.value(key);
}

bool setValue(const QString& key, const QJsonValue& value) {
    // An object cannot hold an undefined value, so removals go their own way.
    if (value.isNull() || value.isUndefined()) {
        return remove(key);
    }
    return setValues(QJsonObject{{key, value}});
}

bool storable(const QJsonValue& value) {
    return !holdsZeroCharacter(value);
}

bool setValues(const QJsonObject& values) {
    // Refused before they reach memory: kept there, they would fail every later write too.
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.key().contains(QChar(u'\0')) || holdsZeroCharacter(it.value())) {
            console::log(QStringLiteral("defaults: value under \"%1\" not stored: a key or text "
                                        "holds U+0000")
                             .arg(QString(it.key()).replace(QChar(u'\0'), QStringLiteral("\\0"))));
            return false;
        }
    }
    Store& s = loaded();
    bool changed = false;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QJsonValue value = it.value();
        if (value.isNull() || value.isUndefined()) {
            if (s.values.contains(it.key())) {
                s.values.remove(it.key());
                changed = true;
            }
        } else if (s.values.value(it.key()) != value) {
            s.values.insert(it.key(), value);
            changed = true;
        }
    }
    // Every launch stores its flags again; unchanged, they cost no write (and no flush).
    return changed ? save(s) : (s.onDisk || save(s));
}

bool remove(const QString& key) {
    Store& s = loaded();
    if (!s.values.contains(key)) {
        return s.onDisk || save(s);
    }
    s.values.remove(key);
    return save(s);
}

bool synchronize() {
    Store& s = loaded();
    return s.onDisk || save(s);
}

void reload() {
    store().path.clear();
}

}  // namespace defaults
