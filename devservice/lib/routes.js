'use strict';
// Socket side: decodes each framed message, checks its "sign", records it, and answers
// requests on the request routes from the reply table; a request on any other route gets
// code 404. A badly signed request is refused; a fault scripted for the request's operation
// code changes the answer.

const accounts = require('./accounts');
const calls = require('./calls');
const certification = require('./certification');
const changes = require('./changes');
const framing = require('./framing');
const grab = require('./grab');
const home = require('./home');
const invitations = require('./invitations');
const mycenter = require('./mycenter');
const notifications = require('./notifications');
const { own } = require('./own');
const parcels = require('./parcels');
const pickup = require('./pickup');
const scans = require('./scans');
const signing = require('./signing');
const texts = require('./texts');
const records = require('./records');
const recordings = require('./recordings');
const verification = require('./verification');
const wallet = require('./wallet');
const wrongKinds = require('./wrongkinds');

// Each fault turns the normal reply into the frames actually sent (texts).
const FAULTS = {
    'no-reply': () => [],
    'no-body': (id) => [JSON.stringify({ id })],
    'non-object-body': (id, fault) => [JSON.stringify({ id, body: 'body' in fault ? fault.body : 'text' })],
    'duplicate': (id, fault, reply) => [JSON.stringify({ id, body: reply }), JSON.stringify({ id, body: reply })],
    'non-json': () => ['{"id": not json'],
    'batch': (id, fault, reply) =>
        [JSON.stringify([...(fault.before || []), { id, body: reply }, ...(fault.after || [])])],
    // A reply body of the test's own choosing.
    'body': (id, fault) => [JSON.stringify({ id, body: fault.body })],
    // The usual reply with its values turned into other kinds by "kind" (lib/wrongkinds.js).
    'wrong-kinds': (id, fault, reply) => [JSON.stringify({ id, body: wrongKinds.turn(reply, fault) })],
    // The reply waits for the socket's next request and goes out just before that one's
    // answer: late, yet in a known order.
    'hold': () => [],
    // The reply waits until the control endpoint releases it ("POST release"); an HTTP
    // action's answer too (lib/actions.js). With a "body", that body is the reply kept back.
    'wait': () => [],
};

// The table's reply of an operation: by code and version ("3037@1.0.1"), by code, or the
// default, always with "code" 200 and an empty "msg" unless the entry says otherwise.
function operationReply(body, data) {
    const code = body && typeof body === 'object' ? body.code : undefined;
    const entry = own(data.replies, `${code}@${body && body.ver}`) || own(data.replies, String(code)) || {};
    return { ...data.replies.default, ...entry };
}

// The fault scripted for an operation code; one limited to a count of requests is used up
// by them.
function takeFault(state, code) {
    const fault = state.faults.get(String(code));
    if (fault && fault.count !== undefined && --fault.count <= 0) {
        state.faults.delete(String(code));
    }
    return fault;
}

// Logins are answered from the accounts; everything else from the reply table.
const ROUTES = {
    'c.h.r': (body, data, ctx) => verification.request(body, ctx) || notifications.request(body, ctx) ||
                                  home.request(body, ctx) || certification.request(body, ctx) ||
                                  changes.request(body, ctx) ||
                                  grab.request(body, ctx) || texts.request(body, ctx) ||
                                  calls.request(body, ctx) || records.request(body, ctx) ||
                                  scans.request(body, ctx) || parcels.request(body, ctx) ||
                                  pickup.request(body, ctx) || recordings.request(body, ctx) ||
                                  invitations.request(body, ctx) || wallet.request(body, ctx) ||
                                  mycenter.request(body, ctx) ||
                                  operationReply(body, data),
    'c.h.b_login': (body, data, ctx) => accounts.login(ctx.socket, body, ctx.accounts, ctx.io),
    'c.h.b_auto_login': (body, data, ctx) => accounts.autoLogin(ctx.socket, body, ctx.accounts, ctx.state),
};

function onMessage(socket, text, ctx, log) {
    const { state, data } = ctx;
    const frame = framing.decode(text);
    const keys = signing.keysFor(frame.route, state, data.settings, ctx.accounts.userKeys());
    const sign = frame.error ? undefined : signing.verify(frame.body, keys, state);
    // "replied" turns true once a reply the client can read has gone out for the request, so
    // a test can wait for exactly the replies that were sent.
    const record = {
        kind: frame.id === 0 ? 'notify' : 'request',
        socket: socket.id,
        id: frame.id,
        route: frame.route,
        body: frame.body,
        error: frame.error,
        sign,
        replied: false,
    };
    state.messages.push(record);
    if (frame.error) {
        log(`ignored socket message: ${frame.error}`);
        return;
    }
    if (frame.id === 0) {
        return;  // a notify expects nothing back
    }
    for (const held of socket.held || []) {
        socket.send(held.text);
        held.record.replied = true;
    }
    socket.held = [];
    const answer = (body) => {
        socket.send(JSON.stringify({ id: frame.id, body }));
        record.replied = true;
    };
    const handler = own(ROUTES, frame.route);
    if (!handler) {
        log(`no route ${JSON.stringify(frame.route)}`);
        answer({ code: 404, msg: `no route ${JSON.stringify(frame.route)}` });
        return;
    }
    if (sign === 'bad') {
        if (state.defaultKeyAsNobodys && frame.route === 'c.h.r' &&
            signing.verify(frame.body, signing.keysFor(frame.route, {}, data.settings), state) === 'default') {
            // Read as nobody's: answered as done, and nothing done.
            record.sign = 'default';
            answer({ ...data.replies.default });
            return;
        }
        answer(signing.REFUSAL);
        return;
    }
    let frames;
    let fault;
    try {
        const code = frame.body && typeof frame.body === 'object' ? frame.body.code : undefined;
        // A fault marked "unhandled" answers in place of the operation: the service changes
        // nothing (a refusal it means, say).
        const unhandled = (state.faults.get(String(code)) || {}).unhandled === true;
        const reply = state.bare || unhandled ? { ...data.replies.default }
                                              : handler(frame.body, data, { ...ctx, socket });
        fault = takeFault(state, code);
        if (fault && fault.mode === 'hold') {
            socket.held.push({ text: JSON.stringify({ id: frame.id, body: reply }), record });
            return;
        }
        if (fault && fault.mode === 'wait') {
            // With a "body", the answer kept back is that one (a refusal held, say).
            const held = 'body' in fault ? fault.body : reply;
            state.waiting.push({ socket, text: JSON.stringify({ id: frame.id, body: held }), record });
            return;
        }
        frames = fault ? own(FAULTS, fault.mode)(frame.id, fault, reply)
                       : [JSON.stringify({ id: frame.id, body: reply })];
    } catch (e) {
        // A fault of ours, or of a scripted fault's extras, ends this request, never the
        // service.
        log(`route ${frame.route} failed: ${e.message}`);
        answer({ code: 500, msg: e.message });
        return;
    }
    for (const out of frames) {
        socket.send(out);
    }
    // A text that is no JSON carries no id the client could take a reply by.
    record.replied = frames.length > 0 && !(fault && fault.mode === 'non-json');
}

module.exports = { FAULTS, onMessage };
