'use strict';
// The courier's working day as far as the home screen sees it: the courier record of the
// account logged in on the socket, the main parameters, the home page (figures per courier and
// the broadcasts, page by page) and the work state (start and stop) of each courier. Figures and
// broadcasts come from data/home.json; the unread count of system messages is
// lib/notifications.js's.

const { own } = require('./own');
const session = require('./session');

// Whole numbers only: "page" 0, -1 or 1.5 is no page.
function pageOf(value) {
    const page = typeof value === 'string' && value.trim() !== '' ? Number(value) : value;
    return Number.isInteger(page) && page >= 1 ? page : undefined;
}

function courierInfo(account) {
    const { userKey, ...record } = account.record;
    return { code: 200, msg: '', ...record };
}

function homePage(body, account, home) {
    const page = pageOf(body.page);
    if (page === undefined) {
        return { code: 202, msg: '参数错误' };
    }
    const data = own(home.figures, String(account.record.userId)) || home.figures.default;
    const from = (page - 1) * home.pageSize;
    return { code: 200, msg: '', data: { ...data }, list: home.broadcasts.slice(from, from + home.pageSize) };
}

// Start work (3007) and stop work (3009) set the courier's state; starting needs an approved,
// unlocked courier, as the client's own gate does.
function work(code, account, state) {
    const { auth, lock } = account.record;
    if (code === 3007 && Number(lock) === 1) {
        return { code: 202, msg: '您的账户已经被冻结' };
    }
    if (code === 3007 && Number(auth) !== 3) {
        return { code: 202, msg: '您的身份信息未审核，无法使用' };
    }
    state.work.set(String(account.record.userId), code === 3007 ? 1 : 0);
    return { code: 200, msg: '', status: code === 3007 ? 1 : 0 };
}

const HANDLERS = {
    3072: (body, account, ctx) => ({ code: 200, msg: '', ...ctx.data.home.mainParam }),
    3007: (body, account, ctx) => work(3007, account, ctx.state),
    3009: (body, account, ctx) => work(3009, account, ctx.state),
    3033: (body, account) => courierInfo(account),
    3103: (body, account, ctx) => homePage(body, account, ctx.data.home),
};

// Socket operations on "c.h.r" this module answers, by code; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

// What the control endpoint reads back: each courier's work state, by user id.
function workStates(state) {
    return Object.fromEntries(state.work);
}

module.exports = { request, workStates, pageOf };
