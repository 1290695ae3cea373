#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QTimeZone>

// Writes and reads moments with a date pattern of the phone's syntax ("yyyy-MM-dd HH:mm:ss",
// quoted literals such as 'T') in a fixed time zone. Letters understood: y, M/L, d, H,
// h (1-12), m, s, S (fractions of a second), a (AM/PM), E (day name); any other letter is
// written as it stands. Names come from the default locale.
class DateFormatter {
public:
    DateFormatter(const QString& pattern, const QTimeZone& timeZone);

    // The zone the device is set to: the process's local zone.
    static QTimeZone deviceTimeZone();

    const QString& pattern() const { return pattern_; }
    const QTimeZone& timeZone() const { return zone_; }

    // The empty text for an invalid date.
    QString stringFromDate(const QDateTime& date) const;
    // Invalid when the text does not read with the pattern.
    QDateTime dateFromString(const QString& text) const;

private:
    struct Token {
        char16_t letter = 0;  // 0 for a literal
        int count = 0;
        QString literal;
    };

    QString formatToken(const Token& token, const QDateTime& date) const;

    QString pattern_;
    QTimeZone zone_;
    QLocale locale_;
    QList<Token> tokens_;
    QString parseFormat_;
};
