'use strict';
// HTTP actions under the action base (and the registration under the API base's "actions/"):
// JSON POST in, its "sign" checked, JSON reply out as data/actions.json lists them.

const { own } = require('./own');
const signing = require('./signing');
const verification = require('./verification');

function reply(res, status, body) {
    const text = JSON.stringify(body);
    res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8',
                            'Content-Length': Buffer.byteLength(text) });
    res.end(text);
}

// An action's outcome: its reply, and whether a test keeps it back ("held") for answer() to send
// later. Its record among the messages has "answered" turn true as the reply goes out, so a
// test can wait for exactly the actions answered.
function handle(name, body, context) {
    const sign = signing.verify(body, signing.keysFor(null, context.state, context.data.settings,
                                                     context.accounts.userKeys()), context.state);
    const record = { kind: 'http', route: `actions/${name}`, id: 0, body, sign, answered: false };
    context.state.messages.push(record);
    const out = decide(name, body, sign, context);
    out.record = record;
    record.answered = !out.held;
    return out;
}

// Sends the reply of an outcome handle() kept back.
function answer(res, out) {
    out.record.answered = true;
    reply(res, out.status, out.body);
}

function decide(name, body, sign, context) {
    const action = own(context.data.actions, name);
    if (!action) {
        return { status: 404, body: { code: 404, msg: 'unknown action' } };
    }
    if (sign === 'bad') {
        return { status: 200, body: { ...signing.REFUSAL } };
    }
    if (action.withSocketAddress && context.state.lookupFailures > 0) {
        context.state.lookupFailures -= 1;
        return { status: 200, body: { code: 500, msg: '服务器繁忙' } };
    }
    const verified = verification.action(name, body, context);
    if (verified) {
        return { status: 200, body: verified, held: heldByTest(body, context.state) };
    }
    const out = { ...action.reply };
    if (action.withSocketAddress) {
        out.host = context.state.socketHost !== null ? context.state.socketHost : context.host;
        out.port = context.state.socketPort !== null ? context.state.socketPort : context.port();
    }
    return { status: 200, body: out, held: heldByTest(body, context.state) };
}

// A "wait" fault on the action's code keeps its answer (made now, as a socket reply is) back
// until the control endpoint releases it; the other fault modes are the socket's alone and
// stay for it.
function heldByTest(body, state) {
    const code = String(body && typeof body === 'object' ? body.code : undefined);
    const fault = state.faults.get(code);
    if (!fault || fault.mode !== 'wait') {
        return false;
    }
    if (fault.count !== undefined && --fault.count <= 0) {
        state.faults.delete(code);
    }
    return true;
}

module.exports = { answer, handle, reply };
