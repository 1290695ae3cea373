'use strict';
// HTTP actions under the action base (and the registration under the API base's "actions/"):
// JSON POST in, its "sign" checked, JSON reply out as data/actions.json lists them.

const crypto = require('crypto');
const { own } = require('./own');
const signing = require('./signing');
const verification = require('./verification');

function reply(res, status, body) {
    const text = JSON.stringify(body);
    res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8',
                            'Content-Length': Buffer.byteLength(text) });
    res.end(text);
}

// What a test tells one HTTP request from another by: the SHA-1 of the bytes of its body, as
// the client posted them (two requests alike to the byte are one request twice).
function bodyDigest(raw) {
    return crypto.createHash('sha1').update(raw || Buffer.alloc(0)).digest('hex');
}

// "replied" turns true once the answer has gone out, as for a socket request; the record
// goes with an answer kept back, for the release to mark.
function handle(name, body, context, raw) {
    const sign = signing.verify(body, signing.keysFor(null, context.state, context.data.settings,
                                                     context.accounts.userKeys()), context.state);
    const record = { kind: 'http', route: `actions/${name}`, id: 0, body, sign, replied: true,
                     digest: bodyDigest(raw) };
    context.state.messages.push(record);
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
    const out = verified ? verified : { ...action.reply };
    if (!verified && action.withSocketAddress) {
        out.host = context.state.socketHost !== null ? context.state.socketHost : context.host;
        out.port = context.state.socketPort !== null ? context.state.socketPort : context.port();
    }
    return withFault({ status: 200, body: out, record }, body, context.state);
}

// A fault on the action's code, taken after the action has done its work (as on the socket):
// "wait" keeps the answer (with a "body", that body) back until the control endpoint releases
// it, "body" answers the fault's body instead, "no-reply" never answers. The socket's other
// modes stay for it.
const HTTP_FAULTS = {
    'wait': (out, fault) => ({ ...out, ...('body' in fault ? { body: fault.body } : {}), held: true }),
    'body': (out, fault) => ({ ...out, body: fault.body }),
    'no-reply': (out) => ({ ...out, silent: true }),
};

function withFault(out, body, state) {
    const code = String(body && typeof body === 'object' ? body.code : undefined);
    const fault = state.faults.get(code);
    if (!fault || !own(HTTP_FAULTS, fault.mode)) {
        return out;
    }
    if (fault.count !== undefined && --fault.count <= 0) {
        state.faults.delete(code);
    }
    const faulted = own(HTTP_FAULTS, fault.mode)(out, fault);
    out.record.replied = !faulted.held && !faulted.silent;
    return faulted;
}

module.exports = { bodyDigest, handle, reply };
