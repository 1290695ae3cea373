#pragma once

#include <QJsonObject>

// Who last signed in on this phone: their id and phone number, kept apart from the stored
// courier record. The record goes at every way out (a logout, a kick-out, a start the service
// refuses), in whatever order those come; this stays until the next login replaces it, so
// that login can tell whether what is left on the phone (scans not yet uploaded, caches of
// figures and records, the numbers of a text not yet sent, downloaded recordings) belongs to
// the courier signing in.
class KRLastCourier {
public:
    enum class Match {
        Same,     // the courier signing in is the last one
        Other,    // another courier
        Nobody,   // nobody is known to have signed in here
        Unknown,  // somebody did, but neither the id nor the phone can be compared
    };

    // A login reply (or a stored record) against the last courier. Ids decide when both are
    // there (a courier who changed their number is still themselves); else the phones do.
    static Match compare(const QJsonObject& reply);
    // The courier of a login reply becomes the last one.
    static void remember(const QJsonObject& reply);
    // At launch: a phone whose courier record was stored before the last courier was kept
    // apart takes the record's courier as the last one. The record goes at the first way out,
    // and the next login would otherwise find nobody known and clear what they left.
    static void rememberStoredCourier();

    // The last courier as now known (their id and phone), for isStill() to be asked later;
    // empty while nobody is.
    static QJsonObject lastOne();
    // Whether courier, lastOne() as it was once, is the last courier now: the latest login on the
    // phone was theirs, whoever signed in between (A, then B, then A: A is), so what is left on the
    // phone is theirs. One who cannot be told apart counts as the same, as at a login
    // (KRLogoutCleanup::forgetOtherCourier()); a courier taken while nobody was known never does.
    static bool isStill(const QJsonObject& courier);

    // The sessions on this phone since launch: a login begins one, a way out ends it (a logout,
    // a kick-out, a start that signs nobody in), and each moves the count. An answer belongs
    // to the session that asked for it: asked in one that has ended since, it acts for nobody
    // but its own courier while isStill() holds for them.
    static quint64 session();
    static void sessionEnded();
};
