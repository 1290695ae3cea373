'use strict';
// The courier's paged lists as a test moves them under the client between its pages. Each
// list names where its module keeps the courier's rows and how a row comes in at the top (a
// notification come in, a call placed elsewhere, an order finished, ...), so that every row
// below moves one place down; a row deleted goes through the service's own operation. The
// control endpoint puts rows in (POST lists) and reads a list back whole, top first, each row
// as its pages carry it (GET lists).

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
// "scans" and "parcels" read the kind from the body's "type".
const LISTS = {
    notifications: {
        listed: (account, ctx) => notifications.listOf(account, ctx.state),
        arrive: (account, ctx) => notifications.arrive(account, ctx.state),
    },
    calls: { listed: calls.records, arrive: calls.arrive },
    messages: { listed: records.listed, arrive: records.arrive },
    scans: { listed: scans.listed, arrive: scans.arrive },
    history: {
        listed: (account, ctx) => wallet.listed(account, ctx, 'history'),
        arrive: (account, ctx) => wallet.arrive(account, ctx, 'history'),
    },
    flow: {
        listed: (account, ctx) => wallet.listed(account, ctx, 'flow'),
        arrive: (account, ctx) => wallet.arrive(account, ctx, 'flow'),
    },
    invitations: { listed: invitations.listed, arrive: invitations.arrive },
    finished: { listed: pickup.listed, arrive: pickup.arrive },
    parcels: { listed: parcels.listed, arrive: parcels.arrive },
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

// {list, userId, count}: count rows (1 when none is given) come in at the top, one after the
// other; {rows} the list afterwards.
function add(body, ctx) {
    const { list, account, error } = named(body, ctx);
    if (error !== undefined) {
        return { status: 400, error };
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
