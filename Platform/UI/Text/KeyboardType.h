#pragma once

#include <QString>

#include <optional>

namespace ui {

// The keyboard a text input asks for, and with it what can be typed into the input: a
// phone's keyboards carry only their own keys, so a number pad never types a letter. What a
// keyboard cannot type cannot come in any other way either (enteredOn() below).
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

// What an input holds, where that tells how a text coming in at once is read beside what its
// keyboard types.
enum class TextContentType {
    Unspecified,
    // A phone number, which people write in more ways than a keyboard types: grouped by blanks
    // or dashes ("139-1234-0001"), and with the country code of the phone's own network in
    // front ("+86 139 1234 0001", "0086-139-1234-0001", "86 13912340001"), which a number of
    // that network is dialled without.
    TelephoneNumber,
};

// Whether the keyboard has a key that types the character.
bool keyboardTypes(KeyboardType type, QChar c);
// What the keyboard lets in of a text that comes in at once: one key, an input-method commit
// or a paste (from the clipboard or the X11 selection). The letter keyboards keep the
// characters they have, in their order, and drop the others. A pad takes a number whole or
// not at all: leaving a character out would make another number ("12,5" is not 125, "12a34"
// no waybill), so a text holding one the pad has no key for is refused (nullopt). Only what a
// copied number comes with goes first: the blanks and line breaks around it, and what groups
// its digits (blanks, and on the phone pad dashes as well: "139-1234-0002").
// An input that holds a phone number reads a text that writes one as the number, whatever its
// keyboard: its digits without what groups them, and a mobile number of the phone's own network
// without the country code written in front (what the network dials); then its keyboard takes
// that number as any other text. A text that writes no phone number is left to the keyboard.
std::optional<QString> enteredOn(KeyboardType type, const QString& text,
                                 TextContentType content = TextContentType::Unspecified);

}  // namespace ui
