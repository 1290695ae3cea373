/*
 * Turns an address that a web page is about to load into a share request, and masks secrets in
 * addresses bound for the console. parse() hears only pages that isServicePage() accepts, cuts the
 * request at each "::" and has shareAddress() put the second and third parts under the share
 * server. loggable() works apart from these and touches only the query.
 */
#include "Base/KRShareLink.h"

#include "Base/Utils/KRLogFormat.h"
#include "Network/KRServiceConstants.h"

#include <QStringList>
#include <QUrlQuery>

KRShareLink KRShareLink::parse(const QUrl& request, const QUrl& page) {
    KRShareLink link;
    if (!isServicePage(page)) {
        return link;
    }
    // "share::/a?x=1::/b" gives "share", "/a?x=1" and "/b". Text without "::" comes back as one
    // part, so first() has something to read either way.
    const QStringList parts = request.toString().split(QStringLiteral("::"));
    link.opensSheet = parts.first() == QStringLiteral("share");
    if (parts.size() >= 2) {
        link.hasShareURL = true;
        link.shareURL = shareAddress(parts.at(1));
    }
    if (parts.size() >= 3) {
        link.hasAfterShareURL = true;
        link.afterShareURL = shareAddress(parts.at(2));
    }
    return link;
}

bool KRShareLink::isServicePage(const QUrl& page) {
    if (!page.isValid() || page.host().isEmpty() ||
        (page.scheme() != QStringLiteral("http") && page.scheme() != QStringLiteral("https"))) {
        return false;
    }
    for (const QString& base :
         {KRActionServerBase(), KRResourceServerBase(), KRApiServerBase(), KRShareServerBase()}) {
        const QUrl server(base);
        // Ports are compared as written: port(-1) gives -1 for an address that names none.
        if (!server.host().isEmpty() &&
            server.host().compare(page.host(), Qt::CaseInsensitive) == 0 &&
            server.port(-1) == page.port(-1)) {
            return true;
        }
    }
    return false;
}

QString KRShareLink::shareAddress(const QString& path) {
    QUrl address(KRShareServerBase());
    QString rest = path;
    QString fragment;
    QString query;
    // The fragment is cut first, since a "?" after the "#" belongs to it: "a?x=1#b?c" leaves path
    // "a", query "x=1" and fragment "b?c".
    if (const int hash = rest.indexOf('#'); hash >= 0) {
        fragment = rest.mid(hash + 1);
        rest.truncate(hash);
    }
    if (const int mark = rest.indexOf('?'); mark >= 0) {
        query = rest.mid(mark + 1);
        rest.truncate(mark);
    }
    // The path only ever extends the server's own path; nothing of the page's text reaches
    // the scheme, host or port.
    QString base = address.path();
    if (!base.endsWith('/')) {
        base += '/';
    }
    while (rest.startsWith('/') || rest.startsWith('\\')) {
        rest.remove(0, 1);
    }
    address.setPath(base + rest, QUrl::TolerantMode);
    address.setQuery(query.isEmpty() ? QString() : query, QUrl::TolerantMode);
    address.setFragment(fragment.isEmpty() ? QString() : fragment, QUrl::TolerantMode);
    return address.toString();
}

QString KRShareLink::loggable(const QUrl& url) {
    QUrlQuery query(url);
    bool masked = false;
    // queryItems() returns a list of its own, so query can be changed inside the loop.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (KRLogFormat::isSecretKey(key)) {
            query.removeAllQueryItems(key);
            query.addQueryItem(key, KRLogFormat::kMask);
            masked = true;
        }
    }
    QUrl shown(url);
    if (masked) {
        shown.setQuery(query);
    }
    return shown.toString();
}
