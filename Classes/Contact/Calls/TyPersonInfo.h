#pragma once

#include "AddressBook/AddressBook.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

// One person of the phone's address book, read through: every value comes from the
// address-book card each time it is asked for, and the derived ones (whole name, its first
// letter, all numbers as one text) are worked out anew. Only the number the courier picked
// is kept here. Made on the address book's thread; once handed over, used on one thread.
class TyPersonInfo {
public:
    // The card and the address book it was read from, which it keeps open.
    TyPersonInfo(abook::PersonRef record, std::shared_ptr<const abook::AddressBook> book);
    static std::shared_ptr<TyPersonInfo> personInfoWithABRecordRef(
        abook::PersonRef record, std::shared_ptr<const abook::AddressBook> book);

    // The picked number, dashes removed.
    QString selectedPhoneNO() const { return selectedPhoneNO_; }
    void setSelectedPhoneNO(const QString& number);
    // "空" for no number, the number for one, else all of them joined by ",".
    QString showAllPhoneNO() const;

    QString firstName() const;
    QString lastName() const;
    QString middlename() const;
    // Family name, middle name and given name run together, leaving out a part that is
    // absent or begins with "null".
    QString fullName() const;
    // The first character, lower-cased, of the whole name in Latin letters without marks
    // (a Chinese name's pinyin initial); "#" for no name.
    QString firstSpell() const;
    QString prefix() const;
    QString suffix() const;
    QString nickname() const;
    QString firstnamePhonetic() const;
    QString lastnamePhonetic() const;
    QString middlenamePhonetic() const;
    QString organization() const;
    QString jobtitle() const;
    QString department() const;
    QDate birthday() const;
    QString note() const;
    QDateTime firstknow() const;
    QDateTime lastknow() const;
    // "company" for an organisation's card, else "person".
    QString kind() const;

    // One entry per value, in the card's order: {label in the phone's wording: value}, an
    // empty entry for a value that is absent.
    QList<QVariantMap> email() const;
    QList<QVariantMap> phone() const;
    QList<QVariantMap> url() const;
    QList<QVariantMap> dates() const;
    // {stored label: {"country", "city", "state", "street", "zip", "coutntrycode"}}, each part
    // only when the address has it.
    QList<QVariantMap> address() const;
    // {stored label: {"username", "service"}}, each only when set.
    QList<QVariantMap> iMessage() const;
    // Null when the person has no picture.
    QImage image() const;

    // The text with every "-" removed.
    static QString strHandle(const QString& text);
    // The number of one entry of phone(), dashes removed; the empty text for none.
    static QString takeOutPhoneNo(const QVariantMap& entry);
    // The numbers of all entries, in order, joined by ",".
    static QString phoneNoStringWithArray(const QList<QVariantMap>& entries);

private:
    abook::PersonRef record_;
    std::shared_ptr<const abook::AddressBook> book_;
    QString selectedPhoneNO_;
};
