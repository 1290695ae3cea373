#pragma once

#include "Network/KRInterface.h"
#include "Network/KRInterfaceDelegate.h"

#include <QJsonArray>
#include <QObject>
#include <functional>

namespace ui {
class ViewController;
}

// A call whose outcome outlasts the screen that made it. What an outcome stores (a list in
// the defaults, the scan file, the courier record) must not hang on the courier waiting on the
// screen: one who leaves before the service answers would find the old state on the next visit
// and do again what the service has already done. So the call is not the screen's: it lives on
// the screen's window until its outcome, which `answered` hears whatever became of the screen.
// What the outcome shows and where it leads stay the screen's, for `answered` to skip once the
// screen is gone (core::isGone).
//
// The call is its courier's, though. Its session may end while it is out (a way out, or a login);
// what it does for its courier (a batch taken out of the scan file, a hang-up sent for the call the
// service rings them on, a photo kept for their form) is still done whenever its outcome comes
// while they are the last courier on the phone (KRLastCourier::isStill()): in the gap after a way
// out, and once they have signed in again, also when another courier signed in and out meanwhile
// (A, then B, then A: heard in A's new session). An outcome that comes while another courier is the
// last one signed in is heard by nobody, for what it would store would land in that courier's
// state. (The screen that showed the outcome went with the session.) A call made in the gap after a
// way out, sent on from an answer that came in it, would reach the service for nobody: with nobody
// signed in there is no key to sign it with, nor a session on the socket. It waits for its
// courier's next login and goes then; another courier's login ends it unsent and unheard. Among
// calls of one slot (the photo of a form, a submission) only the latest is heard, whichever screen
// made it and whether or not that screen is still there. And what a call carries out (the numbers
// of a text, the records of an upload) is listed by carried() until its outcome, so that no screen
// offers it for another call meanwhile; the outcome, heard or not, is then posted as
// kAnsweredNotification with the call's kind as its object, for the screens that list such things
// to read their stores again (observeAnswers()).
class KRLastingCall : public QObject, public KRInterfaceDelegate {
    Q_OBJECT
public:
    using Answered = std::function<void(const KRResult& result, const KRError& error)>;

    struct Call {
        // What the call is ("texts", "scans", ...): its slot, and the name carried() and the
        // notification go by.
        QString kind;
        int type = 0;
        QJsonObject param;
        // A later call of the same kind takes this one's place: only the latest is heard.
        bool latestWins = false;
        // What goes out with the call and is offered for no other until its outcome.
        QJsonArray carrying;
    };

    static inline const QString kAnsweredNotification = QStringLiteral("KRLastingCallAnswered");

    // Sends the call, or holds it until its courier signs in again when nobody is signed in;
    // answered may run before this returns (no connection). The call goes once it has
    // answered: whoever keeps it holds it weakly.
    static KRLastingCall* start(ui::ViewController* screen, const Call& call, Answered answered);
    // What the calls of a kind still out for the last courier carry, in the order they went.
    static QJsonArray carried(const QString& kind);
    // Calls handler after each outcome of a call of the kind, while context lives.
    static void observeAnswers(const QString& kind, QObject* context,
                               const std::function<void()>& handler);
    ~KRLastingCall() override;

    // A courier has signed in (a login, or an auto-login the service took), and the app is
    // about to announce it: the calls held for their next login go now, in the order they were
    // made, before anything the app sends at the announcement; those of another courier end
    // unsent and unheard.
    static void courierSignedIn();

    // The courier takes the call back before it went (it waits for their session, or for their
    // next login): it is dropped unsent, nobody hears of it, and what it carried is free again.
    // False once it has gone: the service has it, and its outcome comes as usual.
    bool withdraw();

    void interface(KRInterface* interface, const KRResult& result, const KRError& error) override;

private:
    KRLastingCall(QObject* keeper, const Call& call, Answered answered);
    // In the session it was made in, or for the courier it was made for.
    bool forItsCourier() const;
    void sendAtNextLogin(const Call& call);
    void sendHeld();
    // Ends the call without sending it: its outcome comes to nobody.
    void endUnsent();

    KRInterface facade_;
    int type_ = 0;
    // Held by the call itself until its courier's next login (sendAtNextLogin()).
    bool heldForLogin_ = false;
    QJsonObject heldParam_;
    QString kind_;
    QJsonArray carrying_;
    bool latestWins_ = false;
    quint64 serial_ = 0;
    quint64 session_ = 0;
    QJsonObject courier_;
    Answered answered_;
};
