/*
 * Turns vCard bytes into Person values in stages: the text is unfolded into logical lines, each is
 * parsed into a ContentLine, and those between BEGIN:VCARD and END:VCARD are gathered in a
 * CardBuilder. They are interpreted only at END, when build() goes over them together, because a
 * label or country code may stand after the value it belongs to. Values stay escaped until then,
 * so that structured ones can be split at their bare semicolons first. Lines that belong together
 * are matched by their group prefix.
 */
#include "VCardReader.h"

#include "Labels.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTimeZone>
#include <QVariantMap>

#include <optional>

namespace abook {

namespace vcard {

// One logical line taken apart: "item1.TEL;type=CELL:123" gives group "item1", name "TEL", types
// {"cell"} and value "123".
struct ContentLine {
    // Lower case and without its dot, so "Item1" and "item1" match; empty when the line has no
    // prefix.
    QString group;
    QString name;                   // upper case
    QSet<QString> types;            // TYPE values, lower case
    QMap<QString, QString> params;  // other parameters, names upper case
    QString value;                  // as written, escapes and all
};

// Joins folded lines (a line end followed by a blank or tab continues the line).
QStringList unfold(const QString& text) {
    QStringList lines;
    QString normalized = text;
    // CRLF must go first. Replacing lone CRs before it would make two line feeds of each CRLF, and
    // the empty line between them would cut a folded line off from its continuation.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& raw : normalized.split(QLatin1Char('\n'))) {
        if (!raw.isEmpty() && (raw[0] == QLatin1Char(' ') || raw[0] == QLatin1Char('\t')) &&
            !lines.isEmpty()) {
            // Just one leading blank is dropped, so "NOTE:ab" followed by a line of two blanks and
            // "cd" joins to "NOTE:ab cd". A blank-led line with nothing before it stays a line of
            // its own.
            lines.last() += raw.mid(1);
        } else {
            lines << raw;
        }
    }
    return lines;
}

// Splits at separator outside double quotes.
QStringList splitOutsideQuotes(const QString& text, QChar separator) {
    QStringList parts;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        // Quotes switch the mode and are left out of the result, so X="a;b" comes back as the
        // single part X=a;b.
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (c == separator && !quoted) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    // The last part is added even when empty, so the list has at least one element; parseLine
    // calls first() on it without a check.
    parts << current;
    return parts;
}

// Returns false when no colon stands outside quotes or nothing stands before it. Pass a fresh
// ContentLine: types and params are added to, and group is written only when the line has one, so
// a reused object would keep old entries.
bool parseLine(const QString& line, ContentLine* out) {
    int colon = -1;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (line[i] == QLatin1Char(':') && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon <= 0) {
        return false;
    }
    out->value = line.mid(colon + 1);
    const QStringList head = splitOutsideQuotes(line.left(colon), QLatin1Char(';'));
    QString name = head.first().trimmed();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        out->group = name.left(dot).toLower();
        name = name.mid(dot + 1);
    }
    out->name = name.toUpper();
    for (int i = 1; i < head.size(); ++i) {
        const QString param = head[i];
        const int eq = param.indexOf(QLatin1Char('='));
        // A bare parameter ("TEL;CELL:") is a type, as older cards write them.
        const QString key = eq < 0 ? QStringLiteral("TYPE") : param.left(eq).trimmed().toUpper();
        const QString value = eq < 0 ? param : param.mid(eq + 1);
        if (key == QLatin1String("TYPE")) {
            // Types may come as a list or in several parameters: "TYPE=home,fax",
            // "TYPE=HOME;TYPE=FAX" and the bare "HOME;FAX" all give {"home", "fax"}.
            for (const QString& type : value.split(QLatin1Char(','))) {
                out->types.insert(type.trimmed().toLower());
            }
        } else {
            // A parameter written twice keeps its last value.
            out->params.insert(key, value);
        }
    }
    return true;
}

// Drops the backslash of an escape and keeps the character after it, except that n and N become a
// line feed. A lone backslash at the very end is kept.
QString unescape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            // Stepping over the escaped character keeps it from starting an escape itself: two
            // backslashes and an n give one backslash and an n, not a line feed.
            const QChar next = text[++i];
            out += (next == QLatin1Char('n') || next == QLatin1Char('N')) ? QChar(QLatin1Char('\n'))
                                                                          : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The components of a structured value (N, ORG, ADR), split at unescaped ";".
QStringList components(const QString& value) {
    QStringList parts;
    QString current;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) {
            // The escape is copied whole and undone once the part is complete, so "a\;b;c" gives
            // "a;b" and "c". Unescaping before the split would make three parts of it.
            current += value[i];
            current += value[++i];
        } else if (value[i] == QLatin1Char(';')) {
            parts << unescape(current);
            current.clear();
        } else {
            current += value[i];
        }
    }
    // An empty value still gives one empty component. Callers read with value(i), which answers an
    // empty string for components that were not written.
    parts << unescape(current);
    return parts;
}

// Reads a date at the start of the text and ignores what follows. "19900501T120000" fails the
// first format on its first ten characters, then matches the second on its first eight. An
// unreadable text gives an invalid date.
QDate parseDate(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate date = QDate::fromString(t.left(QString::fromLatin1(format).size()),
                                             QString::fromLatin1(format));
        if (date.isValid()) {
            return date;
        }
    }
    return {};
}

// Tries Qt's ISO reading, then the compact form such as "20240102T030405Z", then the date alone.
// The result is invalid when all three fail.
QDateTime parseDateTime(const QString& text) {
    const QString t = text.trimmed();
    QDateTime moment = QDateTime::fromString(t, Qt::ISODate);
    if (!moment.isValid()) {
        QString compact = t;
        const bool utc = compact.endsWith(QLatin1Char('Z'));
        if (utc) {
            // The compact format has no place for the Z, so it is taken off here and applied after
            // parsing.
            compact.chop(1);
        }
        moment = QDateTime::fromString(compact, QStringLiteral("yyyyMMdd'T'HHmmss"));
        if (moment.isValid() && utc) {
            // This keeps the clock reading and changes only what it is measured in: 03:04:05
            // becomes 03:04:05 UTC and is not converted from local time.
            moment.setTimeSpec(Qt::UTC);
        }
    }
    if (!moment.isValid()) {
        const QDate date = parseDate(t);
        if (date.isValid()) {
            // A date without a readable time stands for the start of that day in local time.
            moment = date.startOfDay();
        }
    }
    return moment;
}

// The stored label of a telephone number by its types.
QString phoneLabel(const QSet<QString>& types) {
    const bool fax = types.contains(QStringLiteral("fax"));
    // Fax is settled before the other types: {"work", "fax"} gives workFax, and {"cell", "fax"}
    // gives otherFax rather than mobile.
    if (fax && types.contains(QStringLiteral("home"))) {
        return label::kHomeFax;
    }
    if (fax && types.contains(QStringLiteral("work"))) {
        return label::kWorkFax;
    }
    if (fax) {
        return label::kOtherFax;
    }
    if (types.contains(QStringLiteral("cell"))) {
        return label::kMobile;
    }
    if (types.contains(QStringLiteral("pager"))) {
        return label::kPager;
    }
    if (types.contains(QStringLiteral("main"))) {
        return label::kMain;
    }
    return QString();
}

// Home, work or other, the labels every other kind of value takes from its types.
QString placeLabel(const QSet<QString>& types) {
    // These labels are spelled like the lower-case types, so they serve as both key and result.
    // The first in this order wins: {"work", "home"} gives home. No match gives an empty label.
    for (const QString& place : {label::kHome, label::kWork, label::kOther}) {
        if (types.contains(place)) {
            return place;
        }
    }
    return QString();
}

// An empty text becomes the invalid QVariant that marks an absent value; the callers still add the
// entry, so its label is not lost.
QVariant textOrAbsent(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Gathers the lines of one card. In build(), a later line replaces an earlier one for
// single-valued properties, while many-valued ones keep the order of the lines.
class CardBuilder {
public:
    void add(const ContentLine& line) { lines_ << line; }

    Person build() const {
        // Labels of the user's own making, by group.
        QHash<QString, QString> customLabels;
        // A pass of its own, since X-ABLABEL may follow the line it names. Labels without a group
        // are left out; stored under the empty key, one would be applied to every ungrouped value.
        for (const ContentLine& line : lines_) {
            if (line.name == QLatin1String("X-ABLABEL") && !line.group.isEmpty()) {
                customLabels.insert(line.group, unescape(line.value));
            }
        }
        Person person;
        for (const ContentLine& line : lines_) {
            const auto labelFor = [&](const QString& fromTypes) {
                // The user's label beats the types: "item1.TEL;TYPE=CELL" with
                // "item1.X-ABLABEL:Boat" is labelled "Boat".
                return customLabels.value(line.group, fromTypes);
            };
            const QString& n = line.name;
            if (n == QLatin1String("N")) {
                const QStringList parts = components(line.value);
                // The order in N is family name, given name, middle name, prefix, suffix.
                person.lastName = parts.value(0);
                person.firstName = parts.value(1);
                person.middleName = parts.value(2);
                person.prefix = parts.value(3);
                person.suffix = parts.value(4);
            } else if (n == QLatin1String("NICKNAME")) {
                person.nickname = unescape(line.value);
            } else if (n == QLatin1String("X-PHONETIC-FIRST-NAME")) {
                person.firstNamePhonetic = unescape(line.value);
            } else if (n == QLatin1String("X-PHONETIC-MIDDLE-NAME")) {
                person.middleNamePhonetic = unescape(line.value);
            } else if (n == QLatin1String("X-PHONETIC-LAST-NAME")) {
                person.lastNamePhonetic = unescape(line.value);
            } else if (n == QLatin1String("ORG")) {
                const QStringList parts = components(line.value);
                person.organization = parts.value(0);
                person.department = parts.value(1);
            } else if (n == QLatin1String("TITLE")) {
                person.jobTitle = unescape(line.value);
            } else if (n == QLatin1String("NOTE")) {
                person.note = unescape(line.value);
            } else if (n == QLatin1String("BDAY")) {
                person.birthday = parseDate(line.value);
            } else if (n == QLatin1String("REV")) {
                person.modificationDate = parseDateTime(line.value);
            } else if (n == QLatin1String("X-CREATION-DATE")) {
                person.creationDate = parseDateTime(line.value);
            } else if (n == QLatin1String("X-ABSHOWAS")) {
                if (line.value.trimmed().compare(QLatin1String("COMPANY"), Qt::CaseInsensitive) ==
                    0) {
                    person.kind = Kind::Organization;
                }
            } else if (n == QLatin1String("TEL")) {
                person.phones << LabeledValue{labelFor(phoneLabel(line.types)),
                                              textOrAbsent(unescape(line.value).trimmed())};
            } else if (n == QLatin1String("EMAIL")) {
                person.emails << LabeledValue{labelFor(placeLabel(line.types)),
                                              textOrAbsent(unescape(line.value).trimmed())};
            } else if (n == QLatin1String("URL")) {
                const QString place = placeLabel(line.types);
                // A URL without a place among its types counts as a home page, unless its group
                // has a label.
                person.urls << LabeledValue{labelFor(place.isEmpty() ? label::kHomePage : place),
                                            textOrAbsent(unescape(line.value).trimmed())};
            } else if (n == QLatin1String("X-ABDATE")) {
                const QDate date = parseDate(line.value);
                // A date that cannot be read keeps its entry, with an absent value.
                person.dates << LabeledValue{labelFor(label::kAnniversary),
                                             date.isValid() ? QVariant(date) : QVariant()};
            } else if (n == QLatin1String("ADR")) {
                person.addresses << LabeledValue{labelFor(placeLabel(line.types)),
                                                 addressParts(line, customCountryCode(line))};
            } else if (n == QLatin1String("IMPP")) {
                person.instantMessages
                    << LabeledValue{labelFor(placeLabel(line.types)), accountParts(line)};
            } else if (n == QLatin1String("PHOTO")) {
                const QString encoding = line.params.value(QStringLiteral("ENCODING")).toLower();
                // With another encoding or none, for instance a PHOTO that holds a link, imageData
                // stays as it was. fromBase64 skips characters outside its alphabet, so blanks
                // left over from folding do no harm.
                if (encoding == QLatin1String("b") || encoding == QLatin1String("base64")) {
                    person.imageData = QByteArray::fromBase64(line.value.trimmed().toLatin1());
                }
            }
        }
        return person;
    }

private:
    // The country code of an address, written in an X-ABADR of the same group.
    QString customCountryCode(const ContentLine& address) const {
        // Without this check, an ungrouped address would take the code of an ungrouped X-ABADR
        // that has nothing to do with it.
        if (address.group.isEmpty()) {
            return QString();
        }
        for (const ContentLine& line : lines_) {
            if (line.group == address.group && line.name == QLatin1String("X-ABADR")) {
                // The first X-ABADR of the group counts, whether it stands before or after the
                // address.
                return unescape(line.value).trimmed();
            }
        }
        return QString();
    }

    static QVariant addressParts(const ContentLine& line, const QString& countryCode) {
        // Post box; extended; street; city; region; postal code; country.
        const QStringList parts = components(line.value);
        QVariantMap map;
        // An empty part gets no key at all. ";;1 Main St;Springfield;;;" gives just street and
        // city, plus the country code if there is one.
        const auto put = [&map](const QString& key, const QString& value) {
            if (!value.isEmpty()) {
                map.insert(key, value);
            }
        };
        put(part::kStreet, parts.value(2));
        put(part::kCity, parts.value(3));
        put(part::kState, parts.value(4));
        put(part::kZip, parts.value(5));
        put(part::kCountry, parts.value(6));
        put(part::kCountryCode, countryCode);
        return map;
    }

    static QVariant accountParts(const ContentLine& line) {
        // "scheme:username"; the service is named by X-SERVICE-TYPE, else by the scheme.
        const QString value = unescape(line.value).trimmed();
        const int colon = value.indexOf(QLatin1Char(':'));
        QVariantMap map;
        const QString username = colon >= 0 ? value.mid(colon + 1) : value;
        QString service = line.params.value(QStringLiteral("X-SERVICE-TYPE"));
        // "xmpp:bob" gives username "bob" and service "xmpp", or the service named by the
        // parameter. A plain "bob" has no service, and ":bob" has none either, as its scheme is
        // empty.
        if (service.isEmpty() && colon > 0) {
            service = value.left(colon);
        }
        if (!username.isEmpty()) {
            map.insert(part::kUsername, username);
        }
        if (!service.isEmpty()) {
            map.insert(part::kService, service);
        }
        return map;
    }

    QList<ContentLine> lines_;
};

}  // namespace vcard

QList<Person> VCardReader::read(const QByteArray& text) {
    QList<Person> people;
    // Holds a builder only between BEGIN and END; lines outside a card are dropped.
    std::optional<vcard::CardBuilder> card;
    for (const QString& raw : vcard::unfold(QString::fromUtf8(text))) {
        vcard::ContentLine line;
        if (raw.trimmed().isEmpty() || !vcard::parseLine(raw, &line)) {
            continue;
        }
        if (line.name == QLatin1String("BEGIN") &&
            line.value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            // A BEGIN inside an open card starts afresh and discards the lines gathered so far.
            card.emplace();
        } else if (line.name == QLatin1String("END") &&
                   line.value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            if (card) {
                // Cards are handed over only here, so one whose END is missing is not returned. An
                // END without a BEGIN does nothing.
                people << card->build();
            }
            card.reset();
        } else if (card) {
            card->add(line);
        }
    }
    return people;
}

}  // namespace abook
