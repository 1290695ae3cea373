'use strict';
// The certification's calls: the courier companies (3004), the sites of a company in a
// region (3035) and the submission (3001). Companies and sites come from
// data/certification.json; a company's logo is the file pages/res/images/<corId>.png. Sites
// are found by the region's province, city and district ids and the company id, each compared
// as text; a region or company the data does not list has no sites. A submission puts the
// record of the courier logged in on the socket under review ("auth" 1); what it carried stays
// in the received messages. All three are answered to a courier logged in on the socket only.

const data = require('../data/certification.json');
const { own } = require('./own');
const session = require('./session');

const UNDER_REVIEW = 1;

const text = (value) => (value === undefined || value === null ? '' : String(value));

function companies() {
    return { code: 200, msg: '', corList: data.companies.map((c) => ({ ...c })) };
}

function sites(body) {
    const region = data.regions.find((r) => r.provId === text(body.provId) &&
                                            r.townId === text(body.townId) &&
                                            r.areaId === text(body.areaId));
    const list = (region && own(region.sites, text(body.corId))) || [];
    return { code: 200, msg: '', siteList: list.map((s) => ({ ...s })) };
}

function submit(body, account, ctx) {
    account.record.auth = UNDER_REVIEW;
    ctx.accounts.update(account, {});
    return { code: 200, msg: '' };
}

const HANDLERS = { 3004: companies, 3035: sites, 3001: submit };

// Socket operations on "c.h.r" this module answers; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

module.exports = { request };
