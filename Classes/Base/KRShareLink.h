#pragma once

#include <QString>
#include <QUrl>

// What a web page's request asks of the share bridge. A service page asks to be shared by
// loading "share::<page path>::<after-share path>", both relative to the share server; any
// address holding "::" also names the two addresses. Only the service's own pages are
// heard: a foreign page (an ad, a redirect target) could otherwise plant its own address.
class KRShareLink {
public:
    bool opensSheet = false;
    bool hasShareURL = false;
    bool hasAfterShareURL = false;
    QString shareURL;
    QString afterShareURL;

    // request: the address about to load; page: the page that asked for it.
    static KRShareLink parse(const QUrl& request, const QUrl& page);
    // The share server's address for a path: its scheme, host and port always, whatever the
    // path holds.
    static QString shareAddress(const QString& path);
    // Whether the page lies on one of the service's hosts (those of the settings' server
    // bases).
    static bool isServicePage(const QUrl& page);
    // The address as the console may show it: secret query values masked.
    static QString loggable(const QUrl& url);
};
