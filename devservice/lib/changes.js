'use strict';
// The change requests of a logged-in courier: the pick-up range (3022), the courier company
// (3023) and the site (3024). Each carries the proof of a passed captcha check ("phone",
// "captcha" and "capSign" as the check answered them); a request without a valid proof, or on
// a socket with nobody logged in, is refused. An accepted request is recorded as it came, with
// the courier's user id, for the control endpoint to read back; the courier's record is left as
// it is until the service's staff act on it.

const { proofMatches } = require('./verification');
const session = require('./session');

const REFUSED = 202;
const WRONG_PROOF = '验证信息已失效，请重新验证';

const change = (kind) => (body, account, ctx) => {
    if (!proofMatches(ctx.state, body.phone, body.captcha, body.capSign)) {
        return { code: REFUSED, msg: WRONG_PROOF };
    }
    ctx.state.changes.push({
        kind, socket: ctx.socket.id, userId: account.record.userId, body: { ...body },
    });
    return { code: 200, msg: '' };
};

const HANDLERS = { 3022: change('range'), 3023: change('company'), 3024: change('site') };

// Socket operations on "c.h.r" this module answers; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

module.exports = { request };
