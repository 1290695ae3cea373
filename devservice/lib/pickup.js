'use strict';
// The courier's own orders after the grab: the unfinished list (3100), the finished list
// (3101), an order's detail (3012), the pick-up confirmation (3013) and the payment reminder
// (3053), built from the order fixture and the grabs of lib/grab.js. A confirmed pick-up
// keeps its waybill number and fee; the order then waits for the sender's payment ("type" 1
// with its "orderNum" in 3100) until the next reset. Every courier has 27 finished orders,
// the fixture's four "finished" ones in turn, ids F<userId>-01 to F<userId>-27, the newest
// first with pick-up times an hour apart; one finished elsewhere may come in at the top
// (lib/lists.js), an hour after the newest, with the next id.
// Orders of the fixture "held" by a courier are theirs from the start, listed before their
// grabs: awaiting pick-up, or awaiting payment when the hold names a waybill number (and
// fee); a hold's "now" overrides the urgency the tip gives.
// A courier sees the details of its own orders and of those the grab list offers it that no
// other courier took; every other order is one that does not exist.

const { grabbedBy, offeredTo } = require('./grab');
const session = require('./session');

const NO_ORDER = { code: 202, msg: '订单不存在' };
const ALREADY_TAKEN = { code: 202, msg: '订单已取件' };
const INCOMPLETE = { code: 202, msg: '取件信息不完整' };

function orderOf(data, orderId) {
    return typeof orderId === 'string' ? data.orders.orders.find((o) => o.orderId === orderId) : undefined;
}

function heldBy(order, userId) {
    return order.held !== undefined && String(order.held.by) === userId;
}

const FINISHED_COUNT = 27;
const FINISHED_PAGE = 20;
const HOUR_MS = 3600 * 1000;
// The newest finished order's pick-up time: 2026-03-01 18:00 in Beijing.
const NEWEST_PICKUP_MS = 1772359200000;

// The courier's n-th finished order (0 the newest of the seeded ones), with its detail fields.
function finishedOrder(data, userId, n, gTime = NEWEST_PICKUP_MS - n * HOUR_MS) {
    const templates = data.orders.finished;
    const { type, sIcon, ...fields } = templates[n % templates.length];
    const rTime = gTime - Number(fields.gUTime) * 1000 - 10 * 60 * 1000;
    return {
        ...fields,
        type,
        sIcon,
        orderId: `F${userId}-${String(n + 1).padStart(2, '0')}`,
        number: `YD${userId}${String(n + 1).padStart(4, '0')}`,
        gTime: String(gTime),
        rTime: String(rTime),
        sTime: String(rTime - 5 * 60 * 1000),
        closeTime: fields.status === 4 ? String(gTime + 30 * 60 * 1000) : '',
        closeReason: fields.closeReason || '',
    };
}

// The courier's finished orders, newest first, made on first use.
function finishedOrders(ctx, userId) {
    if (!ctx.state.finished.has(userId)) {
        const orders = [];
        for (let n = 0; n < FINISHED_COUNT; n++) {
            orders.push(finishedOrder(ctx.data, userId, n));
        }
        ctx.state.finished.set(userId, orders);
    }
    return ctx.state.finished.get(userId);
}

function finishedOf(ctx, userId, orderId) {
    return finishedOrders(ctx, userId).find((order) => order.orderId === orderId);
}

// An order finished elsewhere: the next id, an hour after the newest.
function arriveFinished(ctx, userId) {
    const orders = finishedOrders(ctx, userId);
    const newest = Math.max(...orders.map((order) => Number(order.gTime)));
    orders.unshift(finishedOrder(ctx.data, userId, orders.length, newest + HOUR_MS));
}

function sendPath(order) {
    return order.sDetail ? `${order.sAddr}/${order.sDetail}` : order.sAddr;
}

function grabbedByCourier(ctx, userId, orderId) {
    return (ctx.state.unfinished.get(userId) || []).includes(orderId);
}

// The courier's own order of the fixture: grabbed in this run or held from the start.
function ownOrder(ctx, userId, order) {
    return grabbedByCourier(ctx, userId, order.orderId) || heldBy(order, userId);
}

// An order of the fixture the courier may look at: its own, or one offered to it that nobody
// holds or grabbed.
function visible(ctx, userId, order) {
    return ownOrder(ctx, userId, order) ||
           (offeredTo(order, userId) && order.held === undefined &&
            grabbedBy(ctx.state, order.orderId) === undefined);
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
    const finished = finishedOf(ctx, userId, body.orderId);
    if (finished) {
        const { type, ...dict } = finished;
        return { code: 200, msg: '', ...dict, sIcon: resourceAddress(dict.sIcon, ctx) };
    }
    const order = orderOf(ctx.data, body.orderId);
    if (!order || !visible(ctx, userId, order)) {
        return { ...NO_ORDER };
    }
    const { offeredTo: offered, held, detail: extra = {}, ...dict } = order;
    const mine = ownOrder(ctx, userId, order);
    // A hold with a waybill number was picked up before the service started.
    const taken = ctx.state.pickups.get(order.orderId) ||
        (held && held.orderNum ? { number: held.orderNum, outlay: held.outlay } : undefined);
    return {
        code: 200,
        msg: '',
        ...dict,
        sName: extra.sName || '',
        sIcon: resourceAddress(extra.sIcon, ctx),
        rTime: mine ? extra.rTime || '' : '',
        // Picked up: awaiting the sender's payment, neither finished nor closed.
        ...(taken ? { number: taken.number, outlay: taken.outlay, status: 2, pay: 0 } : {}),
    };
}

// 3013: the courier's own grabbed order, once; the waybill number must be a text and the fee
// a positive number.
function confirm(body, userId, ctx) {
    const order = orderOf(ctx.data, body.orderId);
    if (!order || !ownOrder(ctx, userId, order)) {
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
            send: sendPath(order),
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

// The courier's finished orders as the list carries them, newest first.
function finishedListed(ctx, userId) {
    return finishedOrders(ctx, userId).map((order) => ({
        orderId: order.orderId,
        type: order.type,
        time: order.gTime,
        orderNum: order.number,
        send: sendPath(order),
        receive: `${order.rAddr}${order.rDetail || ''}`,
    }));
}

// 3101: the courier's finished orders, 20 a page from "page" 1; a page past the end is empty.
function finishedList(body, userId, ctx) {
    const page = Number.isInteger(body.page) && body.page > 0 ? body.page : 1;
    const data = finishedListed(ctx, userId).slice((page - 1) * FINISHED_PAGE, page * FINISHED_PAGE);
    return { code: 200, msg: '', data };
}

// 3053: a reminder to the sender of one of the courier's own orders to pay, finished, grabbed
// or held; kept.
function remind(body, userId, ctx) {
    const order = orderOf(ctx.data, body.orderId);
    if (!finishedOf(ctx, userId, body.orderId) && !(order && ownOrder(ctx, userId, order))) {
        return { ...NO_ORDER };
    }
    ctx.state.reminders.push({ userId, orderId: body.orderId });
    return { code: 200, msg: '' };
}

// Each handler gets the logged-in courier's user id as text.
const byUserId = (handler) => (body, account, ctx) => handler(body, String(account.record.userId), ctx);

const HANDLERS = {
    3012: byUserId(detail),
    3013: byUserId(confirm),
    3053: byUserId(remind),
    3100: byUserId((body, userId, ctx) => unfinishedList(userId, ctx)),
    3101: byUserId(finishedList),
};

// Socket operations on "c.h.r" this module answers, by code; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

// What the control endpoint reads back: the pick-ups confirmed, by order id.
function pickedUp(state) {
    return Object.fromEntries(state.pickups);
}

// The payment reminders sent, oldest first: {userId, orderId}.
function reminded(state) {
    return state.reminders;
}

module.exports = {
    request, pickedUp, reminded,
    listed: (account, ctx) => finishedListed(ctx, String(account.record.userId)),
    arrive: (account, ctx) => arriveFinished(ctx, String(account.record.userId)),
};
