#include "KeyboardType.h"

namespace ui {

namespace {

bool digit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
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

QString typedOn(KeyboardType type, const QString& text) {
    if (type == KeyboardType::Default) {
        return text;
    }
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (keyboardTypes(type, c)) {
            kept.append(c);
        }
    }
    return kept;
}

}  // namespace ui
