'use strict';
// The change requests of a logged-in courier: the pick-up range (3022), the courier company
// (3023) and the site (3024). Each carries the proof of a passed captcha check ("phone",
// "captcha" and "capSign" as the check answered them); a request without a valid proof is
// refused. An accepted request is recorded as it came, for the control endpoint to read
// back; the courier's record is left as it is until the service's staff act on it.

const { proofMatches } = require('./verification');
const { own } = require('./own');

const REFUSED = 202;
const WRONG_PROOF = '验证信息已失效，请重新验证';

const KINDS = { 3022: 'range', 3023: 'company', 3024: 'site' };

function change(kind, body, ctx) {
    if (!proofMatches(ctx.state, body.phone, body.captcha, body.capSign)) {
        return { code: REFUSED, msg: WRONG_PROOF };
    }
    ctx.state.changes.push({ kind, socket: ctx.socket.id, body: { ...body } });
    return { code: 200, msg: '' };
}

// Socket operations on "c.h.r" this module answers; undefined for the others.
function request(body, ctx) {
    const code = body && typeof body === 'object' ? body.code : undefined;
    const kind = own(KINDS, String(code));
    return kind ? change(kind, body, ctx) : undefined;
}

module.exports = { request };
