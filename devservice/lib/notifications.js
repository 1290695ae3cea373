'use strict';
// The courier's system notifications: each courier's own list, seeded on first use from
// data/notifications.json (newest first, twelve hours apart, one without a time, the service's own
// notices of "type" 1 among them), read 20 a page (3029), deleted one at a time (3030; the
// service's own notices refuse) and counted as unread when newer than the "nlTime" the home
// screen sends (3055). One more may come in at the top (lib/lists.js), twelve hours after the
// newest.

const SEED = require('../data/notifications.json');
const { pageOf } = require('./home');
const session = require('./session');

const refusal = (msg) => ({ code: 202, msg });
const ok = (extra) => ({ code: 200, msg: '', ...extra });

function seed(userId) {
    const list = [];
    for (let i = 0; i < SEED.count; ++i) {
        const message = SEED.messages[i % SEED.messages.length];
        list.push({
            infoId: `${userId}-${i + 1}`,
            type: message.type,
            title: message.title,
            content: message.content,
            time: i === SEED.nullTimeAt ? null : String(SEED.newest - i * SEED.spacingMs),
        });
    }
    return list;
}

function listOf(account, state) {
    const userId = String(account.record.userId);
    if (!state.notifications.has(userId)) {
        state.notifications.set(userId, seed(userId));
    }
    return state.notifications.get(userId);
}

// A notification come in: an order notice, newer than any other, at the top of the list.
function arrive(account, state) {
    const list = listOf(account, state);
    const times = list.map((n) => Number(n.time)).filter((t) => Number.isFinite(t) && t > 0);
    const newest = Math.max(SEED.newest, ...times) + SEED.spacingMs;
    const message = SEED.messages.find((m) => Number(m.type) !== 1);
    list.unshift({
        infoId: `${account.record.userId}-new-${newest}`,
        type: message.type,
        title: message.title,
        content: message.content,
        time: String(newest),
    });
}

function page(body, list) {
    const number = pageOf(body.page);
    if (number === undefined) {
        return refusal('页码错误');
    }
    return ok({ infoList: list.slice((number - 1) * SEED.pageSize, number * SEED.pageSize) });
}

function remove(body, list) {
    const index = list.findIndex((n) => n.infoId === body.infoId);
    if (index < 0) {
        return refusal('消息不存在');
    }
    if (Number(list[index].type) === 1) {
        return refusal('系统消息不能删除');
    }
    list.splice(index, 1);
    return ok();
}

// Those with a time of at least "nlTime" (the newest time the courier has listed, plus 1);
// every one with a time when none is sent.
function unread(body, list) {
    const since = Number(body.nlTime);
    const timed = list.filter((n) => n.time !== null);
    const counted = body.nlTime === undefined || body.nlTime === '' || Number.isNaN(since)
        ? timed
        : timed.filter((n) => Number(n.time) >= since);
    return ok({ nNum: counted.length });
}

// Each handler gets the logged-in courier's list.
const onList = (handler) => (body, account, ctx) => handler(body, listOf(account, ctx.state));

const HANDLERS = { 3029: onList(page), 3030: onList(remove), 3055: onList(unread) };

// Socket operations on "c.h.r" this module answers, by code; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

module.exports = { request, listOf, arrive };
