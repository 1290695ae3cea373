/*
 * Builds the signed address of a campaign's page. pageOf picks the salt setting, the path and the
 * query key, signature() hashes the stored id with the salt, and link() joins the parts.
 */
#include "KRInviteLinks.h"

#include "Base/Utils/KRValue.h"
#include "Base/Utils/StringExtensions.h"
#include "Network/KRServiceConstants.h"
#include "Settings/Settings.h"
#include "Store/KRLocalUserInfoUtils.h"

#include <QUrl>

namespace invitelinks {

struct CampaignPage {
    const char* saltSetting;
    const char* path;
    const char* idKey;
};

// RecruitCourier leaves the switch for the return at the end, so each path yields a page.
CampaignPage pageOf(KRInviteLinks::Campaign campaign) {
    switch (campaign) {
        case KRInviteLinks::Campaign::InviteClient:
            return {"signing.inviteSalt", "pemw/btoc_award/clickUrl", "btocAward.courierid"};
        case KRInviteLinks::Campaign::RecruitCourier:
            break;
    }
    return {"signing.recruitSalt", "pemw/invite_courier_award/entrance",
            "inviteCourierAward.shareuserid"};
}

// The signature and the query both read the id here, so they agree on it even when it is null and
// becomes an empty text.
QString storedUserId() {
    const QString id = KRValue::textValue(KRLocalUserInfoUtils::getUserId());
    return id.isNull() ? QString("") : id;
}

// Turns "a&b" into "a%26b"; the result is plain ASCII, so reading it as Latin-1 loses nothing.
QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace invitelinks

// Hashes the id as stored, before percent-encoding.
QString KRInviteLinks::signature(Campaign campaign) {
    const QString salt = settings::text(QLatin1String(invitelinks::pageOf(campaign).saltSetting));
    return StringExtensions::MD5(invitelinks::storedUserId() + salt);
}

QString KRInviteLinks::link(Campaign campaign) {
    const invitelinks::CampaignPage page = invitelinks::pageOf(campaign);
    // The id is the courier's own text as stored: encoded, it cannot add to the query.
    return KRShareServerBase() + QLatin1String(page.path) + QStringLiteral("?signature=") +
           invitelinks::encoded(signature(campaign)) + QLatin1Char('&') +
           QLatin1String(page.idKey) + QLatin1Char('=') +
           invitelinks::encoded(invitelinks::storedUserId());
}
