'use strict';
// The sent-message records the message list reads (3040), resending one of them (3041) and the
// scanning permission (3058), each for the courier logged in on the socket. A courier's records
// are 37 seeded messages of the day, made from the courier's own record on first use, some
// failed, behind the texts the courier sent since the reset (lib/texts.js), newest first, 20 a
// page; "tNum" counts them all. Every courier's seeded messages carry the same ids; the texts
// sent have ids of their own. A text sent from elsewhere may come in at the top (lib/lists.js).
// Each courier's scanning permission comes from the control endpoint; a courier nobody set gets
// neither.

const session = require('./session');
const { wholeText, keep } = require('./texts');

const PAGE = 20;
const SEEDED = 37;
const FIRST_SEEDED_ID = 9001;
const REFUSED = 202;

const refusal = (msg) => ({ code: REFUSED, msg });
const ok = (extra) => ({ code: 200, msg: '', ...extra });

// Every fourth seeded message failed; two numbers recur so a search finds several.
function seed(record, now) {
    const messages = [];
    for (let i = 0; i < SEEDED; ++i) {
        const phone = i % 9 === 0 ? '13712345678' : `1580000${String(1000 + i).slice(-4)}`;
        messages.push({
            mesId: String(FIRST_SEEDED_ID + i),
            userId: record.userId,
            phone,
            time: now - (i + 1) * 4 * 60 * 1000,
            message: wholeText(record, `您的快递已到，请凭取件码${String(100 + i)}取件`),
            succed: i % 4 === 3 ? 0 : 1,
        });
    }
    return messages;
}

function seeded(account, state) {
    const userId = String(account.record.userId);
    if (!state.records.has(userId)) {
        state.records.set(userId, seed(account.record, Date.now()));
    }
    return state.records.get(userId);
}

// The courier's texts sent since the reset, newest first, then the courier's seeded ones.
function messagesOf(account, state) {
    const userId = String(account.record.userId);
    const sent = state.texts.filter((t) => String(t.userId) === userId).reverse();
    return sent.concat(seeded(account, state));
}

// The courier's records as the pages carry them, newest first.
function listed(account, ctx) {
    return messagesOf(account, ctx.state).map((m) => ({
        mesId: m.mesId, phone: m.phone, time: m.time, message: m.message, succed: m.succed,
    }));
}

function messageList(body, account, ctx) {
    const page = Number(body.page);
    if (!Number.isInteger(page) || page < 1) {
        return refusal('页码错误');
    }
    if (body.search !== undefined && typeof body.search !== 'string') {
        return refusal('搜索内容错误');
    }
    const all = listed(account, ctx);
    const found = body.search === undefined ? all : all.filter((m) => m.phone === body.search);
    return ok({ tNum: all.length, mesList: found.slice((page - 1) * PAGE, page * PAGE) });
}

// A text the courier sent from elsewhere: the newest record.
function arrive(account, ctx) {
    keep(account, ctx.state, '13600001234', wholeText(account.record, '您的快递已到，请及时取件'), Date.now());
}

function resend(body, account, ctx) {
    const id = typeof body.mesId === 'string' ? body.mesId : '';
    const message = messagesOf(account, ctx.state).find((m) => m.mesId === id);
    if (!message) {
        return refusal('短信不存在');
    }
    message.succed = 1;
    return ok();
}

function scanPermission(body, account, ctx) {
    return ok(ctx.state.scanGrants.get(String(account.record.userId)) || {});
}

const HANDLERS = { 3040: messageList, 3041: resend, 3058: scanPermission };

// Socket operations on "c.h.r" this module answers, by code; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

// What the control endpoint sets: one courier's "corh" and "couh", sent as given (a key left
// out stays out of the reply).
function setScanGrant(body, state) {
    if (body.userId === undefined || body.userId === null) {
        return false;
    }
    const grant = {};
    for (const key of ['corh', 'couh']) {
        if (body[key] !== undefined) {
            grant[key] = body[key];
        }
    }
    state.scanGrants.set(String(body.userId), grant);
    return true;
}

// Each courier's message records as they stand, by user id, for tests to read back: those of
// the couriers who asked for them or sent texts since the reset.
function messages(ctx) {
    const userIds = new Set([...ctx.state.records.keys(), ...ctx.state.texts.map((t) => String(t.userId))]);
    const out = {};
    for (const account of ctx.accounts.list) {
        if (userIds.has(String(account.record.userId))) {
            out[account.record.userId] = messagesOf(account, ctx.state);
        }
    }
    return out;
}

module.exports = { request, setScanGrant, messages, listed, arrive };
