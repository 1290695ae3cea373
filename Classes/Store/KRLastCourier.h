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
};
