/*
 * Turns a date pattern into tokens once, in the constructor, and uses them for both directions.
 * Writing walks the tokens and formats each field itself; reading hands the text to QLocale with
 * parseFormat_, a translation of the same tokens into Qt's format letters. Both directions treat
 * the fields as wall-clock values in zone_. The methods after construction are const and change no
 * state.
 */
#include "DateFormatter.h"

namespace {

bool isPatternLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

QString padded(int number, int width) {
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// Inside a quoted run a doubled quote stands for one quote, so doubling keeps a quote in the
// literal from ending the run early.
QString quotedForParse(const QString& literal) {
    return QLatin1Char('\'') + QString(literal).replace(QLatin1String("'"), QLatin1String("''")) +
           QLatin1Char('\'');
}

// The same field in the parser's own format letters.
QString parseField(char16_t letter, int count) {
    // Numeric fields have only a one-letter and a two-letter form in the parser, so a count above
    // two uses the two-letter form.
    const auto n = [count](const char* one, const char* two) {
        return QString::fromLatin1(count == 1 ? one : two);
    };
    switch (letter) {
        case u'y':
            return QString::fromLatin1(count == 2 ? "yy" : "yyyy");
        case u'M':
        case u'L':
            // Three letters read a short month name and four a long one; longer runs are held at
            // four.
            return QString(qMin(count, 4), QLatin1Char('M'));
        case u'd':
            return n("d", "dd");
        case u'H':
            return n("H", "HH");
        case u'h':
            return n("h", "hh");
        case u'm':
            return n("m", "mm");
        case u's':
            return n("s", "ss");
        case u'S':
            return QString::fromLatin1(count == 3 ? "zzz" : "z");
        case u'a':
            return QStringLiteral("AP");
        case u'E':
            return QString::fromLatin1(count >= 4 ? "dddd" : "ddd");
        default:
            // A letter without a meaning here is read as literal text, matching what formatToken
            // writes for it.
            return quotedForParse(QString(count, QChar(letter)));
    }
}

}  // namespace

DateFormatter::DateFormatter(const QString& pattern, const QTimeZone& timeZone)
    : pattern_(pattern), zone_(timeZone) {
    // Each pass consumes one quoted literal, one run of the same letter or one other character,
    // and moves i past it. "yyyy-MM" becomes y with count 4, the literal "-" and M with count 2.
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            // '' is a quote; '...' is literal text, with '' inside for a quote.
            QString literal;
            if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                literal = QStringLiteral("'");
                i += 2;
            } else {
                ++i;
                // A quote that is never closed takes the rest of the pattern as literal text.
                while (i < pattern.size()) {
                    if (pattern.at(i) == QLatin1Char('\'')) {
                        if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                            literal += QLatin1Char('\'');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    literal += pattern.at(i++);
                }
            }
            // Letter 0 marks a literal, so quoted letters such as T are not taken for fields
            // later.
            tokens_.append({0, 0, literal});
        } else if (isPatternLetter(c)) {
            qsizetype end = i;
            while (end < pattern.size() && pattern.at(end) == c) {
                ++end;
            }
            tokens_.append({c.unicode(), static_cast<int>(end - i), QString()});
            i = end;
        } else {
            tokens_.append({0, 0, QString(c)});
            ++i;
        }
    }
    // Literals are quoted here so that the parser does not read them as format letters:
    // "yyyy-MM-dd" becomes yyyy'-'MM'-'dd.
    for (const Token& token : tokens_) {
        parseFormat_ +=
            token.letter ? parseField(token.letter, token.count) : quotedForParse(token.literal);
    }
}

QTimeZone DateFormatter::deviceTimeZone() {
    return QTimeZone::systemTimeZone();
}

QString DateFormatter::stringFromDate(const QDateTime& date) const {
    if (!date.isValid()) {
        return QStringLiteral("");
    }
    const QDateTime local = date.toTimeZone(zone_);
    QString text;
    for (const Token& token : tokens_) {
        text += token.letter ? formatToken(token, local) : token.literal;
    }
    return text;
}

QString DateFormatter::formatToken(const Token& token, const QDateTime& date) const {
    const QDate d = date.date();
    const QTime t = date.time();
    const int count = token.count;
    switch (token.letter) {
        case u'y':
            // Only a count of two shortens the year, 2016 to "16". For other counts the count is a
            // minimum width, so a single y still writes "2016".
            return count == 2 ? padded(d.year() % 100, 2) : padded(d.year(), count);
        case u'M':
        case u'L':
            if (count >= 3) {
                return locale_.monthName(d.month(),
                                         count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            }
            return padded(d.month(), count);
        case u'd':
            return padded(d.day(), count);
        case u'H':
            return padded(t.hour(), count);
        case u'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            return padded(t.hour() % 12 == 0 ? 12 : t.hour() % 12, count);
        case u'm':
            return padded(t.minute(), count);
        case u's':
            return padded(t.second(), count);
        case u'S':
            // Fractions of a second, cut (not rounded) to the number of letters.
            return padded(t.msec(), 3).leftJustified(count, QLatin1Char('0'), true);
        case u'a':
            return t.hour() < 12 ? locale_.amText() : locale_.pmText();
        case u'E':
            return locale_.dayName(d.dayOfWeek(),
                                   count >= 4 ? QLocale::LongFormat : QLocale::ShortFormat);
        default:
            return QString(count, QChar(token.letter));
    }
}

QDateTime DateFormatter::dateFromString(const QString& text) const {
    // Read as UTC wall-clock fields, then placed in the formatter's zone: reading in the
    // process's local zone would refuse wall-clock times that its own daylight-saving
    // change skips.
    const QDateTime fields =
        locale_.toDateTime(text + QLatin1String(" UTC"), parseFormat_ + QLatin1String(" t"));
    if (!fields.isValid()) {
        return QDateTime();
    }
    // Only the date and time fields are taken over, and the UTC used for reading is dropped. In a
    // zone eight hours ahead, "2016-05-02 09:05:00" is therefore the moment 01:05 UTC.
    return QDateTime(fields.date(), fields.time(), zone_);
}
