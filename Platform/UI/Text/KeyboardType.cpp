#include "KeyboardType.h"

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

// What groups the digits of a copied number: blanks ("6222 0210 0000 1111"), and on the phone
// pad the dashes a phone number is written with ("139-1234-0002"), the typographic ones
// included. A pad types none of them.
bool separatesGroups(KeyboardType type, QChar c) {
    return c.isSpace() || (type == KeyboardType::PhonePad &&
                           QStringView(u"-\u2010\u2011\u2012\u2013\uFF0D").contains(c));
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

std::optional<QString> enteredOn(KeyboardType type, const QString& text) {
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
    // no part of it.
    const QString number = text.trimmed();
    QString kept;
    kept.reserve(number.size());
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number.at(i);
        if (keyboardTypes(type, c)) {
            kept.append(c);
            continue;
        }
        if (!separatesGroups(type, c) || i == 0 || !digit(number.at(i - 1))) {
            return std::nullopt;
        }
        // A run of separators with a digit on both sides groups a number.
        qsizetype next = i;
        while (next < number.size() && separatesGroups(type, number.at(next))) {
            ++next;
        }
        if (next == number.size() || !digit(number.at(next))) {
            return std::nullopt;
        }
        i = next - 1;
    }
    return kept;
}

}  // namespace ui
