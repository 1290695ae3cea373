'use strict';
// The parcel tools' reading calls, from data/parcels.json: the day's counts of parcels to
// dispatch, not received and with problems (3059), the waybill numbers of the not-received or
// problem parcels (3060, in "oddList"), all courier companies (3062), the company a waybill
// number suggests by its prefix (3063) and a parcel's trace (3048). The common companies
// (3004) are the certification's. Company logos are pages/res/images/<corId>.png; most of the
// hundreds of companies have none. Every one of them is answered to a courier logged in on the
// socket only. A parcel may come in at the top of the not-received or problem list
// (lib/lists.js); the counts stay as they are.

const data = require('../data/parcels.json');
const certification = require('../data/certification.json');
const { has, own } = require('./own');
const { pageOf } = require('./home');
const session = require('./session');

const PAGE_SIZE = 20;
const BAD_PARAMS = { code: 202, msg: '参数错误' };

const text = (value) => (value === undefined || value === null ? '' : String(value));

function stateOf(state) {
    if (!state.parcels) {
        state.parcels = { countsAsNumbers: false, oddLists: JSON.parse(JSON.stringify(data.oddLists)) };
    }
    return state.parcels;
}

// The waybill numbers of the list of a kind ("type" 1 not received, 2 problems; 1 when none
// is given), newest first.
function listed(account, ctx, body) {
    return stateOf(ctx.state).oddLists[text(body.type) === '2' ? '2' : '1'];
}

// A parcel come in at the top of its list, with a number of its own.
function arrive(account, ctx, body) {
    const list = listed(account, ctx, body);
    list.unshift(`SDN${String(list.length + 1).padStart(8, '0')}`);
}

// The counts as texts, as the service sends them; as numbers when a test switched them.
function counts(state) {
    const reply = { code: 200, msg: '' };
    for (const [key, value] of Object.entries(data.counts)) {
        reply[key] = stateOf(state).countsAsNumbers ? Number(value) : value;
    }
    return reply;
}

function oddList(body, account, ctx) {
    const type = text(body.type);
    const page = pageOf(body.page);
    if ((type !== '1' && type !== '2') || page === undefined) {
        return { ...BAD_PARAMS };
    }
    const from = (page - 1) * PAGE_SIZE;
    return { code: 200, msg: '', oddList: stateOf(ctx.state).oddLists[type].slice(from, from + PAGE_SIZE) };
}

// Every first character with every second and every ending: hundreds of names, many of
// them sharing their initials, then the certification's companies and one Latin name.
let everyCompany;
function allCompanies() {
    if (!everyCompany) {
        const { firsts, seconds, endings, firstId } = data.companyNames;
        const made = [];
        for (const first of firsts) {
            for (const second of seconds) {
                for (const ending of endings) {
                    made.push({ corId: String(firstId + made.length), name: first + second + ending });
                }
            }
        }
        everyCompany = [...certification.companies, ...made, data.latinCompany];
    }
    return everyCompany;
}

function companies() {
    return { code: 200, msg: '', corList: allCompanies().map((c) => ({ ...c })) };
}

// The first guess whose prefix starts the number; none: a reply naming no company.
function guess(body) {
    const odd = text(body.odd);
    const found = data.guesses.find((g) => odd.startsWith(g.prefix));
    return found ? { code: 200, msg: '', corId: found.corId, name: found.name }
                 : { code: 200, msg: '' };
}

// A known number's trace; the bare number gets a success with nothing else; any other
// number is unknown to the service.
function trace(body) {
    const odd = text(body.odd);
    if (odd === data.bareReply) {
        return { code: 200, msg: '' };
    }
    if (!has(data.traces, odd)) {
        return { code: 202, msg: '查无此单' };
    }
    return { code: 200, msg: '', ...JSON.parse(JSON.stringify(own(data.traces, odd))) };
}

const HANDLERS = {
    3059: (body, account, ctx) => counts(ctx.state),
    3060: oddList,
    3062: companies,
    3063: guess,
    3048: trace,
};

// Socket operations on "c.h.r" this module answers; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

// {countsAsNumbers}: the counts of 3059 as numbers (true) or texts, until the next reset.
function control(body, state) {
    if (typeof body.countsAsNumbers !== 'boolean') {
        return false;
    }
    stateOf(state).countsAsNumbers = body.countsAsNumbers;
    return true;
}

module.exports = { request, control, allCompanies, listed, arrive };
