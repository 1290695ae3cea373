#pragma once

#include <QString>
#include <QStringList>

// The service's addresses and keys. The four base addresses and the default signing key are
// deployment values shared with the service, so they come from the settings file
// ("server.*", "signing.defaultSignKey") that devservice reads too; each call reads the file
// as it stands. The action base ends in "actions/"; the others end in "/".
QString KRActionServerBase();
QString KRResourceServerBase();
QString KRApiServerBase();
QString KRShareServerBase();
// The address of a path under the API base, with one "/" between them whatever the settings
// file's base ends in and whether the path begins with "/" or not.
QString KRApiServerAddress(const QString& path);
// The socket hosts a server lookup may send the client to ("server.socketHosts"); while that
// list is absent or names no host, only the action server's own host. The lookup reply is
// unsigned, so the auto-login and its user key go nowhere else.
QStringList KRSocketHosts();
// The socket's scheme ("server.socketScheme"): "ws" when absent, "wss" for TLS; any other
// value as written, for the connection to refuse.
QString KRSocketScheme();
// The address of a courier company's logo on the resource server, "res/images/<id>.png": the
// id escaped as one path segment, so an id holding "/", "?" or "#" still names one file and
// cannot reach another path or turn into a query.
QString KRCompanyLogoAddress(const QString& companyID);
// The signing key of every body while no courier is logged in, and of every image upload.
QString KRDefaultSignKey();

// The reply's code, the operation version and the reply's message.
inline const QString KRReplyCodeKey = QStringLiteral("code");
inline const QString KRVersionKey = QStringLiteral("ver");
inline const QString KRReplyMessageKey = QStringLiteral("msg");
