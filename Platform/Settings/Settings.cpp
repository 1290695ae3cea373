/*
 * Loads one JSON settings file on first use and serves values from the copy in memory. The
 * accessors go through all(), which triggers the load; a failed load leaves an empty object, so
 * lookups then find nothing and text() gives its fallback.
 */
#include "Settings.h"

#include "Console/Console.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

namespace settings {

namespace {

bool loaded = false;
bool readable = false;
QJsonObject data;

void load() {
    // Old values are cleared first, so a failed reload does not leave them behind. Setting loaded
    // before reading means a bad file is tried and logged once, not at each lookup.
    data = QJsonObject();
    loaded = true;
    readable = false;
    const QString file = path();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        console::log(QStringLiteral("settings: cannot read %1 (%2)").arg(file, in.errorString()));
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        // Only the parser's reason and the position: the file's text may hold secrets.
        console::log(QStringLiteral("settings: %1 is damaged (%2 at offset %3)")
                         .arg(file, error.errorString())
                         .arg(error.offset));
        return;
    }
    if (!doc.isObject()) {
        console::log(QStringLiteral("settings: %1 holds no JSON object").arg(file));
        return;
    }
    data = doc.object();
    readable = true;
}

}  // namespace

QString builtInPath() {
    return QStringLiteral(":/config/settings.json");
}

QString path() {
    const QString fromEnv = qEnvironmentVariable("KR_SETTINGS");
    // A variable set to an empty string counts as unset.
    return fromEnv.isEmpty() ? builtInPath() : fromEnv;
}

const QJsonObject& all() {
    if (!loaded) {
        load();
    }
    return data;
}

bool usable() {
    // Forces the first load, without which readable would still hold its initial false.
    all();
    return readable;
}

QJsonValue value(const QString& dottedPath) {
    QJsonValue current = all();
    // For "sdk.pushAppKey" the first pass steps into the "sdk" object and the second takes
    // "pushAppKey" from it. If "sdk" were a string, the second pass would return undefined.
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
    // A value of another type, such as a number, gives the fallback too; an empty string in the
    // file is returned as it is.
    return v.isString() ? v.toString() : fallback;
}

void reload() {
    // The new content goes into the same object, so a reference obtained earlier from all() shows
    // it as well.
    load();
}

}  // namespace settings
