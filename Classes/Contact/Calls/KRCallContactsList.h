#pragma once

#include <QString>

// One person of the contacts tab: the name and the mobile number called.
class KRCallContactsList {
public:
    KRCallContactsList() = default;
    KRCallContactsList(QString name, QString phoneNumber)
        : name(std::move(name)), phoneNumber(std::move(phoneNumber)) {}

    QString name;
    QString phoneNumber;
};
