#pragma once

#include "Person.h"

#include <QByteArray>
#include <QList>

namespace abook {

// Reads vCard 3.0 text (UTF-8, folded lines, any line ends) into cards, in file order.
// What is read: N, NICKNAME, X-PHONETIC-FIRST-NAME / -MIDDLE-NAME / -LAST-NAME, ORG
// (organisation;department), TITLE, BDAY, NOTE, REV (last change), X-CREATION-DATE,
// X-ABSHOWAS:COMPANY (an organisation's card), TEL, EMAIL, URL, ADR, IMPP
// (X-SERVICE-TYPE names the service), X-ABDATE and PHOTO (inline base64). Labels come from
// the TYPE parameters, or from an X-ABLABEL of the same group ("item1."). Anything else,
// and a line that cannot be read, is skipped.
class VCardReader {
public:
    static QList<Person> read(const QByteArray& text);
};

}  // namespace abook
