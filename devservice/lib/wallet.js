'use strict';
// The courier's money: the wallet figures (3014), the bound cards (3015), deleting one
// (3016), the banks a card may belong to (3017), binding a card (3018), cashing out (3019), the
// cash-out history (3020) and the account flow (3021). Each courier's wallet is made on first
// use from data/wallet.json: the figures, one bound card (none for the couriers listed under
// "noCardFor") and 45 seeded history entries and bookings, newest first, 20 a page. A courier
// listed under "couriers" has its own figures, cards and amounts (its "cashOuts" and "fees" in
// turn) in place of the shared ones. The card city of a binding is two row positions in the
// same "city.json" the app ships. A cash-out or a booking made elsewhere may come in at the top
// of its list (lib/lists.js), a day after the newest.

const fs = require('fs');
const path = require('path');
const SEED = require('../data/wallet.json');
const { pageOf } = require('./home');
const { own } = require('./own');
const session = require('./session');

const refusal = (msg) => ({ code: 202, msg });
const ok = (extra) => ({ code: 200, msg: '', ...extra });
const FIGURES = ['deposit', 'outlay', 'award', 'tCome', 'wAward', 'cGet'];
const MINIMUM = 100;

let regions;
function regionTree() {
    if (!regions) {
        regions = JSON.parse(fs.readFileSync(path.join(__dirname, '..', '..', 'Resources', 'city.json'), 'utf8'));
    }
    return regions;
}

// Amounts in whole fen, so figures do not drift by sums of binary fractions.
const fen = (yuan) => Math.round(yuan * 100);
const yuan = (fenValue) => fenValue / 100;

// The i-th seeded amount: the courier's own in turn where it has a list, else the shared run.
const seededAmount = (list, i, shared) => (list ? list[i % list.length] : shared);

function seedHistory(card, seed) {
    const history = [];
    const flow = [];
    for (let i = 0; i < SEED.seeded; ++i) {
        const failed = i % SEED.failedEvery === SEED.failedEvery - 1;
        const time = SEED.newest - i * SEED.spacingMs;
        const cashOut = seededAmount(seed.cashOuts, i, 100 + i * 10);
        history.push({
            time, bankName: card.bankName, cardNum: card.cardNum, money: cashOut,
            status: failed ? 3 : (i < 2 ? 1 : 2), reason: failed ? SEED.reason : '',
        });
        flow.push(i % 3 === 0
            ? { come: 0, time, title: '提现', money: cashOut }
            : { come: 1, time, title: '快递费', money: seededAmount(seed.fees, i, 12.5 + i) });
    }
    return { history, flow };
}

function walletOf(userId, state) {
    if (!state.wallets.has(userId)) {
        const seed = own(SEED.couriers, userId) || {};
        const seededCards = seed.cards || SEED.cards;
        const cards = SEED.noCardFor.map(String).includes(userId) ? [] : seededCards.map((c) => ({ ...c }));
        const figures = { ...SEED.figures, ...seed.figures };
        state.wallets.set(userId, {
            figures: Object.fromEntries(FIGURES.map((key) => [key, fen(figures[key])])),
            cards,
            nextCardId: 100,
            ...seedHistory(seededCards[0], seed),
        });
    }
    return state.wallets.get(userId);
}

function summary(wallet) {
    const figures = Object.fromEntries(FIGURES.map((key) => [key, yuan(wallet.figures[key])]));
    return ok({ ...figures, binding: wallet.cards.length > 0 ? 1 : 0 });
}

function deleteCard(body, wallet) {
    const index = wallet.cards.findIndex((c) => c.cardId === body.cardId);
    if (index < 0) {
        return refusal('银行卡不存在');
    }
    wallet.cards.splice(index, 1);
    return ok();
}

// Row positions, given as decimal texts, into the region tree.
function cityAt(provId, cityId) {
    const position = (text) => (typeof text === 'string' && /^\d+$/.test(text) ? Number(text) : undefined);
    const province = regionTree()[position(provId)];
    return province && (province.sub || [])[position(cityId)];
}

function addCard(body, wallet) {
    if (typeof body.name !== 'string' || body.name.trim() === '') {
        return refusal('持卡人姓名错误');
    }
    const bank = SEED.banks.find((b) => b.bankId === body.bankId);
    if (!bank) {
        return refusal('请选择银行类型');
    }
    if (typeof body.cardNum !== 'string' || !/^\d{16,19}$/.test(body.cardNum)) {
        return refusal('请输入正确的银行卡号');
    }
    if (!cityAt(body.provId, body.cityId)) {
        return refusal('请选择开卡城市');
    }
    const card = { cardId: String(wallet.nextCardId++), cardNum: body.cardNum, cardImg: '', bankName: bank.bankName };
    wallet.cards.push(card);
    wallet.lastBinding = { name: body.name, bankId: body.bankId, provId: body.provId, cityId: body.cityId };
    return ok();
}

function cashOut(body, wallet, now) {
    const card = wallet.cards.find((c) => c.cardId === body.cardId);
    if (!card) {
        return refusal('银行卡不存在');
    }
    if (typeof body.money !== 'number' || !Number.isFinite(body.money)) {
        return refusal('提现金额错误');
    }
    const cents = body.money * 100;
    if (Math.abs(cents - Math.round(cents)) > 1e-6) {
        return refusal('提现金额最多两位小数');
    }
    if (body.money < MINIMUM) {
        return refusal('申请提现金额不能低于100元');
    }
    const amount = fen(body.money);
    if (amount > wallet.figures.cGet) {
        return refusal('提现金额超出可提现金额');
    }
    wallet.figures.cGet -= amount;
    wallet.figures.deposit -= amount;
    const time = now();
    wallet.history.unshift({
        time, bankName: card.bankName, cardNum: card.cardNum, money: yuan(amount), status: 1, reason: '',
    });
    wallet.flow.unshift({ come: 0, time, title: '提现', money: yuan(amount) });
    return ok();
}

// The newest time of a list, a day on.
function nextTime(list) {
    return Math.max(SEED.newest, ...list.map((entry) => Number(entry.time) || 0)) + SEED.spacingMs;
}

// A cash-out asked for elsewhere, in process, and a fee booked: each at the top of its list.
const ARRIVALS = {
    history: (wallet) => {
        const card = wallet.cards[0] || SEED.cards[0];
        wallet.history.unshift({ time: nextTime(wallet.history), bankName: card.bankName, cardNum: card.cardNum,
                                 money: 100, status: 1, reason: '' });
    },
    flow: (wallet) => {
        wallet.flow.unshift({ come: 1, time: nextTime(wallet.flow), title: '快递费', money: 12.5 });
    },
};

// The courier's history or flow ("history", "flow"), newest first, as its pages carry it.
function listed(account, ctx, which) {
    return walletOf(String(account.record.userId), ctx.state)[which];
}

function arrive(account, ctx, which) {
    ARRIVALS[which](walletOf(String(account.record.userId), ctx.state));
}

function page(body, list, key) {
    const number = pageOf(body.page);
    if (number === undefined) {
        return refusal('页码错误');
    }
    return ok({ [key]: list.slice((number - 1) * SEED.pageSize, number * SEED.pageSize) });
}

// Each handler gets the logged-in courier's wallet.
const onWallet = (handler) => (body, account, ctx) =>
    handler(body, walletOf(String(account.record.userId), ctx.state));

const HANDLERS = {
    3014: onWallet((body, wallet) => summary(wallet)),
    3015: onWallet((body, wallet) => ok({ cardList: wallet.cards.map((c) => ({ ...c })) })),
    3016: onWallet(deleteCard),
    3017: onWallet(() => ok({ bankList: SEED.banks.map((b) => ({ ...b })) })),
    3018: onWallet(addCard),
    3019: onWallet((body, wallet) => cashOut(body, wallet, Date.now)),
    3020: onWallet((body, wallet) => page(body, wallet.history, 'getList')),
    3021: onWallet((body, wallet) => page(body, wallet.flow, 'watList')),
};

// Socket operations on "c.h.r" this module answers, by code; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

// What the control endpoint sets for one courier: any of the figures (yuan), the bound cards
// (a whole list, none to several) and the history and flow lists (replacing the seeded ones).
function setWallet(body, state) {
    if (body.userId === undefined || body.userId === null) {
        return false;
    }
    const wallet = walletOf(String(body.userId), state);
    for (const key of FIGURES) {
        if (typeof body[key] === 'number') {
            wallet.figures[key] = fen(body[key]);
        }
    }
    if (Array.isArray(body.cards)) {
        wallet.cards = body.cards.map((c) => ({ ...c }));
    }
    if (Array.isArray(body.history)) {
        wallet.history = body.history.map((h) => ({ ...h }));
    }
    if (Array.isArray(body.flow)) {
        wallet.flow = body.flow.map((f) => ({ ...f }));
    }
    return true;
}

// Each courier's wallet as it stands, by user id, for tests to read back.
function wallets(state) {
    const out = {};
    for (const [userId, wallet] of state.wallets) {
        out[userId] = { ...summary(wallet), cards: wallet.cards, history: wallet.history.slice(0, 3),
                        lastBinding: wallet.lastBinding || null };
    }
    return out;
}

module.exports = { request, setWallet, wallets, listed, arrive };
