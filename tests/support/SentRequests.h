#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

namespace krtest {

class DevService;

// What the app has sent, known the way devservice's record names it: a socket request by its
// id, an HTTP request or upload by the bytes of its body ("digest"). From its making on it
// notes every HTTP request the app makes (devservice's own control calls left out) with the
// digest of what it posts, so a test tells which record is which of the app's requests, not
// merely how many there are, and whether the app still waits for the answer.
//
// It reads the body from the buffer the network library keeps it in under the reply; on a Qt
// that keeps none there, a request it cannot name is a test failure, never one passed over.
class SentRequests : public QObject {
public:
    explicit SentRequests(const DevService& service);
    ~SentRequests() override;
    SentRequests(const SentRequests&) = delete;
    SentRequests& operator=(const SentRequests&) = delete;

    // The app's own limit on the answer to a socket request, on its clock.
    static constexpr qint64 kSocketTimeoutMs = 20000;

    // Every HTTP request the app still waits for is one devservice has received and keeps
    // back: each is matched, by its body, with a record of its own (among messages) whose
    // answer has not gone out. One that is not has not reached devservice yet, or its answer
    // is on its way in.
    [[nodiscard]] bool httpHeldBack(const QJsonArray& messages) const;
    // The app still waits for the answer to each of these records of devservice's: a socket
    // request whose answer answered() has not seen and whose time-out has not come on the
    // app's clock; an HTTP request or upload whose reply is still under way. Each that is not
    // is a test failure naming it: an answer it would be sent now would test nothing.
    bool stillAwaited(const QJsonArray& records,
                      const std::function<bool(qint64 id)>& answered) const;
    // Lets go every answer devservice keeps back ("wait" faults), once stillAwaited() has
    // checked each; how many went.
    int releaseAwaited(DevService& service, const std::function<bool(qint64 id)>& answered) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Sent {
        QPointer<QObject> reply;
        QByteArray digest;  // empty until its body is seen
    };
    // The replies under way, with the digest of each one's body; false (and a test failure)
    // when one posts a body this Qt did not show.
    bool underWay(QList<const Sent*>& out) const;

    const DevService& service_;
    QList<Sent> sent_;
};

}  // namespace krtest
