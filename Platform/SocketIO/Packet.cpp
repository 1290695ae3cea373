/*
 * Converts between packet text and its fields. parse() finds the first two colons, which are
 * required, and then treats a third as the start of the data. encode() writes the same layout but
 * leaves out the last colon when there is no data, which parse() reads back as empty data.
 */
#include "Packet.h"

namespace sio {

namespace {

bool allDigits(QStringView text) {
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<Packet> Packet::parse(QStringView text, QString* why) {
    auto fail = [why](const char* reason) -> std::optional<Packet> {
        if (why) {
            *why = QString::fromLatin1(reason);
        }
        return std::nullopt;
    };
    const qsizetype first = text.indexOf(u':');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u':', first + 1);
    if (second < 0) {
        return fail("no type:id: header");
    }
    const QStringView type = text.first(first);
    // The range matches the values of Type, so the cast below always gives a named one.
    if (type.size() != 1 || type[0] < u'0' || type[0] > u'8') {
        return fail("unknown packet type");
    }
    QStringView id = text.sliced(first + 1, second - first - 1);
    Packet packet;
    packet.type = static_cast<Type>(type[0].unicode() - u'0');
    if (id.endsWith(u'+')) {
        packet.ack = true;
        id.chop(1);
    }
    // An empty id passes, as in "3:::hi".
    if (!allDigits(id)) {
        return fail("packet id is not a number");
    }
    packet.id = id.toString();
    const QStringView rest = text.sliced(second + 1);
    // Only this colon splits; later ones belong to the data, so "3:::a:b" carries "a:b".
    const qsizetype third = rest.indexOf(u':');
    if (third < 0) {
        packet.endpoint = rest.toString();
    } else {
        packet.endpoint = rest.first(third).toString();
        packet.data = rest.sliced(third + 1).toString();
    }
    return packet;
}

QString Packet::encode() const {
    QString text;
    // The 5 covers the type digit, up to three colons and the "+".
    text.reserve(5 + id.size() + endpoint.size() + data.size());
    text += QChar(u'0' + static_cast<int>(type));
    text += u':';
    text += id;
    if (ack) {
        text += u'+';
    }
    text += u':';
    text += endpoint;
    if (!data.isEmpty()) {
        text += u':';
        text += data;
    }
    return text;
}

}  // namespace sio
