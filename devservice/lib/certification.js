'use strict';
// The certification's calls: the courier companies (3004), the sites of a company in a
// region (3035) and the submission (3001). Companies and sites come from
// data/certification.json; a company's logo is the file pages/res/images/<corId>.png. Sites
// are found by the region's province, city and district ids and the company id, each compared
// as text; a region or company the data does not list has no sites. A submission puts the
// record of the courier logged in on the socket under review ("auth" 1) and is answered with
// success also on a socket without a courier (the socket tests use it as their plain request);
// what it carried stays in the received messages.

const data = require('../data/certification.json');
const { own } = require('./own');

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

function submit(ctx) {
    const account = ctx.accounts.bySocket(ctx.socket.id);
    if (account) {
        account.record.auth = UNDER_REVIEW;
        ctx.accounts.update(account, {});
    }
    return { code: 200, msg: '' };
}

// Socket operations on "c.h.r" this module answers; undefined for the others.
function request(body, ctx) {
    const code = body && typeof body === 'object' ? body.code : undefined;
    switch (code) {
        case 3004: return companies();
        case 3035: return sites(body);
        case 3001: return submit(ctx);
        default: return undefined;
    }
}

module.exports = { request };
