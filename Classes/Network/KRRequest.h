#pragma once

#include "Base/Lib/Quenda/Quenda.h"
#include "Base/Utils/KRCenterCoordinate.h"
#include "Core/WeakDelegate.h"
#include "Http/Client.h"
#include "KRError.h"
#include "KRRequestDelegate.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

namespace clk {
class Timer;
}

// One call to the service: a socket request (one reply, 20-second time-out), a socket
// notify, the binding of a push route, or an HTTP POST of a JSON body. It adds "time", on the
// socket the courier's "lon"/"lat", and "sign" to the body, and reports the outcome to its
// delegate. Made anew for every call and held by whoever made it; when that owner lets it go,
// its outcome goes nowhere.
class KRRequest : public QObject {
    Q_OBJECT
public:
    // What kind of body requestDicWithParam() builds.
    enum BodyKind { HttpBody = 0, SocketBody = 1 };

    // Takes the shared socket and HTTP clients of KRNetInstance (weakly).
    explicit KRRequest(KRRequestDelegate* delegate = nullptr);
    ~KRRequest() override;

    KRRequestDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(KRRequestDelegate* delegate) { delegate_.reset(delegate); }
    Quenda* quenda() const { return quenda_; }
    http::Client* requestManager() const { return requestManager_; }

    // Socket request on the route of the socket type; while the socket is down it reports
    // ("服务器没有连接", 2002) before returning and clears the stored auto-login flag. A request
    // that acts for a stored courier whose session is not back waits for it (sessionSettled()).
    void socketRequstWithType(int type, const QJsonObject& param);
    // Socket notify: no connection test, no time-out, no outcome.
    void sockeNotifytWithType(int type, const QJsonObject& param);
    // Adds a listener for this request on the push route of the bind index, or removes every
    // listener of that route (whoever added them). Sends nothing to the service.
    void socketBindWithType(int type, bool on);
    // HTTP POST to the action address of the HTTP type.
    void httpRequestWithType(int type, const QJsonObject& param);

    // The complete body: the parameters, "time", on the socket "lon"/"lat" unless the
    // parameters hold both, and "sign" over everything else.
    static QJsonObject requestDicWithParam(const QJsonObject& param, BodyKind kind);
    // A position is usable when latitude and longitude are both above 0.
    static bool locationEnable(const KRCenterCoordinate::Coordinate& coordinate);
    // The "sign" of a body under the signing key of the moment.
    static QString signWithRequsetDic(const QJsonObject& body);
    // MD5 of the stored user key while a courier is logged in, else the default key.
    static QString getUserKey();

    // A courier is stored and the service does not know yet that it is them: the auto-login is
    // out, or the socket is up with nobody signed in on it (a new one after a drop, say). The
    // service cannot take a request signed with the default key for them, so the requests that act
    // for the courier (every one on the request route; not the login, the auto-login or the lookup)
    // wait, each for as long as its own time-out, the auto-login's own.
    static bool waitsForSession();
    // The start operation's word once the auto-login has answered: the courier's session is
    // back, and what waits for it goes, signed with their key; or it is not (refused, or not
    // answered), and what waits is refused as not connected: an error of the app's own, after
    // which the service has done nothing.
    static void sessionSettled(bool back);
    // An auto-login or a login answered 200: the service knows the courier on the socket now up.
    static void signedInOnSocket();
    // Requests waiting for the courier's session.
    static int waitingForSession();
    // Waits for the courier's session, or went on the socket up now and is not answered yet:
    // the service has it, or will once it knows the courier.
    bool outOnThisSocket() const;
    // Not sent yet: it waits for the courier's session.
    bool isWaitingForSession() const { return waitingForSession_; }
    // The "time" of a body: the time of day on the 12-hour clock, "hhmmssSSS".
    static QString currentTimeInterval();
    // A value's text in the signing text.
    static QString valueStringWithObj(const QJsonValue& value);

    // Normalises a reply and reports it: a refused one as a result whose "msg" is filled in.
    void sendResult(const KRResult& result, const KRError& error);

    static QString socketAuthStringWithType(int type);
    static QString bindRouteStringWith(int type);
    static QString httpHostWithType(int type);

private:
    void send(int type, const QJsonObject& param);
    // Waits for the courier's session: sent or refused by sessionSettled(), refused by its own
    // time-out or a socket that goes meanwhile.
    void waitForSession(int type, const QJsonObject& param);
    void stopWaitingForSession();
    void startTimer();
    void timerFire();
    // The socket client forgets the handler of the reply still awaited, if any.
    void stopWaiting();
    void onSocketReply(const QJsonValue& body);
    void onPush(const QString& route, const QJsonObject& message);
    void report(const KRResult& result, const KRError& error);

    core::WeakDelegate<KRRequestDelegate> delegate_;
    QPointer<Quenda> quenda_;
    QPointer<http::Client> requestManager_;
    clk::Timer* outTimer_ = nullptr;
    // The id the socket client answers this request's reply under while it waits; 0 when
    // nothing waits.
    qint64 replyId_ = 0;
    // What goes once the courier's session is back, while the request waits for it.
    bool waitingForSession_ = false;
    int waitingType_ = 0;
    QJsonObject waitingParam_;
    // KRLastCourier::session() when it began to wait: a request goes only in the session it was
    // made in.
    quint64 waitingSession_ = 0;
    // The sockets gone when it was sent.
    quint64 sentOnSocket_ = 0;
};
