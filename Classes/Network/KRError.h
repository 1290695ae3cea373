#pragma once

#include <QString>

// The error value of the system: a domain (the text shown to the courier, or a transport's
// own domain name) and a code (a reply code or a local one such as 2000-2002).
class KRError {
public:
    KRError() = default;
    KRError(QString domain, qint64 code) : domain_(std::move(domain)), code_(code), null_(false) {}

    // The errors raised on this side rather than by the service.
    static KRError notReachable() { return KRError(QStringLiteral("网络不可用"), 2000); }
    static KRError networkError() { return KRError(QStringLiteral("网络错误"), 2001); }
    // A socket request made while the socket is down, and one refused while it waited for the
    // courier's session (KRRequest::sessionSettled(), or its own time-out): nothing of it was
    // written to the socket.
    static KRError notConnected() { return KRError(QStringLiteral("服务器没有连接"), 2002); }
    static KRError timedOut() { return KRError(QStringLiteral("请求超时"), 2001); }
    // The socket closed under a call that was waiting on it: a session that was up and is
    // lost, or a connection closed while it was still being made.
    static KRError disconnected() { return KRError(QStringLiteral("服务器断开连接"), 2002); }

    // An answer of the service's that refuses what was asked, as against an error raised on
    // this side (2000-2002), after which the service may or may not have done it.
    bool refusedByService() const { return !null_ && (code_ < 2000 || code_ > 2002); }
    // The call never left the phone, so the service cannot have done it: a socket request with
    // no socket up, or refused while it waited for the courier's session. After every other
    // error of this side (a time-out, a reply that is no dictionary) the service may have done
    // what was asked; an HTTP failure is not told apart by how far the call got, and counts
    // with those.
    bool neverSent() const { return *this == notConnected(); }

    bool isNull() const { return null_; }
    explicit operator bool() const { return !null_; }
    const QString& domain() const { return domain_; }
    qint64 code() const { return code_; }

    bool operator==(const KRError& other) const {
        return null_ == other.null_ && code_ == other.code_ && domain_ == other.domain_;
    }

private:
    QString domain_;
    qint64 code_ = 0;
    bool null_ = true;
};
