#include "KeyboardType.h"

#include <algorithm>

namespace ui {

namespace {

bool digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The keyboards that type numbers only.
bool isPad(KeyboardType type) {
    return type == KeyboardType::NumberPad || type == KeyboardType::DecimalPad ||
           type == KeyboardType::PhonePad;
}

// The dashes a phone number is written with ("139-1234-0002"), the typographic ones included.
bool dash(QChar c) {
    return QStringView(u"-\u2010\u2011\u2012\u2013\uFF0D").contains(c);
}

// What groups the digits of a copied number: blanks ("6222 0210 0000 1111"), and on the phone
// pad the dashes of a phone number. A pad types none of them.
bool separatesGroups(KeyboardType type, QChar c) {
    return c.isSpace() || (type == KeyboardType::PhonePad && dash(c));
}

// The characters of a number whose groups are parted by separators, the separators left out;
// nullopt when a character is neither kept nor a run of separators with a digit on both sides.
template <class Keeps, class Separates>
std::optional<QString> ungrouped(const QString& number, Keeps keeps, Separates separates) {
    QString kept;
    kept.reserve(number.size());
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number.at(i);
        if (keeps(c, i)) {
            kept.append(c);
            continue;
        }
        if (!separates(c) || i == 0 || !digit(number.at(i - 1))) {
            return std::nullopt;
        }
        qsizetype next = i;
        while (next < number.size() && separates(number.at(next))) {
            ++next;
        }
        if (next == number.size() || !digit(number.at(next))) {
            return std::nullopt;
        }
        i = next - 1;
    }
    return kept;
}

// The phone's own network is a mainland one: its mobile numbers are 11 digits from 1, and its
// country code 86 is written in front of them with the "+" or the "00" that dial abroad, or
// bare.
constexpr qsizetype kMobileDigits = 11;
constexpr QStringView kCountryCodes[] = {u"+86", u"0086", u"86"};

// The number a text writes as a phone number is written: digits in groups parted by blanks or
// dashes, a "+" only in front of them; a mobile number of the phone's own network comes
// without the country code in front of it ("+86", "0086" or the bare "86"), as the network
// dials it. Nullopt for a text that writes no phone number.
std::optional<QString> phoneNumber(const QString& text) {
    const std::optional<QString> written = ungrouped(
        text.trimmed(),
        [](QChar c, qsizetype i) { return digit(c) || (i == 0 && c == QLatin1Char('+')); },
        [](QChar c) { return c.isSpace() || dash(c); });
    if (!written || !std::any_of(written->begin(), written->end(), digit)) {
        return std::nullopt;
    }
    for (const QStringView code : kCountryCodes) {
        const QStringView mobile = QStringView(*written).mid(code.size());
        if (written->startsWith(code) && mobile.size() == kMobileDigits &&
            mobile.front() == QLatin1Char('1')) {
            return mobile.toString();
        }
    }
    return written;
}

bool ascii(QChar c) {
    return (c >= QLatin1Char(' ') && c <= QLatin1Char('~')) || c == QLatin1Char('\n');
}

}  // namespace

bool keyboardTypes(KeyboardType type, QChar c) {
    switch (type) {
        case KeyboardType::Default:
            return true;
        case KeyboardType::ASCIICapable:
        case KeyboardType::NumbersAndPunctuation:
        case KeyboardType::EmailAddress:
            return ascii(c);
        case KeyboardType::NumberPad:
            return digit(c);
        case KeyboardType::PhonePad:
            return digit(c) || QStringView(u"*#+,;").contains(c);
        case KeyboardType::DecimalPad:
            return digit(c) || c == QLatin1Char('.');
    }
    return true;
}

std::optional<QString> enteredOn(KeyboardType type, const QString& text, TextContentType content) {
    if (content == TextContentType::TelephoneNumber) {
        if (const std::optional<QString> number = phoneNumber(text)) {
            return enteredOn(type, *number);
        }
    }
    if (type == KeyboardType::Default) {
        return text;
    }
    if (!isPad(type)) {
        QString kept;
        kept.reserve(text.size());
        for (QChar c : text) {
            if (keyboardTypes(type, c)) {
                kept.append(c);
            }
        }
        return kept;
    }
    // A number copied from elsewhere comes with the blanks and line breaks around it: they are
    // no part of it. A run of separators with a digit on both sides groups a number.
    return ungrouped(
        text.trimmed(), [type](QChar c, qsizetype) { return keyboardTypes(type, c); },
        [type](QChar c) { return separatesGroups(type, c); });
}

}  // namespace ui
