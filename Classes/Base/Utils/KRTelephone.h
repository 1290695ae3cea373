#pragma once

#include <QString>

// Calls to a sender's number, handed to the phone's dialler as a "tel:" address.
class KRTelephone {
public:
    // The number with only what a dialler takes: digits and + * # - ( ). Anything else (blanks,
    // letters, a ";" or "?" that would add to the address) is dropped.
    static QString dialableNumber(const QString& phone);
    // Dials the dialable number; false, dialling nothing, when none is left.
    static bool dial(const QString& phone);
};
