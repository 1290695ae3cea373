/*
 * Presents one address-book card to the contact screens. Plain getters pass the card's fields on,
 * while the labelled values (phones, emails, addresses and the like) are turned into lists of
 * small maps. The derived texts build on these: showAllPhoneNO works on the entries of phone() and
 * strips their dashes, and firstSpell works on fullName() and supplies the letter that
 * TyAddressBook groups by. Nothing is cached, so a caller that needs a value repeatedly should
 * keep it.
 */
#include "TyPersonInfo.h"

#include "AddressBook/Labels.h"
#include "Intl/StringTransform.h"

namespace typersoninfo {

// Each value gets a map of its own, so two numbers with the same label do not overwrite each
// other. An absent value still adds an empty map, which keeps positions in step with the card;
// takeOutPhoneNo relies on being able to meet one.
QList<QVariantMap> localizedEntries(const QList<abook::LabeledValue>& values) {
    QList<QVariantMap> entries;
    for (const abook::LabeledValue& value : values) {
        QVariantMap entry;
        if (value.value.isValid()) {
            entry.insert(abook::localizedLabel(value.label), value.value);
        }
        entries << entry;
    }
    return entries;
}

// Parts of an address under the names the contact screens read.
QVariantMap addressParts(const QVariantMap& parts) {
    // Built on the first call and kept. Parts of the address that are not in this table are left
    // out of the result.
    static const std::pair<QString, QString> names[] = {
        {abook::part::kCountry, QStringLiteral("country")},
        {abook::part::kCity, QStringLiteral("city")},
        {abook::part::kState, QStringLiteral("state")},
        {abook::part::kStreet, QStringLiteral("street")},
        {abook::part::kZip, QStringLiteral("zip")},
        {abook::part::kCountryCode, QStringLiteral("coutntrycode")},
    };
    QVariantMap out;
    for (const auto& [from, to] : names) {
        if (parts.contains(from)) {
            out.insert(to, parts.value(from));
        }
    }
    return out;
}

QVariantMap accountParts(const QVariantMap& parts) {
    QVariantMap out;
    for (const QString& key : {abook::part::kUsername, abook::part::kService}) {
        if (parts.contains(key)) {
            out.insert(key, parts.value(key));
        }
    }
    return out;
}

// Tests only the beginning and minds the case: "null" and "nullLi" are left out, "Null" stays.
bool keptInFullName(const QString& part) {
    return !part.isEmpty() && !part.startsWith(QLatin1String("null"));
}

}  // namespace typersoninfo

// The record must refer to a card, since the getters read through it without a check.
TyPersonInfo::TyPersonInfo(abook::PersonRef record, std::shared_ptr<const abook::AddressBook> book)
    : record_(std::move(record)), book_(std::move(book)) {}

std::shared_ptr<TyPersonInfo> TyPersonInfo::personInfoWithABRecordRef(
    abook::PersonRef record, std::shared_ptr<const abook::AddressBook> book) {
    return std::make_shared<TyPersonInfo>(std::move(record), std::move(book));
}

void TyPersonInfo::setSelectedPhoneNO(const QString& number) {
    selectedPhoneNO_ = strHandle(number);
}

// Two phones "12-3" and "45" give "123,45". A single entry whose value is absent gives the empty
// text, not "空", because the entry itself still counts.
QString TyPersonInfo::showAllPhoneNO() const {
    const QList<QVariantMap> entries = phone();
    if (entries.isEmpty()) {
        return QStringLiteral("空");
    }
    if (entries.size() == 1) {
        return takeOutPhoneNo(entries.first());
    }
    return phoneNoStringWithArray(entries);
}

QString TyPersonInfo::firstName() const {
    return record_->firstName;
}

QString TyPersonInfo::lastName() const {
    return record_->lastName;
}

QString TyPersonInfo::middlename() const {
    return record_->middleName;
}

QString TyPersonInfo::fullName() const {
    QString name;
    // The order is fixed and no space is put between the parts: last name "Li" and first name "An"
    // give "LiAn".
    for (const QString& part : {lastName(), middlename(), firstName()}) {
        if (typersoninfo::keptInFullName(part)) {
            name += part;
        }
    }
    return name;
}

QString TyPersonInfo::firstSpell() const {
    const QString name = fullName();
    if (name.isEmpty()) {
        return QStringLiteral("#");
    }
    // Both steps are needed: "安" becomes "ān", then "an". With the mark left on, the first
    // character would be "ā", which sectionIndexForFirstSpell puts under "#" instead of "a".
    const QString latin = intl::transform(intl::transform(name, intl::Transform::MandarinLatin),
                                          intl::Transform::StripDiacritics);
    if (latin.isEmpty()) {
        return QStringLiteral("#");
    }
    // One character, also when it lies outside the first plane.
    const int length = latin.at(0).isHighSurrogate() && latin.size() > 1 ? 2 : 1;
    // Lower case is what sectionIndexForFirstSpell looks for; "Li" would otherwise miss the "l"
    // group.
    return latin.left(length).toLower();
}

QString TyPersonInfo::prefix() const {
    return record_->prefix;
}

QString TyPersonInfo::suffix() const {
    return record_->suffix;
}

QString TyPersonInfo::nickname() const {
    return record_->nickname;
}

QString TyPersonInfo::firstnamePhonetic() const {
    return record_->firstNamePhonetic;
}

QString TyPersonInfo::lastnamePhonetic() const {
    return record_->lastNamePhonetic;
}

QString TyPersonInfo::middlenamePhonetic() const {
    return record_->middleNamePhonetic;
}

QString TyPersonInfo::organization() const {
    return record_->organization;
}

QString TyPersonInfo::jobtitle() const {
    return record_->jobTitle;
}

QString TyPersonInfo::department() const {
    return record_->department;
}

QDate TyPersonInfo::birthday() const {
    return record_->birthday;
}

QString TyPersonInfo::note() const {
    return record_->note;
}

QDateTime TyPersonInfo::firstknow() const {
    return record_->creationDate;
}

QDateTime TyPersonInfo::lastknow() const {
    return record_->modificationDate;
}

QString TyPersonInfo::kind() const {
    return record_->kind == abook::Kind::Organization ? QStringLiteral("company")
                                                      : QStringLiteral("person");
}

QList<QVariantMap> TyPersonInfo::email() const {
    return typersoninfo::localizedEntries(record_->emails);
}

QList<QVariantMap> TyPersonInfo::phone() const {
    return typersoninfo::localizedEntries(record_->phones);
}

QList<QVariantMap> TyPersonInfo::url() const {
    return typersoninfo::localizedEntries(record_->urls);
}

QList<QVariantMap> TyPersonInfo::dates() const {
    return typersoninfo::localizedEntries(record_->dates);
}

QList<QVariantMap> TyPersonInfo::address() const {
    QList<QVariantMap> entries;
    for (const abook::LabeledValue& value : record_->addresses) {
        // The label stays as stored, unlike in phone() and email(), which put it into the phone's
        // wording. An absent address gives its label with an empty map, not an empty entry.
        entries << QVariantMap{{value.label, typersoninfo::addressParts(value.value.toMap())}};
    }
    return entries;
}

QList<QVariantMap> TyPersonInfo::iMessage() const {
    QList<QVariantMap> entries;
    for (const abook::LabeledValue& value : record_->instantMessages) {
        entries << QVariantMap{{value.label, typersoninfo::accountParts(value.value.toMap())}};
    }
    return entries;
}

QImage TyPersonInfo::image() const {
    // Decodes the picture on every call. Data that cannot be decoded also gives a null image.
    return record_->imageData.isEmpty() ? QImage() : QImage::fromData(record_->imageData);
}

QString TyPersonInfo::strHandle(const QString& text) {
    QString out = text;
    // Only the plain hyphen goes; spaces, brackets and "+" stay, so "+1 23-4" becomes "+1 234".
    out.remove(QLatin1Char('-'));
    return out;
}

QString TyPersonInfo::takeOutPhoneNo(const QVariantMap& entry) {
    // QMap::first() must not be called on an empty map, and localizedEntries makes one for an
    // absent value. Any other entry it makes holds one pair, so the first value is the number.
    if (entry.isEmpty()) {
        return QString();
    }
    return strHandle(entry.first().toString());
}

QString TyPersonInfo::phoneNoStringWithArray(const QList<QVariantMap>& entries) {
    // An entry without a number keeps its place as an empty text: "12", nothing and "34" give
    // "12,,34".
    QStringList numbers;
    for (const QVariantMap& entry : entries) {
        numbers << takeOutPhoneNo(entry);
    }
    return numbers.join(QLatin1Char(','));
}
