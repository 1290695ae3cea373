#pragma once

#include <QString>

namespace ui {

// The keyboard a text input asks for, and with it what can be typed into the input: a
// phone's keyboards carry only their own keys, so a number pad never types a letter. What a
// keyboard cannot type cannot be pasted either: a paste brings in the characters the
// keyboard has and drops the others, and a paste with none of them changes nothing.
enum class KeyboardType {
    // Every character, input methods that compose (Chinese) included.
    Default,
    // The printable ASCII characters (space to "~"), and a line break where the input has
    // more than one line; no full-width forms, no Chinese.
    ASCIICapable,
    // Opens on the digits and punctuation with the letters a tap away, for numbers that may
    // carry a letter (an identity number ending in "X"): the same characters as ASCIICapable.
    NumbersAndPunctuation,
    // The ASCII digits 0-9 and nothing else.
    NumberPad,
    // A dialling keypad: the digits, "*" and "#", the "+" of a held 0, and the pause and wait
    // of a dial string ("," and ";").
    PhonePad,
    // The number pad with a decimal point, always "." whatever the region.
    DecimalPad,
    // An address is ASCII: the same characters as ASCIICapable.
    EmailAddress,
};

// Whether the keyboard has a key that types the character.
bool keyboardTypes(KeyboardType type, QChar c);
// The characters of text the keyboard could have typed, in their order.
QString typedOn(KeyboardType type, const QString& text);

}  // namespace ui
