'use strict';
// The courier's own orders after the grab: the unfinished list (3100), an order's detail
// (3012) and the pick-up confirmation (3013), all built from the order fixture and the grabs
// of lib/grab.js. A confirmed pick-up keeps its waybill number and fee; the order then waits
// for the sender's payment ("type" 1 with its "orderNum" in 3100) until the next reset.
// Orders of the fixture "held" by a courier are theirs from the start, listed before their
// grabs: awaiting pick-up, or awaiting payment when the hold names a waybill number; a hold's
// "now" overrides the urgency the tip gives.

const { has } = require('./own');

const NOT_LOGGED_IN = { code: 202, msg: '请重新登录' };
const NO_ORDER = { code: 202, msg: '订单不存在' };
const ALREADY_TAKEN = { code: 202, msg: '订单已取件' };
const INCOMPLETE = { code: 202, msg: '取件信息不完整' };

function orderOf(data, orderId) {
    return typeof orderId === 'string' ? data.orders.orders.find((o) => o.orderId === orderId) : undefined;
}

function heldBy(order, userId) {
    return order.held !== undefined && String(order.held.by) === userId;
}

function grabbedByCourier(ctx, userId, orderId) {
    return (ctx.state.unfinished.get(userId) || []).includes(orderId);
}

// A fixture path as a whole address on the resource server, which is this service; an empty
// path stays empty.
function resourceAddress(relative, ctx) {
    if (!relative) {
        return '';
    }
    let resourcePath = '/res/';
    try {
        resourcePath = new URL(ctx.data.settings.server.resourceBase).pathname;
    } catch (e) {
        // no resource base in the settings: the usual path
    }
    return new URL(relative, `http://${ctx.host}:${ctx.port()}${resourcePath}`).href;
}

// 3012: the order's fields at the top level, the same values as the grab list carries, with
// the sender's name and picture and, once grabbed by this courier, the grab time; a pick-up
// adds its number and fee.
function detail(body, userId, ctx) {
    const order = orderOf(ctx.data, body.orderId);
    if (!order) {
        return { ...NO_ORDER };
    }
    const { offeredTo, held, detail: extra = {}, ...dict } = order;
    const mine = grabbedByCourier(ctx, userId, order.orderId) || heldBy(order, userId);
    const taken = ctx.state.pickups.get(order.orderId);
    return {
        code: 200,
        msg: '',
        ...dict,
        sName: extra.sName || '',
        sIcon: resourceAddress(extra.sIcon, ctx),
        rTime: mine ? extra.rTime || '' : '',
        ...(taken ? { number: taken.number, outlay: taken.outlay } : {}),
    };
}

// 3013: the courier's own grabbed order, once; the waybill number must be a text and the fee
// a positive number.
function confirm(body, userId, ctx) {
    const order = orderOf(ctx.data, body.orderId);
    if (!order || !(grabbedByCourier(ctx, userId, order.orderId) || heldBy(order, userId))) {
        return { ...NO_ORDER };
    }
    const taken = ctx.state.pickups;
    if (taken.has(order.orderId) || (order.held && order.held.orderNum)) {
        return { ...ALREADY_TAKEN };
    }
    if (typeof body.number !== 'string' || body.number.trim() === '' ||
        typeof body.outlay !== 'number' || !(body.outlay > 0)) {
        return { ...INCOMPLETE };
    }
    taken.set(order.orderId, { number: body.number, outlay: body.outlay });
    return { code: 200, msg: '' };
}

// 3100: the courier's held orders, then the grabbed ones, oldest grab first; picked-up ones
// await payment.
function unfinishedList(userId, ctx) {
    const taken = ctx.state.pickups;
    const held = ctx.data.orders.orders.filter((order) => heldBy(order, userId));
    const grabbed = (ctx.state.unfinished.get(userId) || []).map((id) => orderOf(ctx.data, id))
        .filter((order) => order !== undefined);
    const data = [...held, ...grabbed].map((order) => {
        const hold = order.held || {};
        const pickup = taken.get(order.orderId);
        const orderNum = pickup ? pickup.number : hold.orderNum || '';
        return {
            orderId: order.orderId,
            send: order.sDetail ? `${order.sAddr}/${order.sDetail}` : order.sAddr,
            receive: `${order.rAddr}${order.rDetail || ''}`,
            tag: order.tag || [],
            orderNum,
            time: order.time,
            sLon: order.sLon,
            sLat: order.sLat,
            tip: order.tip,
            type: orderNum ? 1 : 0,
            now: hold.now !== undefined ? hold.now : order.tip > 0 ? 1 : 0,
        };
    });
    return { code: 200, msg: '', data };
}

const HANDLERS = {
    3012: detail,
    3013: confirm,
    3100: (body, userId, ctx) => unfinishedList(userId, ctx),
};

// Socket operations on "c.h.r" this module answers, by code; undefined for the others.
function request(body, ctx) {
    const code = body && typeof body === 'object' ? body.code : undefined;
    if (!has(HANDLERS, code)) {
        return undefined;
    }
    const account = ctx.accounts.bySocket(ctx.socket.id);
    if (!account) {
        return { ...NOT_LOGGED_IN };
    }
    return HANDLERS[code](body, String(account.record.userId), ctx);
}

// What the control endpoint reads back: the pick-ups confirmed, by order id.
function pickedUp(state) {
    return Object.fromEntries(state.pickups);
}

module.exports = { request, pickedUp };
