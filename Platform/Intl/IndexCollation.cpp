/*
 * Builds a locale's alphabetical sections with ICU and sorts names by that locale's rules. The
 * constructor flattens ICU's buckets into a list of titles and a table from bucket to section,
 * with "#" as the last section. Lookups then go from name to bucket to section, while comparisons
 * use a separate collator. Either part may fail to load without the other: names then all fall
 * under "#", or compare by plain QString order.
 */
#include "IndexCollation.h"

#include "Console/Console.h"
#include "Settings/Settings.h"

#include <unicode/alphaindex.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <QHash>
#include <vector>

namespace intl {

namespace collation {

icu::UnicodeString toUnicode(const QString& text) {
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString fromUnicode(const icu::UnicodeString& text) {
    // ICU's buffer need not end in a null character, so the length is passed along.
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

const QString kOtherTitle = QStringLiteral("#");

}  // namespace collation

struct IndexCollation::Index {
    std::unique_ptr<icu::AlphabeticIndex::ImmutableIndex> buckets;
    std::unique_ptr<icu::Collator> collator;
    // Section of each of the index's buckets: its letter's section, or "#" for the buckets
    // before, between and after the letters.
    std::vector<int> sectionOfBucket;
    int otherSection = -1;
};

const IndexCollation& IndexCollation::current() {
    static QHash<QString, std::shared_ptr<IndexCollation>> made;
    const QString locale = settings::text(QStringLiteral("app.locale"), QStringLiteral("zh_CN"));
    // The hash holds pointers because an IndexCollation cannot be copied; it also keeps references
    // handed out earlier valid when the hash grows.
    std::shared_ptr<IndexCollation>& slot = made[locale];
    if (!slot) {
        slot = std::make_shared<IndexCollation>(locale);
    }
    return *slot;
}

IndexCollation::IndexCollation(const QString& localeName)
    : localeName_(localeName), index_(std::make_unique<Index>()) {
    const icu::Locale locale(localeName.toLatin1().constData());
    UErrorCode status = U_ZERO_ERROR;
    icu::AlphabeticIndex alphabet(locale, status);
    if (U_SUCCESS(status)) {
        index_->buckets.reset(alphabet.buildImmutableIndex(status));
    }
    if (U_FAILURE(status) || !index_->buckets) {
        console::log(QStringLiteral("intl: no alphabetical index for %1 (%2)")
                         .arg(localeName, QLatin1String(u_errorName(status))));
        index_->buckets.reset();
    }
    // ICU calls do nothing when given a failed status, so without this reset a missing index would
    // cost the collator too.
    status = U_ZERO_ERROR;
    index_->collator.reset(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status)) {
        index_->collator.reset();
    }

    if (index_->buckets) {
        for (int32_t i = 0; i < index_->buckets->getBucketCount(); ++i) {
            const icu::AlphabeticIndex::Bucket* bucket = index_->buckets->getBucket(i);
            if (bucket->getLabelType() == U_ALPHAINDEX_NORMAL) {
                index_->sectionOfBucket.push_back(int(titles_.size()));
                titles_ << collation::fromUnicode(bucket->getLabel());
            } else {
                // The number of "#" is unknown until the letters are counted, so -1 holds its
                // place. With one bucket before 26 letters and one after, the table reads -1, 0 to
                // 25, -1, and both -1 entries become 26 below.
                index_->sectionOfBucket.push_back(-1);
            }
        }
    }
    index_->otherSection = int(titles_.size());
    titles_ << collation::kOtherTitle;
    for (int& section : index_->sectionOfBucket) {
        if (section < 0) {
            section = index_->otherSection;
        }
    }
}

IndexCollation::~IndexCollation() = default;

int IndexCollation::sectionForName(const QString& name) const {
    // Without buckets "#" is the sole title, so this returns 0, still a valid index into the
    // titles.
    if (!index_->buckets) {
        return index_->otherSection;
    }
    UErrorCode status = U_ZERO_ERROR;
    const int32_t bucket = index_->buckets->getBucketIndex(collation::toUnicode(name), status);
    if (U_FAILURE(status) || bucket < 0 || bucket >= int32_t(index_->sectionOfBucket.size())) {
        return index_->otherSection;
    }
    return index_->sectionOfBucket[size_t(bucket)];
}

int IndexCollation::compare(const QString& a, const QString& b) const {
    if (!index_->collator) {
        return QString::compare(a, b);
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        index_->collator->compare(collation::toUnicode(a), collation::toUnicode(b), status);
    // ICU's result is -1, 0 or 1, which already has the sign callers expect.
    return U_FAILURE(status) ? QString::compare(a, b) : int(result);
}

}  // namespace intl
