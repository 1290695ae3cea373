/*
 * Reads the header of an upgrade answer afresh from all bytes received and decides whether to
 * wait, refuse or go on. Until the blank line arrives the outcome stays NeedsMore, unless the size
 * limit is reached. Once the header is whole, its fields are filled in before the verdict, so a
 * refused answer still shows its status and headers.
 */
#include "UpgradeAnswer.h"

#include <algorithm>

namespace sio {

namespace {

bool hasToken(const QByteArray& list, QByteArrayView token) {
    for (const QByteArray& item : list.split(',')) {
        // Whole tokens are compared, so "keep-alive, Upgrade" matches "upgrade" but "upgrades"
        // does not.
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

UpgradeAnswer UpgradeAnswer::read(QByteArrayView received, QByteArrayView expectedAccept,
                                  qsizetype maxHeaderBytes) {
    UpgradeAnswer answer;
    // The header, blank line included, must end within the limit, whether it comes in one
    // read or in many.
    const qsizetype end =
        received.first(std::min(received.size(), maxHeaderBytes)).indexOf("\r\n\r\n");
    if (end < 0) {
        // With this many bytes and no blank line among them, more input cannot help.
        if (received.size() >= maxHeaderBytes) {
            answer.outcome = Outcome::Refused;
            answer.reason = QStringLiteral("upgrade answer too long");
        }
        return answer;
    }
    const QList<QByteArray> lines = received.first(end).toByteArray().split('\n');
    // value() gives an empty array for a missing item, so a short or garbled status line ends in a
    // refusal below. trimmed() drops the "\r" that splitting at "\n" leaves.
    const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
    answer.status = statusLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon < 0) {
            continue;
        }
        answer.headers.append(
            {lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed()});
    }
    const QByteArray accept = answer.header("sec-websocket-accept");
    // Compared byte for byte, case included, because Base64 text is case-sensitive.
    answer.acceptMatches = QByteArrayView(accept) == expectedAccept;
    bool extras = false;  // none was asked for
    for (const auto& [name, value] : answer.headers) {
        // The name alone counts, even with an empty value.
        extras = extras || name == "sec-websocket-extensions" || name == "sec-websocket-protocol";
    }
    if (!statusLine.value(0).startsWith("HTTP/") || answer.status != "101") {
        answer.outcome = Outcome::Refused;
        answer.reason =
            QStringLiteral("upgrade refused: %1").arg(QString::fromLatin1(answer.status));
    } else if (answer.header("upgrade").compare("websocket", Qt::CaseInsensitive) != 0 ||
               !hasToken(answer.header("connection"), "upgrade") || !answer.acceptMatches ||
               extras) {
        answer.outcome = Outcome::Refused;
        answer.reason = QStringLiteral("bad upgrade answer");
    } else {
        answer.outcome = Outcome::Complete;
        // The 4 skips the "\r\n\r\n" itself; frame bytes that came in the same read are kept.
        answer.rest = received.sliced(end + 4).toByteArray();
    }
    return answer;
}

QByteArray UpgradeAnswer::header(QByteArrayView name) const {
    for (auto it = headers.crbegin(); it != headers.crend(); ++it) {
        if (QByteArrayView(it->first) == name) {
            return it->second;
        }
    }
    return {};
}

}  // namespace sio
