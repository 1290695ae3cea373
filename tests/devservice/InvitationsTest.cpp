/*
 * Checks the invitation operations over the courier's socket and the share pages over HTTP.
 * Records need a login and come in pages, and the total has to agree with what the pages hold. A
 * share page is fetched without a login and answers 200 when the link's signature is the MD5 of
 * its id and that page's salt; the salts come from the settings.
 */
#include "QtPrinters.h"
#include "Settings/Settings.h"
#include "SocketTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QUrl>

namespace devserviceinvitations {

// Hashes the UTF-8 bytes and gives 32 lowercase hex digits, the form the links carry.
QString md5(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Invitation totals (3065), records (3066) and the share pages, as devservice serves them.
class DevserviceInvitationsTest : public devservicesocket::SocketTest {
protected:
    // The page is any JSON value, so a case can send text where a number is usual.
    QJsonObject records(const QJsonValue& page) {
        return request("c.h.r", {{"code", 3066}, {"ver", "1.0.0"}, {"page", page}});
    }
    // The query is appended as it stands, so a caller has to percent-encode its values first.
    QString sharePage(const QString& path, const QString& query) {
        return settings::text("server.shareBase") + path + "?" + query;
    }
};

TEST_F(DevserviceInvitationsTest, RecordsComeTwentyAPageForACourierLoggedIn) {
    // Asked before logIn, because the same page answers 200 afterwards.
    EXPECT_EQ(records(1).value("code").toInt(), 202);
    logIn();
    // The 25 records put 20 on page 1 and 5 on page 2; page 3 lies past the end and is an empty
    // success, not a refusal. The text "2" is taken as page 2, while 0 and "x" are refused.
    struct Case {
        QJsonValue page;
        int code;
        int count;
    } const cases[] = {{1, 200, 20},  {2, 200, 5}, {3, 200, 0},
                       {"2", 200, 5}, {0, 202, 0}, {"x", 202, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toVariant().toString().toStdString());
        const QJsonObject reply = records(c.page);
        EXPECT_EQ(reply.value("code").toInt(), c.code);
        EXPECT_EQ(reply.value("recordList").toArray().size(), c.count);
    }
    const QJsonObject totals = request("c.h.r", {{"code", 3065}, {"ver", "1.0.0"}});
    EXPECT_EQ(totals.value("totalCount").toInt(), 25);
}

TEST_F(DevserviceInvitationsTest, SharePagesTakeOnlyALinkSignedForItsOwnId) {
    const QString invite = settings::text("signing.inviteSalt");
    const QString recruit = settings::text("signing.recruitSalt");
    // The id is followed directly by the salt in the signed text. In the encoded case the
    // signature covers the plain id, "10 01&x", while the link carries 10%2001%26x, so the service
    // has to decode the id before checking it; a bare & would end the parameter early.
    struct Case {
        const char* name;
        QString path;
        QString query;
        int status;
    } const cases[] = {
        {"invite", "pemw/btoc_award/clickUrl",
         "signature=" + md5("1001" + invite) + "&btocAward.courierid=1001", 200},
        {"another id", "pemw/btoc_award/clickUrl",
         "signature=" + md5("1001" + invite) + "&btocAward.courierid=1002", 403},
        {"no id", "pemw/btoc_award/clickUrl", "signature=" + md5("1001" + invite), 403},
        {"the other salt", "pemw/btoc_award/clickUrl",
         "signature=" + md5("1001" + recruit) + "&btocAward.courierid=1001", 403},
        {"recruit", "pemw/invite_courier_award/entrance",
         "signature=" + md5("1001" + recruit) + "&inviteCourierAward.shareuserid=1001", 200},
        {"recruit, encoded id", "pemw/invite_courier_award/entrance",
         "signature=" + md5("10 01&x" + recruit) + "&inviteCourierAward.shareuserid=10%2001%26x",
         200},
        {"no such page", "pemw/other", "signature=x", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(krtest::httpStatus(sharePage(c.path, c.query)), c.status);
    }
}

}  // namespace devserviceinvitations
