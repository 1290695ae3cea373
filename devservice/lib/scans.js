'use strict';
// Scanned waybill numbers. Upload (3057) takes a batch of scan records, each the compact JSON
// text of {"type", "odd", "time"}, from the courier logged in on the socket and keeps them per
// courier and scan kind; a record already kept (same kind, number and time) is kept once, so a
// batch sent twice changes nothing the second time. Scan records (3056) read them back by
// kind, newest first, page by page, with the count of the kind for the service's day.
// The seeded courier also has seeded records (data/parcels.json), each seed of one kind made
// on the service's day of the request or that many days before it, so that kinds page beyond
// their first twenty: 25 of "到件" today; 40 of "问题件" today, two full pages; and 23 of
// "签收件" made yesterday, which today's count leaves out. A record scanned elsewhere may come
// in at the top of a kind (lib/lists.js).

const seeds = require('../data/parcels.json').seededScans;
// The kind a list names when it names none.
const SEEDED_TYPE = seeds[0].type;
const { pageOf } = require('./home');
const session = require('./session');

const BAD_BATCH = { code: 202, msg: '扫描数据有误' };
const PAGE_SIZE = 20;
const DAY_MS = 24 * 3600 * 1000;
const SERVICE_ZONE_MS = 8 * 3600 * 1000;  // the service keeps Beijing time

function kindOf(value) {
    const kind = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
    return Number.isInteger(kind) && kind >= 1 && kind <= 6 ? kind : undefined;
}

// One scan record from its text; undefined when it is not one.
function parseRecord(text) {
    if (typeof text !== 'string') {
        return undefined;
    }
    let record;
    try {
        record = JSON.parse(text);
    } catch (e) {
        return undefined;
    }
    if (!record || typeof record !== 'object' || Array.isArray(record)) {
        return undefined;
    }
    const type = kindOf(record.type);
    const odd = record.odd;
    const time = record.time;
    if (type === undefined || typeof odd !== 'string' || odd === '' ||
        typeof time !== 'string' || !/^\d+$/.test(time)) {
        return undefined;
    }
    return { type, odd, time };
}

function keptOf(state, userId) {
    const key = String(userId);
    if (!state.scans.has(key)) {
        state.scans.set(key, []);
    }
    return state.scans.get(key);
}

function upload(body, account, state) {
    if (!Array.isArray(body.scanList)) {
        return { ...BAD_BATCH };
    }
    const records = body.scanList.map(parseRecord);
    if (records.some((r) => r === undefined)) {
        return { ...BAD_BATCH };
    }
    const kept = keptOf(state, account.record.userId);
    let added = 0;
    for (const record of records) {
        const known = kept.some((k) => k.type === record.type && k.odd === record.odd &&
                                       k.time === record.time);
        if (!known) {
            kept.push(record);
            added += 1;
        }
    }
    return { code: 200, msg: '', count: added };
}

function dayOf(ms) {
    return Math.floor((ms + SERVICE_ZONE_MS) / DAY_MS);
}

function seededFor(userId, now) {
    const list = [];
    for (const seed of seeds.filter((s) => String(s.userId) === String(userId))) {
        const dayStart = (dayOf(now) - seed.daysAgo) * DAY_MS - SERVICE_ZONE_MS;
        for (let i = 1; i <= seed.count; ++i) {
            list.push({ type: seed.type, odd: `${seed.prefix}${String(i).padStart(2, '0')}`,
                        time: String(dayStart + i * 60000) });
        }
    }
    return list;
}

// The courier's records of one kind, newest first.
function ofKind(account, state, type, now) {
    return [...seededFor(account.record.userId, now), ...keptOf(state, account.record.userId)]
        .filter((r) => r.type === type)
        .sort((a, b) => Number(b.time) - Number(a.time));
}

// The courier's records of the kind ("type", the first seed's kind when none is given) as the
// pages carry them, newest first.
function listed(account, ctx, body) {
    const type = kindOf(body.type) || SEEDED_TYPE;
    return ofKind(account, ctx.state, type, Date.now()).map((r) => ({ odd: r.odd, time: r.time }));
}

// A record of the kind scanned elsewhere, newer than the others: the top one.
function arrive(account, ctx, body) {
    const type = kindOf(body.type) || SEEDED_TYPE;
    const now = Date.now();
    const newest = ofKind(account, ctx.state, type, now).reduce((top, r) => Math.max(top, Number(r.time)), now);
    const time = String(newest + 1000);
    keptOf(ctx.state, account.record.userId).push({ type, odd: `N${time}`, time });
}

function records(body, account, state, now) {
    const type = kindOf(body.type);
    const page = pageOf(body.page);
    if (type === undefined || page === undefined) {
        return { code: 202, msg: '参数错误' };
    }
    const kind = ofKind(account, state, type, now);
    const today = dayOf(now);
    const from = (page - 1) * PAGE_SIZE;
    return {
        code: 200,
        msg: '',
        tNum: kind.filter((r) => dayOf(Number(r.time)) === today).length,
        scanList: kind.slice(from, from + PAGE_SIZE).map((r) => ({ odd: r.odd, time: r.time })),
    };
}

const HANDLERS = {
    3057: (body, account, ctx) => upload(body, account, ctx.state),
    3056: (body, account, ctx) => records(body, account, ctx.state, Date.now()),
};

// Socket operations on "c.h.r" this module answers; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

// What the control endpoint reads back: each courier's kept records by user id, in the order
// they came.
function kept(state) {
    return Object.fromEntries(state.scans);
}

module.exports = { request, kept, listed, arrive };
