/*
 * Reads the service's addresses, socket settings and default signing key from the settings, anew
 * on each call. The bases feed the functions that build full addresses, and the action base also
 * supplies the socket host when none is listed.
 */
#include "KRServiceConstants.h"

#include "Settings/Settings.h"

#include <QJsonArray>
#include <QUrl>

QString KRActionServerBase() {
    return settings::text(QStringLiteral("server.actionBase"));
}

QString KRResourceServerBase() {
    return settings::text(QStringLiteral("server.resourceBase"));
}

// The base must bring its own closing "/", as none is added here. Encoding keeps an ID such as
// "a/b" one path segment, "a%2Fb".
QString KRCompanyLogoAddress(const QString& companyID) {
    return KRResourceServerBase() + QStringLiteral("res/images/") +
           QString::fromLatin1(QUrl::toPercentEncoding(companyID)) + QStringLiteral(".png");
}

QString KRApiServerBase() {
    return settings::text(QStringLiteral("server.apiBase"));
}

QString KRApiServerAddress(const QString& path) {
    QString base = KRApiServerBase();
    if (!base.endsWith(u'/')) {
        base += u'/';
    }
    // The service writes its pages from the root ("/web/..."): that "/" is the base's own.
    qsizetype start = 0;
    // Skips every leading "/": "//web/a" is joined as "web/a".
    while (start < path.size() && path.at(start) == u'/') {
        ++start;
    }
    return base + path.mid(start);
}

QString KRShareServerBase() {
    return settings::text(QStringLiteral("server.shareBase"));
}

QStringList KRSocketHosts() {
    QStringList hosts;
    // A setting that is no array gives no hosts, and entries that are no text count as empty.
    for (const QJsonValue& host : settings::value(QStringLiteral("server.socketHosts")).toArray()) {
        if (!host.toString().isEmpty()) {
            hosts.append(host.toString());
        }
    }
    if (hosts.isEmpty()) {
        // Only the host name is kept, without scheme, port or path.
        const QString actionHost = QUrl(KRActionServerBase()).host();
        if (!actionHost.isEmpty()) {
            hosts.append(actionHost);
        }
    }
    return hosts;
}

QString KRSocketScheme() {
    const QJsonValue scheme = settings::value(QStringLiteral("server.socketScheme"));
    if (scheme.isUndefined()) {
        return QStringLiteral("ws");
    }
    // A value that is no text is refused too, never read as the plain default.
    return scheme.isString() ? scheme.toString() : QStringLiteral("<not a text>");
}

QString KRDefaultSignKey() {
    return settings::text(QStringLiteral("signing.defaultSignKey"));
}
