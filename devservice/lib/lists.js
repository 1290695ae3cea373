'use strict';
// The courier's paged lists as a test moves them under the client between its pages. Each
// list names where its module keeps the courier's rows and how a row comes in at the top (a
// notification come in, a call placed elsewhere, an order finished, ...), so that every row
// below moves one place down; a row deleted goes through the service's own operation. The
// control endpoint puts rows in (POST lists) and reads a list back whole, top first, each row
// as its pages carry it (GET lists). In a list whose rows carry no id, a row may also be
// doubled (POST lists with "twin"): two bookings of one amount, title and millisecond.

const calls = require('./calls');
const invitations = require('./invitations');
const notifications = require('./notifications');
const parcels = require('./parcels');
const pickup = require('./pickup');
const records = require('./records');
const scans = require('./scans');
const wallet = require('./wallet');
const { own } = require('./own');

// By name: listed(account, ctx, body) the rows, arrive(account, ctx, body) one more at the top.
// "scans" and "parcels" read the kind from the body's "type". "twins": the rows carry no id,
// and listed gives the module's own rows, so that a row doubled there is paged doubled.
const LISTS = {
    notifications: {
        listed: (account, ctx) => notifications.listOf(account, ctx.state),
        arrive: (account, ctx) => notifications.arrive(account, ctx.state),
    },
    calls: { listed: calls.records, arrive: calls.arrive, twins: true },
    messages: { listed: records.listed, arrive: records.arrive },
    scans: { listed: scans.listed, arrive: scans.arrive },
    history: {
        listed: (account, ctx) => wallet.listed(account, ctx, 'history'),
        arrive: (account, ctx) => wallet.arrive(account, ctx, 'history'),
        twins: true,
    },
    flow: {
        listed: (account, ctx) => wallet.listed(account, ctx, 'flow'),
        arrive: (account, ctx) => wallet.arrive(account, ctx, 'flow'),
        twins: true,
    },
    invitations: { listed: invitations.listed, arrive: invitations.arrive, twins: true },
    finished: { listed: pickup.listed, arrive: pickup.arrive },
    parcels: { listed: parcels.listed, arrive: parcels.arrive, twins: true },
};

const USAGE = `lists needs a list (${Object.keys(LISTS).join(', ')}) and a userId`;

// The list and the courier a body names: {list, account}, or {error}.
function named(body, ctx) {
    const list = typeof body.list === 'string' ? own(LISTS, body.list) : undefined;
    const account = ctx.accounts.list.find((a) => String(a.record.userId) === String(body.userId));
    if (!list || body.userId === undefined || !account) {
        return { error: USAGE };
    }
    return { list, account };
}

// {list, userId, twin}: the row at position "twin" (0 the top) gets an identical row under it.
function twin(list, account, body, ctx) {
    const rows = list.listed(account, ctx, body);
    const at = body.twin;
    if (!list.twins || !Number.isInteger(at) || at < 0 || at >= rows.length) {
        return { status: 400, error: 'lists twin needs a list of rows without ids and a row position in it' };
    }
    const row = rows[at];
    rows.splice(at + 1, 0, typeof row === 'object' && row !== null ? { ...row } : row);
    return { rows: list.listed(account, ctx, body) };
}

// {list, userId, count}: count rows (1 when none is given) come in at the top, one after the
// other; {rows} the list afterwards. With "twin" in place of a count, a row is doubled.
function add(body, ctx) {
    const { list, account, error } = named(body, ctx);
    if (error !== undefined) {
        return { status: 400, error };
    }
    if (body.twin !== undefined) {
        return twin(list, account, body, ctx);
    }
    const count = body.count === undefined ? 1 : body.count;
    if (!Number.isInteger(count) || count < 1) {
        return { status: 400, error: 'lists count must be a positive integer' };
    }
    for (let i = 0; i < count; i++) {
        list.arrive(account, ctx, body);
    }
    return { rows: list.listed(account, ctx, body) };
}

// {list, userId}: {rows} the list, top first.
function read(body, ctx) {
    const { list, account, error } = named(body, ctx);
    if (error !== undefined) {
        return { status: 400, error };
    }
    return { rows: list.listed(account, ctx, body) };
}

module.exports = { add, read };
