'use strict';
// Calls placed through the service by call-back, with their records (their recordings are
// served by lib/recordings.js), and the courier's customer list, each courier's own: the
// courier logged in on the socket reaches only the calls, records and customers it made. A
// begun call gets an id, a record (newest first) and a recording; stopping needs the id of one
// of the courier's calls. Each courier's records start on first use from data/calls.json, the
// courier's number calling, timed against the clients' test clock: the shared ones, or the
// courier's own where the file lists the courier under "couriers"; customers start empty. Call
// and customer ids are unique across couriers. A record may also come in at the top without a
// call (lib/lists.js), a minute after the newest. Everything goes with a reset.

const { own } = require('./own');
const session = require('./session');

const REFUSED = 202;
const PAGE = 20;
const MOBILE = /^1[34578]\d{9}$/;
const FIRST_CALL_ID = 7001;
const FIRST_CUSTOMER_ID = 5001;

const refusal = (msg) => ({ code: REFUSED, msg });
const ok = (extra) => ({ code: 200, msg: '', ...extra });

// "yyyy-MM-dd HH:mm" in local time, as milliseconds since 1970.
function localMs(text) {
    const [day, time] = text.split(' ');
    const [y, mo, d] = day.split('-').map(Number);
    const [h, mi] = (time || '0:0').split(':').map(Number);
    return new Date(y, mo - 1, d, h, mi).getTime();
}

function contact(ctx) {
    if (!ctx.state.contact) {
        ctx.state.contact = {
            now: localMs(ctx.data.calls.now),
            books: new Map(),
            nextCallId: FIRST_CALL_ID,
            nextCustomerId: FIRST_CUSTOMER_ID,
        };
    }
    return ctx.state.contact;
}

// What data/calls.json seeds for one courier of its own ({records, recordings}, either may be
// absent); empty for a courier it does not list.
function ownSeed(ctx, userId) {
    return own(ctx.data.calls.couriers || {}, String(userId)) || {};
}

// The courier's own calls, records, recordings and customers.
function book(account, ctx) {
    const all = contact(ctx);
    const userId = String(account.record.userId);
    if (!all.books.has(userId)) {
        const seeded = ownSeed(ctx, userId).records || ctx.data.calls.records;
        all.books.set(userId, {
            records: seeded.map(([at, called, calledName]) => ({
                caller: account.phone, called, calledName, beginCallTime: String(localMs(at)),
            })),
            calls: new Map(),
            recordings: [],
            customers: new Map(),
        });
    }
    return all.books.get(userId);
}

function beginCall(body, account, ctx) {
    if (typeof body.calledPhone !== 'string' || !/^\d{11}$/.test(body.calledPhone)) {
        return refusal('被叫号码错误');
    }
    if (typeof body.calledName !== 'string') {
        return refusal('缺少被叫姓名');
    }
    const all = contact(ctx);
    const b = book(account, ctx);
    const id = String(all.nextCallId++);
    // A second apart, as calls are: two calls to one number are two records, not one told
    // twice.
    const beginCallTime = String(all.now + (Number(id) - FIRST_CALL_ID) * 1000);
    const record = { caller: account.phone, called: body.calledPhone, calledName: body.calledName, beginCallTime };
    b.records.unshift(record);
    b.recordings.unshift({ phone: body.calledPhone, id, beginCallTime });
    b.calls.set(id, { record, stopped: false });
    return ok({ id });
}

// A record come in at the top, as a call placed elsewhere leaves one: a number of its own, a
// minute after the newest record.
function arrive(account, ctx) {
    const records = book(account, ctx).records;
    const newest = Math.max(contact(ctx).now, ...records.map((r) => Number(r.beginCallTime)));
    const called = `1360000${String(records.length).padStart(4, '0').slice(-4)}`;
    records.unshift({ caller: account.phone, called, calledName: '', beginCallTime: String(newest + 60 * 1000) });
}

function stopCall(body, account, ctx) {
    const call = book(account, ctx).calls.get(String(body.id === undefined || body.id === null ? '' : body.id));
    if (!call) {
        return refusal('通话不存在');
    }
    call.stopped = true;
    return ok();
}

function callRecords(body, account, ctx) {
    const page = Number(body.page);
    if (!Number.isInteger(page) || page < 1) {
        return refusal('页码错误');
    }
    return ok({ data: book(account, ctx).records.slice((page - 1) * PAGE, page * PAGE) });
}

// Each element of "cusList" is the JSON text of one customer.
function addCustomers(body, account, ctx) {
    if (!Array.isArray(body.cusList) || body.cusList.length === 0) {
        return refusal('客户列表错误');
    }
    const parsed = [];
    for (const text of body.cusList) {
        let customer;
        try {
            customer = typeof text === 'string' ? JSON.parse(text) : undefined;
        } catch (e) {
            customer = undefined;
        }
        if (!customer || typeof customer !== 'object' || Array.isArray(customer)) {
            return refusal('客户数据错误');
        }
        if (typeof customer.phone !== 'string' || !MOBILE.test(customer.phone)) {
            return refusal('手机号格式错误');
        }
        parsed.push(customer);
    }
    const all = contact(ctx);
    const b = book(account, ctx);
    let cusId;
    for (const customer of parsed) {
        cusId = String(all.nextCustomerId++);
        b.customers.set(cusId, { ...customer, cusId });
    }
    return ok({ cusId });
}

function modifyCustomer(body, account, ctx) {
    const cusId = String(body.cusId === undefined || body.cusId === null ? '' : body.cusId);
    const customers = book(account, ctx).customers;
    if (!customers.has(cusId)) {
        return refusal('客户不存在');
    }
    if (typeof body.phone !== 'string' || !MOBILE.test(body.phone)) {
        return refusal('手机号格式错误');
    }
    const { name, phone, avatar, addr, mark } = body;
    customers.set(cusId, { name, phone, avatar, addr, mark, cusId });
    return ok();
}

const HANDLERS = {
    3067: beginCall,
    3068: stopCall,
    3069: callRecords,
    3046: addCustomers,
    3061: modifyCustomer,
};

// Socket operations on "c.h.r" this module answers, by code; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

// Every courier's entries of one kind, the courier's user id on each, for the control endpoint.
function everyCourier(ctx, entries) {
    const out = [];
    for (const [userId, b] of contact(ctx).books) {
        out.push(...entries(b).map((entry) => ({ userId, ...entry })));
    }
    return out;
}

// What the control endpoint reads back.
function customers(ctx) {
    return everyCourier(ctx, (b) => [...b.customers.values()]);
}

function calls(ctx) {
    return everyCourier(ctx, (b) => [...b.calls.entries()].map(([id, call]) => ({
        id, stopped: call.stopped, ...call.record,
    })));
}

// The calls begun since the reset, newest first, as lib/recordings.js serves their recordings:
// {phone, id, beginCallTime}; the courier's own, or every courier's when no account is given.
function begunRecordings(ctx, account) {
    if (account) {
        return book(account, ctx).recordings;
    }
    return everyCourier(ctx, (b) => b.recordings);
}

// Where the clients' test clock starts, in milliseconds since 1970.
function clockStart(ctx) {
    return contact(ctx).now;
}

// The courier's call records, newest first, as its pages carry them.
function records(account, ctx) {
    return book(account, ctx).records;
}

module.exports = { request, customers, calls, begunRecordings, clockStart, ownSeed, records, arrive };
