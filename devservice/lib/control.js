'use strict';
// Control endpoint for tests, under /_control/ on the loopback-only server. JSON in and out.

const { has, own } = require('./own');
const home = require('./home');
const lists = require('./lists');
const mycenter = require('./mycenter');
const calls = require('./calls');
const scans = require('./scans');
const grab = require('./grab');
const parcels = require('./parcels');
const pickup = require('./pickup');
const { FAULTS } = require('./routes');
const texts = require('./texts');
const records = require('./records');
const recordings = require('./recordings');
const verification = require('./verification');
const wallet = require('./wallet');
const wrongKinds = require('./wrongkinds');

// How a push goes out: as a "message" packet (what the route protocol reads), or as the
// socket.io JSON or event packets the client must not mistake for one.
const PACKET_KINDS = {
    message: (socket, text) => socket.send(text),
    json: (socket, text) => socket.json.send(JSON.parse(text)),
    event: (socket, text) => socket.emit('push', JSON.parse(text)),
};

// The clients whose connection is open. socket.io keeps a client whose connection closed
// without its goodbye packet for its close time-out (60 s), in case it comes back: the
// WebSocket clients here never do, and one cut while its upgrade was on its way would
// otherwise stay counted, and pushed to, for that whole minute.
function liveClients(io) {
    return io.sockets.clients().filter((socket) => {
        const transport = io.transports[socket.id];
        return transport !== undefined && transport.open;
    });
}

function sendToAll(io, text, kind) {
    const clients = liveClients(io);
    for (const socket of clients) {
        own(PACKET_KINDS, kind)(socket, text);
    }
    return clients.length;
}

const PUSH_USAGE = 'push needs text, message, route or event (packet: message, json, event)';

// What a push carries: a raw text, any JSON message (object or batch), a route and body, or
// an order event built from the order fixture. {text}, or {error} when it names nothing.
function pushText(body, data, state) {
    if (typeof body.event === 'string') {
        const push = grab.eventPush(body, data, state);
        return push.error === undefined ? { text: JSON.stringify(push) } : push;
    }
    if (typeof body.text === 'string') {
        return { text: body.text };
    }
    if ('message' in body) {
        return { text: JSON.stringify(body.message) };
    }
    if (typeof body.route === 'string') {
        return { text: JSON.stringify({ route: body.route, body: body.body || {} }) };
    }
    return { error: PUSH_USAGE };
}

const ENDPOINTS = {
    'GET messages': (body, ctx) => ({ messages: ctx.state.messages }),
    // The socket requests past one id, for a test that knows those before it are answered.
    'GET requests': (body, ctx) => ({
        requests: ctx.state.messages.filter((m) => m.kind === 'request' && m.id > (Number(body.after) || 0)),
    }),
    'GET peers': (body, ctx) => ({ peers: ctx.state.peers }),
    'GET connections': (body, ctx) => ({
        connections: liveClients(ctx.io).map((s) => ({ id: s.id, ageMs: Date.now() - s.connectedAt })),
    }),
    'POST reset': (body, ctx) => {
        ctx.state.reset();
        ctx.accounts.sessions.clear();
        ctx.accounts.restore();
        ctx.applyHeartbeat();
        return {};
    },
    'POST push': (body, ctx) => {
        const { text, error } = pushText(body, ctx.data, ctx.state);
        if (error !== undefined) {
            return { status: 400, error };
        }
        const kind = body.packet || 'message';
        if (!has(PACKET_KINDS, kind) || (kind !== 'message' && !('message' in body))) {
            return { status: 400, error: PUSH_USAGE };
        }
        // Packets other than "message" carry the text parsed: one that is no JSON fails now,
        // while the request can still be answered, not later in a timer.
        if (kind !== 'message') {
            JSON.parse(text);
        }
        // The event happens at the service all the same, but the courier hears it some other way
        // (a remote notification, say), or not at all.
        if (body.send === false) {
            return { sent: 0 };
        }
        const delay = Number(body.delayMs) || 0;
        if (delay > 0) {
            setTimeout(() => sendToAll(ctx.io, text, kind), delay);
            return { scheduled: true };
        }
        return { sent: sendToAll(ctx.io, text, kind) };
    },
    'POST fault': (body, ctx) => {
        if (!has(FAULTS, body.mode) || body.code === undefined) {
            return { status: 400, error: `fault needs a code and one of ${Object.keys(FAULTS).join(', ')}` };
        }
        // With a count it answers only that many requests of its code.
        if (body.count !== undefined && !(Number.isInteger(body.count) && body.count > 0)) {
            return { status: 400, error: 'fault count must be a positive integer' };
        }
        if (body.mode === 'wrong-kinds' && !wrongKinds.knownKind(body.kind)) {
            return { status: 400, error: `wrong-kinds needs a kind: one of ${wrongKinds.KINDS.join(', ')}` };
        }
        ctx.state.faults.set(String(body.code), body);
        return {};
    },
    // The texts sent to recipients, one record per number, oldest first.
    'GET texts': (body, ctx) => ({ texts: ctx.state.texts }),
    // Refusals ({code, msg}) the next text sends get, in order, sending nothing.
    'POST texts': (body, ctx) => {
        if (!texts.scriptRefusals(body, ctx.state)) {
            return { status: 400, error: 'texts needs refusals (array of {code, msg})' };
        }
        return {};
    },
    // The requests whose replies a "wait" fault keeps back, in the order they were kept: each
    // as the messages record it (a socket request by its id, an action or an upload by the
    // digest of its body).
    'GET waiting': (body, ctx) => ({ waiting: ctx.state.waiting.map((w) => w.record) }),
    // Sends the replies a "wait" fault kept back, in the order they were kept.
    'POST release': (body, ctx) => {
        const waiting = ctx.state.waiting;
        ctx.state.waiting = [];
        for (const { socket, text, record } of waiting) {
            socket.send(text);
            record.replied = true;
        }
        return { released: waiting.length };
    },
    // One courier's scanning permission: {userId, corh, couh}, either flag may be left out.
    'POST scan': (body, ctx) => {
        if (!records.setScanGrant(body, ctx.state)) {
            return { status: 400, error: 'scan needs a userId' };
        }
        return {};
    },
    // Each courier's sent-message records, newest first, by user id.
    'GET records': (body, ctx) => ({ records: records.messages(ctx) }),
    // How often each recording file was asked for since the reset, by its id.
    'GET recordings': (body, ctx) => ({ asked: recordings.asked(ctx) }),
    // Sends the held second halves of the slow recording files.
    'POST recordings/release': (body, ctx) => ({ released: recordings.release(ctx) }),
    // The calls begun since the last reset, and the customers on the list.
    'GET calls': (body, ctx) => ({ calls: calls.calls(ctx) }),
    'GET customers': (body, ctx) => ({ customers: calls.customers(ctx) }),
    // The day's counts (3059) as numbers or as texts: {countsAsNumbers}.
    'POST parcels': (body, ctx) => {
        if (!parcels.control(body, ctx.state)) {
            return { status: 400, error: 'parcels needs countsAsNumbers (boolean)' };
        }
        return {};
    },
    // The comments sent with feedback (3032) since the reset: {userId, feed}, oldest first.
    'GET feedback': (body, ctx) => ({ feedback: mycenter.feedback(ctx.state) }),
    // The "images" the next upload answers ({images: [texts]}, "*" for the stored address).
    'POST upload': (body, ctx) => {
        if (!mycenter.scriptNextImages(body, ctx.state)) {
            return { status: 400, error: 'upload needs images (array of texts)' };
        }
        return {};
    },
    // A courier's paged list moved under the client: {list, userId, count} rows come in at the
    // top, or {list, userId, twin} a row is doubled (lib/lists.js names the lists); read back
    // whole, top first, with GET.
    'POST lists': (body, ctx) => lists.add(body, ctx),
    'GET lists': (body, ctx) => lists.read(body, ctx),
    // The scan records each courier uploaded, by user id, in the order they came.
    'GET scans': (body, ctx) => ({ scans: scans.kept(ctx.state) }),
    // The last captcha sent to each phone number, as the courier would read it.
    'GET captchas': (body, ctx) => ({ captchas: verification.sent(ctx.state) }),
    // The change requests accepted since the last reset, in the order they came.
    'GET changes': (body, ctx) => ({ changes: ctx.state.changes.map((c) => ({ ...c })) }),
    // Holds the service's own loop still for {ms} once this answer has gone, as a machine under
    // load holds it: what a client sends meanwhile (a lookup, a connection, a request) waits.
    'POST stall': (body, ctx) => {
        const ms = Number(body.ms);
        if (!(Number.isInteger(ms) && ms > 0 && ms <= 10000)) {
            return { status: 400, error: 'stall needs ms (1 to 10000)' };
        }
        setTimeout(() => {
            const end = Date.now() + ms;
            while (Date.now() < end) {
                // busy, on purpose
            }
        }, 0);
        return {};
    },
    // Each courier's work state as start and stop work left it, by user id.
    'GET work': (body, ctx) => ({ work: home.workStates(ctx.state) }),
    // Each courier's grabbed orders (order ids, oldest first), by user id.
    // The pick-ups confirmed ({number, outlay}), by order id.
    // The payment reminders sent ({userId, orderId}), oldest first.
    'GET orders': (body, ctx) => ({ unfinished: grab.unfinishedOrders(ctx.state),
                                    pickedUp: pickup.pickedUp(ctx.state),
                                    reminded: pickup.reminded(ctx.state) }),
    // One courier's wallet: {userId} with any of the figures (yuan), "cards", "history" and
    // "flow" (whole lists).
    'POST wallet': (body, ctx) => {
        if (!wallet.setWallet(body, ctx.state)) {
            return { status: 400, error: 'wallet needs a userId' };
        }
        return {};
    },
    // Each courier's wallet by user id: figures, cards, the newest history entries and the
    // last binding's fields.
    'GET wallet': (body, ctx) => ({ wallets: wallet.wallets(ctx.state) }),
    'POST drop': (body, ctx) => {
        if (body.hard) {
            // Cut the TCP connections without a goodbye packet, as a lost network would.
            const count = ctx.upgraded.size;
            for (const socket of ctx.upgraded) {
                socket.destroy();
            }
            ctx.upgraded.clear();
            return { dropped: count };
        }
        // Those already gone are let go too, and not counted.
        const live = liveClients(ctx.io).length;
        for (const socket of ctx.io.sockets.clients()) {
            socket.disconnect();
        }
        return { dropped: live };
    },
    // The courier whose user key signs requests from now on (null: the default key again),
    // until the next reset.
    'POST signing': (body, ctx) => {
        if (body.userKey !== null && typeof body.userKey !== 'string') {
            return { status: 400, error: 'signing needs a userKey text or null' };
        }
        ctx.state.userKey = body.userKey;
        return {};
    },
    // Until the next reset, a request on the request route signed with the default key while
    // a courier's key is expected is answered with code 200 as nobody's, nothing done
    // ({nobodys: true}), or refused with "签名错误" (false, the default).
    'POST defaultkey': (body, ctx) => {
        if (typeof body.nobodys !== 'boolean') {
            return { status: 400, error: 'defaultkey needs nobodys (boolean)' };
        }
        ctx.state.defaultKeyAsNobodys = body.nobodys;
        return {};
    },
    // Bare transport, until the next reset: signatures go unchecked and every request gets
    // the plain default reply, for tests of the framing below the operations.
    'POST bare': (body, ctx) => {
        if (typeof body.on !== 'boolean') {
            return { status: 400, error: 'bare needs on (boolean)' };
        }
        ctx.state.bare = body.on;
        return {};
    },
    // A remote notification for the device: the payload waits here until the push service's
    // side (a test harness, standing in for the system) takes it with GET remote.
    'POST remote': (body, ctx) => {
        if (typeof body.payload !== 'object' || body.payload === null || Array.isArray(body.payload)) {
            return { status: 400, error: 'remote needs a payload object' };
        }
        ctx.state.remoteNotifications.push(body.payload);
        return { queued: ctx.state.remoteNotifications.length };
    },
    'GET remote': (body, ctx) => {
        const payloads = ctx.state.remoteNotifications;
        ctx.state.remoteNotifications = [];
        return { payloads };
    },
    // Codes the next auto-logins answer, in order (e.g. [204, 204, 204] or [201]).
    'POST autologin': (body, ctx) => {
        if (!Array.isArray(body.codes) || !body.codes.every(Number.isInteger)) {
            return { status: 400, error: 'autologin needs codes (array of integers)' };
        }
        ctx.state.autoLoginCodes = [...body.codes];
        return {};
    },
    // The next `fail` server lookups answer code 500; `port` and `host` (optional) are the
    // socket port and host the lookup names from now on.
    'POST lookup': (body, ctx) => {
        const fail = body.fail === undefined ? 0 : body.fail;
        if (!Number.isInteger(fail) || fail < 0 || (body.port !== undefined && !Number.isInteger(body.port)) ||
            (body.host !== undefined && typeof body.host !== 'string')) {
            return { status: 400,
                     error: 'lookup needs fail (count) and optionally port (integer) and host (text)' };
        }
        ctx.state.lookupFailures = fail;
        if (body.port !== undefined) {
            ctx.state.socketPort = body.port;
        }
        if (body.host !== undefined) {
            ctx.state.socketHost = body.host;
        }
        return {};
    },
    'POST heartbeat': (body, ctx) => {
        const timeout = Number(body.timeout);
        const interval = Number(body.interval);
        if (!(timeout > 0) || !(interval > 0) || interval >= timeout) {
            return { status: 400, error: 'heartbeat needs 0 < interval < timeout (seconds)' };
        }
        ctx.state.heartbeat = { timeout, interval };
        ctx.applyHeartbeat();
        return {};
    },
};

function handle(method, name, body, ctx) {
    const endpoint = own(ENDPOINTS, `${method} ${name}`);
    if (!endpoint) {
        return { status: 404, body: { error: `no control ${method} ${name}` } };
    }
    const out = endpoint(body, ctx);
    const status = out.status || 200;
    delete out.status;
    return { status, body: out };
}

module.exports = { handle };
