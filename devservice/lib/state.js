'use strict';
// What tests steer and read back: every message received, scripted faults per operation
// code, the heartbeat in force, whose key signs the requests, scripted auto-login and
// lookup outcomes, the captchas sent, each courier's work state and grabbed orders, the texts
// sent to recipients and the scan records uploaded.

const DEFAULT_HEARTBEAT = { timeout: 60, interval: 25 };

function create() {
    return {
        messages: [],
        // Where each request of a client came from (the control endpoint's aside), in order:
        // {port, path, upgrade}, port being the client's end of the connection.
        peers: [],
        faults: new Map(),
        heartbeat: { ...DEFAULT_HEARTBEAT },
        userKey: null,
        bare: false,
        // How a request on the request route signed with the default key is answered while a
        // courier's key is expected: refused (false: "签名错误"), or, as a service that reads it
        // as nobody's would, with code 200 and nothing done (true).
        defaultKeyAsNobodys: false,
        // Remote-notification payloads waiting for the push service's stand-in to fetch them.
        remoteNotifications: [],
        // Codes the next auto-logins answer, one each, before the accounts decide.
        autoLoginCodes: [],
        // Server lookups still to fail, and the socket port and host the lookup names (null:
        // ours).
        lookupFailures: 0,
        socketPort: null,
        socketHost: null,
        // The last captcha sent to each phone number: {code, type, via}.
        captchas: new Map(),
        // Each courier's work state by user id: 1 at work, 0 off work (started and stopped).
        work: new Map(),
        // Each courier's grabbed orders by user id: order ids, oldest first.
        unfinished: new Map(),
        // Pick-ups confirmed, by order id: {number, outlay}.
        pickups: new Map(),
        // Payment reminders sent: {userId, orderId}, oldest first.
        reminders: [],
        // Text messages sent to recipients, one record per number, and the refusals scripted
        // for the next sends.
        texts: [],
        textRefusals: [],
        // Replies waiting for "POST release": {socket, text, record}, record being the request
        // as the messages keep it.
        waiting: [],
        // Each courier's calls, call records, recordings and customers (lib/calls.js), made on
        // first use.
        contact: null,
        // Each courier's seeded sent-message records by user id (lib/records.js), made on first
        // use, and each courier's scanning permission by user id.
        records: new Map(),
        scanGrants: new Map(),
        // Scan records uploaded, per courier (user id): {type, odd, time} in the order they came.
        scans: new Map(),
        // The parcel tools' switches (lib/parcels.js), made on first use.
        parcels: null,
        // Each courier's system notifications by user id (lib/notifications.js), made on
        // first use.
        notifications: new Map(),
        // How often each recording file was asked for, and the slow bodies held back
        // (lib/recordings.js), made on first use.
        recordings: null,
        // Change requests accepted (lib/changes.js): {kind, socket, body} in the order they came.
        changes: [],
        // Each courier's wallet by user id (lib/wallet.js), made on first use.
        wallets: new Map(),
        // Each courier's invited users by user id (lib/invitations.js), and each courier's
        // finished orders by user id (lib/pickup.js), made on first use.
        invitations: new Map(),
        finished: new Map(),
        // The courier's centre (lib/mycenter.js): comments received and the next upload's
        // scripted images, made on first use.
        mycenter: null,
        reset() {
            this.messages = [];
            this.peers = [];
            this.faults.clear();
            this.heartbeat = { ...DEFAULT_HEARTBEAT };
            this.userKey = null;
            this.bare = false;
            this.defaultKeyAsNobodys = false;
            this.remoteNotifications = [];
            this.autoLoginCodes = [];
            this.lookupFailures = 0;
            this.socketPort = null;
            this.socketHost = null;
            this.captchas.clear();
            this.work.clear();
            this.unfinished.clear();
            this.pickups.clear();
            this.reminders = [];
            this.texts = [];
            this.textRefusals = [];
            this.waiting = [];
            this.contact = null;
            this.records.clear();
            this.scanGrants.clear();
            this.scans.clear();
            this.parcels = null;
            this.notifications.clear();
            this.recordings = null;
            this.changes = [];
            this.wallets.clear();
            this.invitations.clear();
            this.finished.clear();
            this.mycenter = null;
        },
    };
}

module.exports = { create };
