/*
 * Matches the app's requests with devservice's records. An event filter on the application sees
 * each reply become a child of its network manager, and then the body buffer become a child of the
 * reply, whose SHA-1 becomes the request's digest. underWay() picks the entries still unfinished;
 * httpHeldBack() looks for a record for each of them, and stillAwaited() goes the other way, from
 * the records to the requests. Socket requests are not noted here: they are judged by their id and
 * the time stamp in their body.
 */
#include "SentRequests.h"

#include "Clock/Clock.h"
#include "DevService.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QChildEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTime>

namespace krtest {

namespace {

constexpr qint64 kHalfDayMs = 12LL * 3600 * 1000;

// Milliseconds since the last noon or midnight: hour 12 counts as 0, and 13 as 1, so a 24-hour
// clock and a 12-hour stamp compare.
qint64 halfDayMs(int hour, int minute, int second, int ms) {
    return ((hour % 12) * 3600LL + minute * 60LL + second) * 1000 + ms;
}

// How long ago, on the app's clock, a body was made: its "time" is the time of day then, on
// the 12-hour clock ("hhmmssSSS"). -1 when it carries no such stamp.
qint64 ageOnTheAppsClock(const QJsonObject& body) {
    const QString stamp = body.value(QStringLiteral("time")).toString();
    bool digits = stamp.size() == 9;
    for (const QChar c : stamp) {
        digits = digits && c.isDigit();
    }
    if (!digits) {
        return -1;
    }
    const auto field = [&](int from, int length) { return stamp.mid(from, length).toInt(); };
    const qint64 sent = halfDayMs(field(0, 2), field(2, 2), field(4, 2), field(6, 3));
    const QTime now = clk::timeOfDay();
    const qint64 nowMs = halfDayMs(now.hour(), now.minute(), now.second(), now.msec());
    // The remainder keeps the sign of a negative difference, so a half day is added and the
    // remainder taken again. Sent at 11:59:59 and asked at 12:00:01: 1000 - 43199000 = -43198000,
    // which becomes 2000 ms. Ages therefore wrap round at 12 hours.
    return ((nowMs - sent) % kHalfDayMs + kHalfDayMs) % kHalfDayMs;
}

std::string describe(const QJsonObject& record) {
    const QString kind = record.value(QStringLiteral("kind")).toString();
    const QString route = record.value(QStringLiteral("route")).toString();
    // A record without a code reads as 0, and the text for HTTP requests then leaves it out.
    const int code = record.value(QStringLiteral("body"))[QStringLiteral("code")].toInt();
    if (kind == QLatin1String("request")) {
        return "socket request " +
               std::to_string(qint64(record.value(QStringLiteral("id")).toDouble())) + " (code " +
               std::to_string(code) + ")";
    }
    return kind.toStdString() + " to " + route.toStdString() +
           (code ? " (code " + std::to_string(code) + ")" : std::string());
}

}  // namespace

SentRequests::SentRequests(const DevService& service) : service_(service) {
    // Child events go to the parent object, so a filter on the application meets them for managers
    // and replies it was never told about.
    QCoreApplication::instance()->installEventFilter(this);
}

SentRequests::~SentRequests() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool SentRequests::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ChildAdded) {
        return false;
    }
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (watched->inherits("QNetworkAccessManager")) {
        // A reply in the making: what it is shows once it is made.
        if (!service_.holds(watched)) {
            // Entries whose reply has been destroyed are dropped here, which keeps the list from
            // growing through a long run. The new child is stored unexamined: the event can come
            // from within its QObject constructor, before it is a QNetworkReply.
            sent_.removeIf([](const Sent& sent) { return !sent.reply; });
            sent_.append(Sent{child, {}});
        }
    } else if (watched->inherits("QNetworkReply") && child->inherits("QBuffer")) {
        // The network library hands a posted body over in a buffer it gives the reply.
        for (Sent& sent : sent_) {
            // Only the first buffer counts; a later one does not replace the digest.
            if (sent.reply == watched && sent.digest.isEmpty()) {
                sent.digest = QCryptographicHash::hash(static_cast<QBuffer*>(child)->data(),
                                                       QCryptographicHash::Sha1)
                                  .toHex();
            }
        }
    }
    // The event is only watched: returning true would keep it from its receiver.
    return false;
}

// The pointers put in out lead into sent_, so they hold only until another request is noted.
bool SentRequests::underWay(QList<const Sent*>& out) const {
    bool named = true;
    for (const Sent& sent : sent_) {
        // Fails for a destroyed reply and for a manager's child that is no reply; neither is
        // awaited.
        const auto* reply = qobject_cast<const QNetworkReply*>(sent.reply.data());
        if (!reply || reply->isFinished()) {
            continue;
        }
        if (sent.digest.isEmpty()) {
            if (reply->operation() != QNetworkAccessManager::GetOperation &&
                reply->operation() != QNetworkAccessManager::HeadOperation) {
                ADD_FAILURE() << "the app posted to " << reply->url().toString().toStdString()
                              << " a body this Qt did not show: it cannot be told apart";
                named = false;
            }
            continue;  // a download: devservice keeps none of them back
        }
        out << &sent;
    }
    return named;
}

bool SentRequests::httpHeldBack(const QJsonArray& messages) const {
    QList<const Sent*> awaited;
    if (!underWay(awaited)) {
        return false;
    }
    // A record stands for one request only. With two equal bodies under way and a single
    // unanswered record, the first request takes it, the second finds none, and the result is
    // false.
    QList<bool> taken(messages.size(), false);
    for (const Sent* sent : std::as_const(awaited)) {
        bool matched = false;
        for (qsizetype i = 0; i < messages.size() && !matched; ++i) {
            const QJsonObject record = messages[i].toObject();
            if (!taken[i] && !record.value(QStringLiteral("replied")).toBool() &&
                record.value(QStringLiteral("digest")).toString().toLatin1() == sent->digest) {
                taken[i] = matched = true;
            }
        }
        if (!matched) {
            return false;
        }
    }
    return true;
}

bool SentRequests::stillAwaited(const QJsonArray& records,
                                const std::function<bool(qint64 id)>& answered) const {
    QList<const Sent*> awaited;
    // Starts false when a body could not be named, yet the loop still runs, so that each record at
    // fault gets its own message.
    bool all = underWay(awaited);
    for (const QJsonValue& value : records) {
        const QJsonObject record = value.toObject();
        if (record.value(QStringLiteral("kind")).toString() == QLatin1String("request")) {
            const qint64 id = qint64(record.value(QStringLiteral("id")).toDouble());
            const qint64 age = ageOnTheAppsClock(record.value(QStringLiteral("body")).toObject());
            if (answered(id)) {
                ADD_FAILURE() << describe(record) << " has had its answer already";
                all = false;
            } else if (age < 0) {
                ADD_FAILURE() << describe(record) << " carries no time it was sent at";
                // The limit itself counts as timed out: an age of 19999 ms passes, 20000 does not.
                all = false;
            } else if (age >= kSocketTimeoutMs) {
                ADD_FAILURE() << describe(record) << " has been out " << age
                              << " ms of the app's clock: its time-out has ended it, and its "
                                 "answer, come now, tests nothing";
                all = false;
            }
            continue;
        }
        const QByteArray digest = record.value(QStringLiteral("digest")).toString().toLatin1();
        const auto at = std::find_if(awaited.begin(), awaited.end(),
                                     [&](const Sent* sent) { return sent->digest == digest; });
        if (at == awaited.end()) {
            ADD_FAILURE() << describe(record)
                          << " is no request the app still waits for: its reply has ended (a "
                             "time-out, or cut off), and its answer, come now, tests nothing";
            all = false;
            continue;
        }
        // Taken out so that a second record with the same body needs a second request. Requests
        // left over at the end are no failure here; httpHeldBack() is the check for those.
        awaited.erase(at);
    }
    return all;
}

int SentRequests::releaseAwaited(DevService& service,
                                 const std::function<bool(qint64 id)>& answered) const {
    // The check comes before the release, while the answers are still out. Its failures mark the
    // test failed but do not stop the release.
    stillAwaited(service.waiting(), answered);
    return service.control("POST", QStringLiteral("release"))
        .value(QStringLiteral("released"))
        .toInt();
}

}  // namespace krtest
