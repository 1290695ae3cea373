'use strict';
// Captchas and the account changes they guard. A captcha goes to a phone number: the last
// code sent to a number is the one that counts, whatever flow asked for it (the check carries
// no kind). A passed check answers a "capSign" tied to the number and the code, which the
// flow's next request hands back as proof. Registration, password reset, password change and
// phone change check what they carry before they change an account. On the socket, where the
// flows of a logged-in courier send them, captchas and changes need a courier logged in.

const crypto = require('crypto');
const session = require('./session');

const REFUSED = 202;
const refusal = (msg) => ({ code: REFUSED, msg });
const WRONG_CODE = '验证码错误';
const WRONG_PROOF = '验证信息已失效，请重新验证';

function newCode() {
    return String(crypto.randomInt(0, 1000000)).padStart(6, '0');
}

function capSign(phone, code) {
    return crypto.createHash('md5').update(`capSign:${phone}:${code}`, 'utf8').digest('hex');
}

function send(body, via, state) {
    const phone = String(body.phone || '');
    state.captchas.set(phone, { code: newCode(), type: body.type, via });
    return undefined;  // the table's reply
}

function codeMatches(state, phone, code) {
    const sent = state.captchas.get(String(phone || ''));
    return sent !== undefined && typeof code === 'string' && code === sent.code;
}

function proofMatches(state, phone, code, sign) {
    return codeMatches(state, phone, code) && typeof sign === 'string' &&
           sign.toLowerCase() === capSign(String(phone), code);
}

function check(body, state) {
    if (!codeMatches(state, body.phone, body.captcha)) {
        return refusal(WRONG_CODE);
    }
    return { code: 200, msg: '', capSign: capSign(String(body.phone), body.captcha) };
}

function register(body, state, accounts) {
    const phone = String(body.phone || '');
    if (accounts.byPhone(phone)) {
        return refusal('该手机号已注册');
    }
    if (!codeMatches(state, phone, body.authCode)) {
        return refusal(WRONG_CODE);
    }
    if (typeof body.password !== 'string' || !/^[0-9a-f]{32}$/i.test(body.password)) {
        return refusal('密码格式错误');
    }
    state.captchas.delete(phone);
    accounts.add(phone, body.password);
    return { code: 200, msg: '' };
}

function forgot(body, state, accounts) {
    const account = accounts.byPhone(String(body.phone || ''));
    if (!account) {
        return refusal('该手机号未注册');
    }
    if (!proofMatches(state, body.phone, body.captcha, body.capSign)) {
        return refusal(WRONG_PROOF);
    }
    if (typeof body.pwd !== 'string' || body.pwd === '') {
        return refusal('密码格式错误');
    }
    state.captchas.delete(account.phone);
    accounts.update(account, { pwd: body.pwd.toLowerCase() });
    return { code: 200, msg: '' };
}

function changePassword(body, account, accounts) {
    if (typeof body.oPwd !== 'string' || body.oPwd.toLowerCase() !== account.pwd) {
        return refusal('原密码错误');
    }
    if (typeof body.pwd !== 'string' || body.pwd === '') {
        return refusal('密码格式错误');
    }
    accounts.update(account, { pwd: body.pwd.toLowerCase() });
    return { code: 200, msg: '' };
}

function changePhone(body, account, state, accounts) {
    if (String(body.oPhone || '') !== account.phone ||
        !proofMatches(state, body.oPhone, body.oCaptcha, body.oCapSign)) {
        return refusal(WRONG_PROOF);
    }
    const phone = String(body.phone || '');
    if (!codeMatches(state, phone, body.captcha)) {
        return refusal(WRONG_CODE);
    }
    if (accounts.byPhone(phone)) {
        return refusal('该手机号已注册');
    }
    state.captchas.delete(account.phone);
    state.captchas.delete(phone);
    accounts.update(account, { phone });
    return { code: 200, msg: '' };
}

// HTTP actions this module answers; undefined for the others (and for a sent captcha, which
// gets the table's reply).
function action(name, body, ctx) {
    switch (name) {
        case 'b_send_captcha': return send(body, 'http', ctx.state);
        case 'b_auth_captcha': return check(body, ctx.state);
        case 'b_register_v2': return register(body, ctx.state, ctx.accounts);
        case 'b_forgot': return forgot(body, ctx.state, ctx.accounts);
        default: return undefined;
    }
}

const HANDLERS = {
    1002: (body, account, ctx) => send(body, 'socket', ctx.state),
    3003: (body, account, ctx) => check(body, ctx.state),
    3031: (body, account, ctx) => changePassword(body, account, ctx.accounts),
    3025: (body, account, ctx) => changePhone(body, account, ctx.state, ctx.accounts),
};

// Socket operations on "c.h.r" this module answers, by code (a sent captcha gets the table's
// reply); the password and phone changes act on the account logged in on that socket.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

// What the control endpoint reads back: the last code sent to each number.
function sent(state) {
    const out = {};
    for (const [phone, entry] of state.captchas) {
        out[phone] = { ...entry };
    }
    return out;
}

module.exports = { action, capSign, proofMatches, request, sent };
