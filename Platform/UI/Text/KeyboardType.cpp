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
    const bool pad = isPad(type);
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (keyboardTypes(type, c)) {
            kept.append(c);
            continue;
        }
        if (!pad) {
            continue;
        }
        if (c.isSpace() && i > 0 && digit(text.at(i - 1))) {
            // A run of blanks with a digit on both sides groups a number.
            qsizetype next = i;
            while (next < text.size() && text.at(next).isSpace()) {
                ++next;
            }
            if (next < text.size() && digit(text.at(next))) {
                i = next - 1;
                continue;
            }
        }
        return std::nullopt;
    }
    return kept;
}

}  // namespace ui
