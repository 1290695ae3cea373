#pragma once

#include <QString>

// Number texts as the service writes them. The service runs on a script engine, so every
// number it signs is turned into text by that engine's rules: shortest digits that read back
// as the same double, plain notation from 1e-6 up to below 1e21 (1000000, 0.000001), exponent
// form outside it ("1e+21", "1e-7"), integers without ".0", -0 as "0". Our signature has to
// come out byte for byte the same, so every number we sign goes through here.
class KRNumberText {
public:
    // The service's text of a double.
    static QString fromDouble(double value);

    // The shortest text that reads back as the same single-precision value, in the same
    // notation. The position is kept in single precision; sent as this text, the service reads
    // it back as the double serviceDouble() gives and prints it as this very text again.
    static QString fromFloat(float value);

    // The double the service holds for a single-precision value sent as fromFloat(): the
    // value to put into a body, so the body and the signature agree on its text.
    static double serviceDouble(float value);
};
