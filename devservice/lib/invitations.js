'use strict';
// Invitations. The totals (3065) and the records (3066, 20 a page) of the courier logged in
// on the socket come from a seeded list, each courier's own from its first use; a user invited
// elsewhere may come in at the top (lib/lists.js). The share pages under the share base answer
// 200 only for a link signed with the settings file's salt: the MD5 of the courier's id
// followed by the salt, as the app signs it.

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { pageOf } = require('./home');
const { own } = require('./own');
const session = require('./session');

const PAGE_SIZE = 20;
const FIRST_TIME = 1772413200000;  // 2026-03-02 09:00 Beijing time
const HOUR_MS = 3600 * 1000;

// 25 invited users, newest first: 11-digit numbers, a 10-digit one, one whose middle block
// also stands at its start, and one without a time.
function seededRecords() {
    const records = [];
    for (let i = 0; i < 25; i += 1) {
        records.push({
            phone: `1390000${String(1000 + i)}`,
            time: String(FIRST_TIME - i * HOUR_MS),
            title: '邀请用户',
            money: 5,
        });
    }
    records[1].phone = '1381234567';
    records[2].phone = '13813815678';
    records[3].money = 12;
    delete records[4].time;
    return records;
}

// The courier's invited users, newest first.
function listed(account, ctx) {
    const userId = String(account.record.userId);
    if (!ctx.state.invitations.has(userId)) {
        ctx.state.invitations.set(userId, seededRecords());
    }
    return ctx.state.invitations.get(userId);
}

// A user invited elsewhere, an hour after the newest.
function arrive(account, ctx) {
    const list = listed(account, ctx);
    const newest = Math.max(FIRST_TIME, ...list.map((r) => Number(r.time) || 0)) + HOUR_MS;
    list.unshift({ phone: `1370000${String(1000 + list.length)}`, time: String(newest), title: '邀请用户', money: 5 });
}

function totals(body, account, ctx) {
    const list = listed(account, ctx);
    return {
        code: 200,
        msg: '',
        totalGained: list.reduce((sum, r) => sum + r.money, 0),
        totalCount: list.length,
    };
}

function records(body, account, ctx) {
    const page = pageOf(body.page);
    if (page === undefined) {
        return { code: 202, msg: '参数错误' };
    }
    const from = (page - 1) * PAGE_SIZE;
    return { code: 200, msg: '', recordList: listed(account, ctx).slice(from, from + PAGE_SIZE) };
}

const HANDLERS = { 3065: totals, 3066: records };

// Socket operations on "c.h.r" this module answers; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

function md5(text) {
    return crypto.createHash('md5').update(text, 'utf8').digest('hex');
}

// The share pages: the path below the share base, the query key of the courier's id and the
// settings key of the salt.
const SHARE_PAGES = {
    'pemw/btoc_award/clickUrl': { idKey: 'btocAward.courierid', salt: 'inviteSalt', title: '新用户首单免费寄' },
    'pemw/invite_courier_award/entrance': { idKey: 'inviteCourierAward.shareuserid', salt: 'recruitSalt',
                                            title: '快递员招募' },
};

function page(res, status, title) {
    const body = Buffer.from(`<!doctype html><meta charset="utf-8"><title>${title}</title><h1>${title}</h1>`);
    res.writeHead(status, { 'Content-Type': 'text/html; charset=utf-8', 'Content-Length': body.length });
    res.end(body);
}

// Answers a GET of a share page; false when the address is none of them.
function serve(url, sharePath, settings, res) {
    if (!url.pathname.startsWith(sharePath)) {
        return false;
    }
    const entry = own(SHARE_PAGES, url.pathname.slice(sharePath.length));
    if (!entry) {
        return false;
    }
    const salt = ((settings.signing || {})[entry.salt]) || '';
    const id = url.searchParams.get(entry.idKey);
    const signature = url.searchParams.get('signature');
    if (salt === '' || id === null || signature !== md5(id + salt)) {
        page(res, 403, '签名无效');
    } else {
        page(res, 200, entry.title);
    }
    return true;
}

module.exports = { request, serve, listed, arrive };
