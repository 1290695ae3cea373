#pragma once

#include <QString>

// Calls to a sender's number, handed to the phone's dialler as a "tel:" address.
class KRTelephone {
public:
    // The number with only what a dialler takes: digits and + * # - ( ), blanks dropped. It
    // ends at the first other character: what follows a ";" or "?" (an extension, a query)
    // or a letter is no part of the number, and joining its digits on would dial another one.
    static QString dialableNumber(const QString& phone);
    // Dials the dialable number; false, dialling nothing, when none is left.
    static bool dial(const QString& phone);
};
