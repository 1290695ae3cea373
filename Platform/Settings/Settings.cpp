#include "Settings.h"

#include "Console/Console.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

namespace settings {

namespace {

bool loaded = false;
QJsonObject data;

void load() {
    data = QJsonObject();
    loaded = true;
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly)) {
        console::log(QStringLiteral("settings: cannot read %1").arg(path()));
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (!doc.isObject()) {
        // Only the position is reported: the file's text may hold secrets.
        console::log(QStringLiteral("settings: %1 is not a JSON object (offset %2)")
                         .arg(path())
                         .arg(error.offset));
        return;
    }
    data = doc.object();
}

}  // namespace

QString path() {
    const QString fromEnv = qEnvironmentVariable("KR_SETTINGS");
    return fromEnv.isEmpty() ? QStringLiteral(KR_DEFAULT_SETTINGS) : fromEnv;
}

const QJsonObject& all() {
    if (!loaded) {
        load();
    }
    return data;
}

QJsonValue value(const QString& dottedPath) {
    QJsonValue current = all();
    for (const QString& part : dottedPath.split(QLatin1Char('.'))) {
        if (!current.isObject()) {
            return QJsonValue(QJsonValue::Undefined);
        }
        current = current.toObject().value(part);
    }
    return current;
}

QString text(const QString& dottedPath, const QString& fallback) {
    const QJsonValue v = value(dottedPath);
    return v.isString() ? v.toString() : fallback;
}

void reload() { load(); }

}  // namespace settings
