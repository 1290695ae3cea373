#include "KRServiceConstants.h"

#include "Settings/Settings.h"

QString KRActionServerBase() {
    return settings::text(QStringLiteral("server.actionBase"));
}

QString KRResourceServerBase() {
    return settings::text(QStringLiteral("server.resourceBase"));
}

QString KRApiServerBase() {
    return settings::text(QStringLiteral("server.apiBase"));
}

QString KRApiServerAddress(const QString& path) {
    QString base = KRApiServerBase();
    if (!base.endsWith(u'/')) {
        base += u'/';
    }
    return base + path;
}

QString KRShareServerBase() {
    return settings::text(QStringLiteral("server.shareBase"));
}

QString KRDefaultSignKey() {
    return settings::text(QStringLiteral("signing.defaultSignKey"));
}
