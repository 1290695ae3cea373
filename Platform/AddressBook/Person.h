#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace abook {

enum class Kind { Person, Organization };

// One value of a many-valued property with its label as stored (see Labels.h); a value
// that is absent is an invalid QVariant.
struct LabeledValue {
    QString label;
    QVariant value;
};

// One card of the address book, as read. Values never change once read, so a card may be
// read from any thread.
struct Person {
    QString firstName;
    QString lastName;
    QString middleName;
    QString prefix;
    QString suffix;
    QString nickname;
    QString firstNamePhonetic;
    QString lastNamePhonetic;
    QString middleNamePhonetic;
    QString organization;
    QString jobTitle;
    QString department;
    QString note;
    QDate birthday;
    QDateTime creationDate;
    QDateTime modificationDate;
    Kind kind = Kind::Person;
    // Texts (numbers, addresses, links), dates, and for postal addresses and instant-message
    // accounts a QVariantMap of their parts (keys in Labels.h).
    QList<LabeledValue> phones;
    QList<LabeledValue> emails;
    QList<LabeledValue> urls;
    QList<LabeledValue> dates;
    QList<LabeledValue> addresses;
    QList<LabeledValue> instantMessages;
    QByteArray imageData;  // as stored (JPEG or PNG bytes), empty for none
};

using PersonRef = std::shared_ptr<const Person>;

}  // namespace abook
