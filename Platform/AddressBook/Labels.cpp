/*
 * Turns a stored label into its Chinese word by way of a hash that is built on the first call and
 * kept for the process.
 */
#include "Labels.h"

#include <QHash>

namespace abook {

QString localizedLabel(const QString& label) {
    static const QHash<QString, QString> words{
        {label::kMobile, QStringLiteral("手机")},
        {label::kMain, QStringLiteral("主要")},
        {label::kHome, QStringLiteral("住宅")},
        {label::kWork, QStringLiteral("工作")},
        {label::kOther, QStringLiteral("其他")},
        {label::kHomeFax, QStringLiteral("住宅传真")},
        {label::kWorkFax, QStringLiteral("工作传真")},
        {label::kOtherFax, QStringLiteral("其他传真")},
        {label::kPager, QStringLiteral("传呼")},
        {label::kHomePage, QStringLiteral("主页")},
        {label::kAnniversary, QStringLiteral("纪念日")},
    };
    // The label is its own default, so one missing from the table comes back unchanged.
    return words.value(label, label);
}

}  // namespace abook
