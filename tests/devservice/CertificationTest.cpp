/*
 * Checks a courier's certification against a running devservice: looking up sites by region and
 * company, the submission that changes the certification state, and the logos served over plain
 * HTTP. The fixture logs in during set-up, so the tests' socket requests are made as a courier
 * already logged in. The logo test goes round that socket and addresses the service by its host
 * and port.
 */
#include "QtPrinters.h"
#include "SocketTest.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace devservicecertification {

// The certification's calls as devservice answers them: companies (3004), sites by region
// and company (3035), the submission (3001), and the companies' logos.
class CertificationServiceTest : public devservicesocket::SocketTest {
protected:
    void SetUp() override {
        SocketTest::SetUp();
        // A fatal failure in the base leaves only the base's own SetUp, so it has to be asked
        // about here.
        if (HasFatalFailure()) {
            return;  // the base set-up has failed: nothing below would hold
        }
        logIn();
    }
    // The region's entries go into the body as they are, so a case decides whether an id travels
    // as text or as a number. A reply without siteList reads as an empty list.
    QStringList siteNames(const QJsonObject& region) {
        QJsonObject body{{"code", 3035}, {"ver", "1.0.0"}};
        for (auto it = region.begin(); it != region.end(); ++it) {
            body.insert(it.key(), it.value());
        }
        QStringList names;
        for (const QJsonValue& site : request("c.h.r", body).value("siteList").toArray()) {
            names << site["siteName"].toString();
        }
        return names;
    }
};

TEST_F(CertificationServiceTest, SitesAreFoundByRegionAndCompany) {
    struct Case {
        const char* name;
        QJsonObject region;
        QStringList sites;
    };
    const QJsonObject pudong{{"provId", "310000"}, {"townId", "310100"}, {"areaId", "310115"}};
    // The region is taken by value, so adding a company leaves the shared pudong object as it was
    // for the next case.
    auto with = [](QJsonObject region, const QJsonValue& company) {
        region.insert("corId", company);
        return region;
    };
    const Case cases[] = {
        {"one company", with(pudong, "7"), {"张江站", "金桥站"}},
        {"another company there", with(pudong, "9"), {"陆家嘴站"}},
        {"a company without sites there", with(pudong, "12"), {}},
        {"no company", with(pudong, ""), {}},
        {"ids as numbers",
         {{"provId", 310000}, {"townId", 310100}, {"areaId", 310115}, {"corId", 7}},
         {"张江站", "金桥站"}},
        {"a region listed without sites",
         {{"provId", "110000"}, {"townId", "110100"}, {"areaId", "110101"}, {"corId", "7"}},
         {}},
        {"a region not listed", with({{"provId", "1"}, {"townId", "2"}, {"areaId", "3"}}, "7"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are compared in order, so 张江站 has to come before 金桥站.
        EXPECT_EQ(siteNames(c.region), c.sites);
    }
}

TEST_F(CertificationServiceTest, ASubmissionPutsTheCourierUnderReview) {
    const QJsonObject companies = request("c.h.r", {{"code", 3004}, {"ver", "1.0.0"}});
    EXPECT_EQ(companies["corList"].toArray().size(), 3);
    EXPECT_EQ(companies["corList"][0].toObject(),
              (QJsonObject{{"corId", "7"}, {"name", "顺达快递"}}));
    // Asks for the courier's record anew at each call, so the same lambda reads the state on both
    // sides of the submission: 3 before it, 1 after.
    auto auth = [this] {
        return request("c.h.r", {{"code", 3033}, {"ver", "1.0.0"}}).value("auth").toInt();
    };
    EXPECT_EQ(auth(), 3);
    EXPECT_EQ(
        request("c.h.r", {{"code", 3001}, {"ver", "1.0.0"}, {"workId", "SD1"}})["code"].toInt(),
        200);
    EXPECT_EQ(auth(), 1);
}

TEST_F(CertificationServiceTest, EachCompanyHasItsLogo) {
    QNetworkAccessManager network;
    for (const char* id : {"7", "9", "12"}) {
        SCOPED_TRACE(id);
        QNetworkReply* reply =
            network.get(QNetworkRequest(QUrl(QStringLiteral("http://%1:%2/res/res/images/%3.png")
                                                 .arg(service->host())
                                                 .arg(service->port())
                                                 .arg(id))));
        // The get returns before the answer is there, so the status and the bytes are read after
        // the reply has finished.
        ASSERT_TRUE(krtest::waitUntil([reply] { return reply->isFinished(); }));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // The status alone would not show that an image came; byte 0x89 and the letters PNG open a
        // PNG file's signature.
        EXPECT_TRUE(reply->readAll().startsWith("\x89PNG"));
        reply->deleteLater();
    }
}

}  // namespace devservicecertification
