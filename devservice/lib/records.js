'use strict';
// The sent-message records the message list reads (3040), resending one of them (3041) and the
// scanning permission (3058). The records are 37 seeded messages of the day, some failed,
// behind the texts sent since the reset (lib/texts.js), newest first, 20 a page; "tNum" counts
// them all. Each courier's scanning permission comes from the control endpoint; a courier
// nobody set gets neither.

const { own } = require('./own');

const PAGE = 20;
const SEEDED = 37;
const FIRST_SEEDED_ID = 9001;
const REFUSED = 202;

const refusal = (msg) => ({ code: REFUSED, msg });
const ok = (extra) => ({ code: 200, msg: '', ...extra });

// Every fourth seeded message failed; two numbers recur so a search finds several.
function seed(now) {
    const messages = [];
    for (let i = 0; i < SEEDED; ++i) {
        const phone = i % 9 === 0 ? '13712345678' : `1580000${String(1000 + i).slice(-4)}`;
        messages.push({
            mesId: String(FIRST_SEEDED_ID + i),
            phone,
            time: now - (i + 1) * 4 * 60 * 1000,
            message: `【Tolvena】顺达快递, 您的快递已到，请凭取件码${String(100 + i)}取件 13800000000。`,
            succed: i % 4 === 3 ? 0 : 1,
        });
    }
    return messages;
}

function seeded(ctx) {
    if (!ctx.state.records) {
        ctx.state.records = seed(Date.now());
    }
    return ctx.state.records;
}

// The texts sent since the reset, newest first, then the seeded ones.
function allMessages(ctx) {
    return [...ctx.state.texts].reverse().concat(seeded(ctx));
}

function messageList(body, ctx) {
    const page = Number(body.page);
    if (!Number.isInteger(page) || page < 1) {
        return refusal('页码错误');
    }
    if (body.search !== undefined && typeof body.search !== 'string') {
        return refusal('搜索内容错误');
    }
    const all = allMessages(ctx);
    const found = body.search === undefined ? all : all.filter((m) => m.phone === body.search);
    const mesList = found.slice((page - 1) * PAGE, page * PAGE).map((m) => ({
        mesId: m.mesId, phone: m.phone, time: m.time, message: m.message, succed: m.succed,
    }));
    return ok({ tNum: all.length, mesList });
}

function resend(body, ctx) {
    const id = typeof body.mesId === 'string' ? body.mesId : '';
    const message = allMessages(ctx).find((m) => m.mesId === id);
    if (!message) {
        return refusal('短信不存在');
    }
    message.succed = 1;
    return ok();
}

function scanPermission(body, ctx) {
    const account = ctx.socket && ctx.accounts.bySocket(ctx.socket.id);
    const grant = account ? ctx.state.scanGrants.get(String(account.record.userId)) : undefined;
    return ok(grant || {});
}

const HANDLERS = { 3040: messageList, 3041: resend, 3058: scanPermission };

// Socket operations on "c.h.r" this module answers, by code; undefined for the others.
function request(body, ctx) {
    const code = body && typeof body === 'object' ? body.code : undefined;
    const handler = own(HANDLERS, code);
    return handler ? handler(body, ctx) : undefined;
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

// The message records as they stand, for tests to read back.
function messages(ctx) {
    return allMessages(ctx);
}

module.exports = { request, setScanGrant, messages };
