/*
 * Checks how KRShareLink reads a page's request to share and how it writes an address for the log.
 * A request is cut at "::": a leading "share" asks for the sheet, the second part names the
 * address to share, the third the address for afterwards. parse() also takes the page that asked,
 * and a request from another host or port, or from an empty page, comes back with nothing set.
 */
#include "Base/KRShareLink.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The service's hosts come from the settings file the tests run with.
const QUrl servicePage("http://127.0.0.1:18080/share/invite.html");

TEST(ShareLinkTest, ServicePageLinksNameTheSheetAndAddresses) {
    struct Case {
        const char* what;
        QUrl request;
        QUrl page;
        bool sheet;
        QString share;  // null: not set
        QString after;
    };
    // In the last row the second part is "//evil.example/x". Its leading slashes must go, or it
    // would name a host of its own instead of a path under /share/.
    const Case cases[] = {
        {"a full link", QUrl("share::invite.html?u=1::done.html"), servicePage, true,
         "http://127.0.0.1:18080/share/invite.html?u=1", "http://127.0.0.1:18080/share/done.html"},
        {"two parts set only the address to share", QUrl("share::invite.html"), servicePage, true,
         "http://127.0.0.1:18080/share/invite.html", QString()},
        {"a plain share opens the sheet alone", QUrl("share"), servicePage, true, QString(),
         QString()},
        {"'::' without share still names the address", QUrl("http://127.0.0.1:18080/res/a::b.html"),
         servicePage, false, "http://127.0.0.1:18080/share/b.html", QString()},
        {"an ordinary page asks nothing", QUrl("http://127.0.0.1:18080/res/a.html"), servicePage,
         false, QString(), QString()},
        {"a foreign page is not heard", QUrl("share::invite.html::done.html"),
         QUrl("http://ads.example.net/x.html"), false, QString(), QString()},
        {"another port of the same host is foreign", QUrl("share::a::b"),
         QUrl("http://127.0.0.1:9999/"), false, QString(), QString()},
        {"the first load names no page", QUrl("share::a::b"), QUrl(), false, QString(), QString()},
        {"a path cannot move the host", QUrl("share:://evil.example/x::@evil.example"), servicePage,
         true, "http://127.0.0.1:18080/share/evil.example/x",
         "http://127.0.0.1:18080/share/@evil.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KRShareLink link = KRShareLink::parse(c.request, c.page);
        EXPECT_EQ(link.opensSheet, c.sheet);
        EXPECT_EQ(link.hasShareURL, !c.share.isNull());
        // A null and an empty QString compare equal, so this line alone cannot tell "not set" from
        // "set to nothing"; the flag checked above does.
        EXPECT_EQ(link.shareURL, c.share.isNull() ? QString() : c.share);
        EXPECT_EQ(link.hasAfterShareURL, !c.after.isNull());
        EXPECT_EQ(link.afterShareURL, c.after.isNull() ? QString() : c.after);
        // Parsed again as a URL, because equal text does not show which part would be taken for
        // the host.
        if (link.hasShareURL) {
            EXPECT_EQ(QUrl(link.shareURL).host(), "127.0.0.1");
        }
    }
}

TEST(ShareLinkTest, SecretsInAddressesAreMaskedForTheLog) {
    const QString line = KRShareLink::loggable(
        QUrl("http://127.0.0.1:18080/web/courier/autoLogin?userKey=abc123&userId=7&redirect=x"));
    EXPECT_FALSE(line.contains("abc123"));
    EXPECT_TRUE(line.contains("userId=7"));
    // The key's name stays in the line; its value alone is masked.
    EXPECT_TRUE(line.contains("userKey="));
    EXPECT_EQ(KRShareLink::loggable(QUrl("share::a::b")), "share::a::b");
}

}  // namespace
