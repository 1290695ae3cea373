#pragma once

#include <QString>

// The labels the address book stores with many-valued properties, and the keys of the parts
// of postal addresses and instant-message accounts. A label of the user's own making is
// stored as typed.
namespace abook {

namespace label {
inline const QString kMobile = QStringLiteral("mobile");
inline const QString kMain = QStringLiteral("main");
inline const QString kHome = QStringLiteral("home");
inline const QString kWork = QStringLiteral("work");
inline const QString kOther = QStringLiteral("other");
inline const QString kHomeFax = QStringLiteral("homeFax");
inline const QString kWorkFax = QStringLiteral("workFax");
inline const QString kOtherFax = QStringLiteral("otherFax");
inline const QString kPager = QStringLiteral("pager");
inline const QString kHomePage = QStringLiteral("homePage");
inline const QString kAnniversary = QStringLiteral("anniversary");
}  // namespace label

namespace part {
inline const QString kStreet = QStringLiteral("street");
inline const QString kCity = QStringLiteral("city");
inline const QString kState = QStringLiteral("state");
inline const QString kZip = QStringLiteral("zip");
inline const QString kCountry = QStringLiteral("country");
inline const QString kCountryCode = QStringLiteral("countryCode");
inline const QString kUsername = QStringLiteral("username");
inline const QString kService = QStringLiteral("service");
}  // namespace part

// The label in the phone's wording (its language is Chinese): the stored label's word
// from a table, or a label of the user's own making as it is.
QString localizedLabel(const QString& label);

}  // namespace abook
