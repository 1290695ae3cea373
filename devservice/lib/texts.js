'use strict';
// Text messages to recipients. The service, not the phone, sends them: operation 3037 in
// version "1.0.1" names up to 50 mobile numbers and the body; the service puts the courier's
// brand tag, company and phone number around the body and keeps one message record per number
// sent, which the message list reads back. Tests may script refusals of the next sends by a
// courier logged in.

const session = require('./session');

const MAX_PHONES = 50;
const PHONE = /^\d{11}$/;
const BRAND = '【Tolvena】';

const refusal = (msg, code = 202) => ({ code, msg });

function validPhones(phone) {
    return Array.isArray(phone) && phone.length >= 1 && phone.length <= MAX_PHONES &&
           phone.every((p) => typeof p === 'string' && PHONE.test(p));
}

// The whole text as the recipients get it.
function wholeText(record, content) {
    return `${BRAND}${record.cor || ''}, ${content || ''} ${record.phone || ''}。`;
}

function send(body, account, state, now) {
    const scripted = state.textRefusals.shift();
    if (scripted) {
        return refusal(scripted.msg || '短信发送失败', scripted.code || 202);
    }
    if (!Array.isArray(body.phone) || body.phone.length > MAX_PHONES) {
        return refusal(Array.isArray(body.phone) ? '手机号最多不超过50个' : '手机号格式错误');
    }
    if (!validPhones(body.phone)) {
        return refusal('手机号格式错误');
    }
    if (body.content !== undefined && typeof body.content !== 'string') {
        return refusal('短信内容错误');
    }
    const message = wholeText(account.record, body.content);
    for (const phone of body.phone) {
        keep(account, state, phone, message, now);
    }
    return { code: 200, msg: '', count: body.phone.length };
}

// One message record of a text sent to one number, the newest.
function keep(account, state, phone, message, now) {
    state.texts.push({
        mesId: String(state.texts.length + 1),
        userId: account.record.userId,
        phone,
        time: now,
        message,
        succed: 1,
    });
}

// Socket operations this module answers; undefined for the others.
function request(body, ctx) {
    if (!body || typeof body !== 'object' || body.code !== 3037 || body.ver !== '1.0.1') {
        return undefined;
    }
    const account = session.courierOf(ctx);
    return account ? send(body, account, ctx.state, Date.now()) : session.notLoggedIn();
}

// What the control endpoint takes: refusals for the next sends, each {code, msg}.
function scriptRefusals(body, state) {
    if (!Array.isArray(body.refusals) ||
        !body.refusals.every((r) => r && typeof r === 'object' && !Array.isArray(r))) {
        return false;
    }
    state.textRefusals = body.refusals.map((r) => ({ code: r.code, msg: r.msg }));
    return true;
}

module.exports = { request, scriptRefusals, wholeText, keep };
