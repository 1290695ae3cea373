'use strict';
// The grab list's side of the service: the orders offered to each courier (data/orders.json),
// grabbing one, which moves it to the grabber's unfinished orders until the next reset, the
// activities of the grab list's ticker (data/home.json), and the order events a test pushes
// from the order fixture through the control endpoint.

const { own } = require('./own');
const session = require('./session');

const TAKEN = { code: 202, msg: '订单已被抢' };

// An order as the service sends it: the fixture's record without whom it is offered to and
// without what only its detail tells (lib/pickup.js).
function wire(order) {
    const { offeredTo, held, detail, ...dict } = order;
    return dict;
}

function offeredTo(order, userId) {
    return !Array.isArray(order.offeredTo) || order.offeredTo.map(String).includes(String(userId));
}

function grabbedBy(state, orderId) {
    for (const [userId, ids] of state.unfinished) {
        if (ids.includes(orderId)) {
            return userId;
        }
    }
    return undefined;
}

function orderOf(data, orderId) {
    return data.orders.orders.find((o) => o.orderId === orderId);
}

// 3051: what the courier may still grab, in the fixture's order.
function waitingOrders(account, ctx) {
    const userId = account.record.userId;
    const orList = ctx.data.orders.orders
        .filter((o) => offeredTo(o, userId) && grabbedBy(ctx.state, o.orderId) === undefined)
        .map(wire);
    return { code: 200, msg: '', orList };
}

// 3008: the first courier to ask gets an order offered to them; anyone after, or anyone asking
// for an order that is not theirs to grab, is told it is gone.
function grab(body, account, ctx) {
    const userId = String(account.record.userId);
    const order = typeof body.orderId === 'string' ? orderOf(ctx.data, body.orderId) : undefined;
    if (!order || !offeredTo(order, userId) || grabbedBy(ctx.state, order.orderId) !== undefined) {
        return { ...TAKEN };
    }
    const ids = ctx.state.unfinished.get(userId) || [];
    ctx.state.unfinished.set(userId, [...ids, order.orderId]);
    return { code: 200, msg: '' };
}

// 3054: the activities, their pictures and pages as whole addresses on the resource server,
// which is this service: its own host and port, the resource path of the settings.
function activities(ctx) {
    let resourcePath = '/res/';
    try {
        resourcePath = new URL(ctx.data.settings.server.resourceBase).pathname;
    } catch (e) {
        // no resource base in the settings: the usual path
    }
    const base = `http://${ctx.host}:${ctx.port()}${resourcePath}`;
    const acList = ctx.data.home.activities.map((a) => ({
        ...a, img: new URL(a.img, base).href, url: new URL(a.url, base).href,
    }));
    return { code: 200, msg: '', acList };
}

const HANDLERS = {
    3054: (body, account, ctx) => activities(ctx),
    3051: (body, account, ctx) => waitingOrders(account, ctx),
    3008: grab,
};

// Socket operations on "c.h.r" this module answers, by code; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

// The pushes of order events, each built from fixture orders: the route and its body.
const EVENTS = {
    newOrders: (orders) => ({ route: 'c.h.b_bind_order', body: { orList: orders.map(wire) } }),
    cancelled: ([order]) => ({
        route: 'c.h.b_bind_cancel',
        body: { orderId: order.orderId, sAddr: order.sAddr, sDetail: order.sDetail },
    }),
    closed: ([order]) => ({ route: 'onOrderClosed', body: { orderId: order.orderId } }),
    appointed: ([order], event) => ({
        route: 'onOrderAppointed',
        body: { otype: event.otype, orderId: order.orderId, phone: order.sPhone },
    }),
};

// {"event": "newOrders", "orderIds": [...]}, or {"event": "cancelled" | "closed" | "appointed",
// "orderId", "otype" (appointed), "userId" (appointed, optional)}: the push to send, or an error
// text. A cancelled or closed order leaves its grabber's unfinished orders: nothing is left to
// pick up. An order appointed to a courier by user id joins theirs, unless another has it.
function eventPush(event, data, state) {
    const build = own(EVENTS, event.event);
    if (!build) {
        return { error: `event needs one of ${Object.keys(EVENTS).join(', ')}` };
    }
    const ids = event.event === 'newOrders' ? event.orderIds : [event.orderId];
    if (!Array.isArray(ids) || ids.length === 0) {
        return { error: `event ${event.event} needs ${event.event === 'newOrders' ? 'orderIds' : 'orderId'}` };
    }
    const orders = ids.map((id) => orderOf(data, id));
    const missing = ids.filter((id, i) => orders[i] === undefined);
    if (missing.length > 0) {
        return { error: `no order ${missing.join(', ')} in the fixture` };
    }
    if ((event.event === 'cancelled' || event.event === 'closed') && state) {
        for (const [userId, grabbed] of state.unfinished) {
            state.unfinished.set(userId, grabbed.filter((id) => id !== event.orderId));
        }
    }
    if (event.event === 'appointed' && state && event.userId !== undefined &&
        grabbedBy(state, event.orderId) === undefined) {
        const userId = String(event.userId);
        state.unfinished.set(userId, [...(state.unfinished.get(userId) || []), event.orderId]);
    }
    return build(orders, event);
}

// What the control endpoint reads back: each courier's grabbed orders, by user id.
function unfinishedOrders(state) {
    return Object.fromEntries(state.unfinished);
}

module.exports = { request, eventPush, unfinishedOrders, offeredTo, grabbedBy };
