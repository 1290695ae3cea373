#pragma once

#include <QString>

// The signed addresses of the invitation campaigns on the share-page server. A page checks
// its link by the MD5 of the courier's id followed by the campaign's salt; the salts are the
// deployment's (settings file "signing.inviteSalt" and "signing.recruitSalt"), shared with
// the server, and never appear in code or logs.
class KRInviteLinks {
public:
    enum class Campaign {
        InviteClient,    // senders brought to the service
        RecruitCourier,  // couriers recruited
    };

    // MD5 (32 lower-case hex digits) of the stored courier's "userId" followed by the
    // campaign's salt.
    static QString signature(Campaign campaign);
    // The campaign's page with the signature and the courier's id in its query, each value
    // percent-encoded.
    static QString link(Campaign campaign);
};
