/*
 * Holds the phone's location state and announces changes to it through signals. Fixes fed by hand
 * and fixes replayed from a file both end in feed(), which stamps, stores and announces them. A
 * replay is checked in full before it starts, then runs on a single-shot timer that replayNext()
 * sets again for each following entry. The authorisation status changes through
 * setAuthorizationStatus(), except in reset().
 */
#include "Source.h"

#include "Clock/Clock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace loc {

Source& Source::shared() {
    // Created on first use and never deleted, so managers can still reach it while the process
    // shuts down.
    static Source* instance = new Source;
    return *instance;
}

Source::Source() {
    replayTimer_.setSingleShot(true);
    connect(&replayTimer_, &clk::Timer::timeout, this, &Source::replayNext);
}

void Source::setAuthorizationStatus(AuthorizationStatus status) {
    if (status == status_) {
        return;
    }
    status_ = status;
    emit authorizationChanged(status);
}

void Source::requestAuthorization(AuthorizationStatus wanted) {
    Q_UNUSED(wanted);
    if (status_ != AuthorizationStatus::NotDetermined) {
        return;
    }
    // The user answers the system's prompt some time after the app asked, never inside the
    // call.
    clk::after(0, this, [this] {
        // Checked again because the status may have been set between the request and this
        // callback; a decision already made is not overwritten.
        if (status_ == AuthorizationStatus::NotDetermined) {
            setAuthorizationStatus(answer_);
        }
    });
}

void Source::feed(Fix fix) {
    if (fix.timestampMs == 0) {
        fix.timestampMs = clk::nowMs();
    }
    // Stored before the signal, so a listener that asks for lastFix() gets the fix being
    // announced.
    last_ = fix;
    emit fixArrived(fix);
}

void Source::feedHeading(double magneticHeading) {
    heading_ = magneticHeading;
    emit headingArrived(magneticHeading);
}

void Source::fail(int code) {
    emit failed(code);
}

QString Source::replayFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1").arg(path);
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isArray()) {
        // Text that parses but is, say, an object has no parse error and needs its own message.
        return parseError.error != QJsonParseError::NoError
                   ? QStringLiteral("not JSON: %1").arg(parseError.errorString())
                   : QStringLiteral("not a JSON array");
    }
    QList<Planned> planned;
    qint64 previousAt = 0;
    const QJsonArray entries = doc.array();
    for (int i = 0; i < entries.size(); ++i) {
        const QJsonObject e = entries.at(i).toObject();
        const auto bad = [i](const char* what) {
            return QStringLiteral("entry %1: %2").arg(i).arg(QLatin1String(what));
        };
        if (!e.value("lat").isDouble() || !e.value("lon").isDouble() ||
            !e.value("acc").isDouble()) {
            return bad("\"lat\", \"lon\" and \"acc\" must be numbers");
        }
        const QJsonValue at = e.value("at");
        const QJsonValue age = e.value("age");
        // Delays are differences between neighbouring times, so a falling "at" would give a
        // negative one. Equal times are allowed and arrive one after the other.
        if (!at.isDouble() || at.toDouble() < previousAt) {
            return bad("\"at\" must be a number not below the one before");
        }
        if (!age.isUndefined() && (!age.isDouble() || age.toDouble() < 0)) {
            return bad("\"age\" must be a number not below 0");
        }
        previousAt = static_cast<qint64>(at.toDouble());
        // The timestamp stays 0 here, because replayNext() can work it out only when the fix
        // arrives.
        planned.append({previousAt,
                        static_cast<qint64>(age.toDouble(0)),
                        {{e.value("lat").toDouble(), e.value("lon").toDouble()},
                         e.value("acc").toDouble(),
                         0}});
    }
    // Reached only when every entry was good, so a bad file leaves a running replay untouched.
    stopReplay();
    replay_ = planned;
    if (!replay_.isEmpty()) {
        // The first wait counts from now and later ones from the entry before: times of 500, 1500
        // and 4000 give waits of 500, 1000 and 2500.
        replayTimer_.start(static_cast<int>(replay_.first().atMs));
    }
    return QString();
}

void Source::replayNext() {
    if (replayIndex_ >= replay_.size()) {
        return;
    }
    Planned p = replay_.at(replayIndex_++);
    // An entry with an age of 3000 arrives stamped three seconds before the clock's now.
    p.fix.timestampMs = clk::nowMs() - p.ageMs;
    // The timer is set before the fix is announced, so a listener that stops or replaces the
    // replay inside feed() has the last word.
    if (replayIndex_ < replay_.size()) {
        replayTimer_.start(static_cast<int>(replay_.at(replayIndex_).atMs - p.atMs));
    }
    feed(p.fix);
}

void Source::stopReplay() {
    replayTimer_.stop();
    replay_.clear();
    replayIndex_ = 0;
}

void Source::reset() {
    stopReplay();
    servicesEnabled_ = true;
    // Assigned directly, so no authorizationChanged goes out, unlike setAuthorizationStatus().
    status_ = AuthorizationStatus::NotDetermined;
    answer_ = AuthorizationStatus::AuthorizedAlways;
    last_.reset();
    heading_.reset();
}

}  // namespace loc
