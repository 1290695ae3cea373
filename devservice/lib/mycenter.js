'use strict';
// The courier's own centre: the "my" page's figures (3102, from data/mycenter.json per
// courier; a courier without an entry gets an answer without "data"), the avatar change
// (3064, kept on the account so the courier record (3033) carries it) and feedback (3032,
// kept for read-back). The next upload's "images" may be scripted by a test.

const { own } = require('./own');
const session = require('./session');

// Made on first use, dropped at a reset.
function centre(state) {
    if (!state.mycenter) {
        state.mycenter = { feedback: [], nextImages: null };
    }
    return state.mycenter;
}

function figures(account, data) {
    const figuresOf = own(data.mycenter.figures, String(account.record.userId));
    return figuresOf === undefined ? { code: 200, msg: '' } : { code: 200, msg: '', data: { ...figuresOf } };
}

function changeAvatar(body, account, accounts) {
    const avatar = typeof body.avatar === 'string' ? body.avatar.trim() : '';
    if (avatar === '') {
        return { code: 202, msg: '头像地址不能为空' };
    }
    accounts.update(account, { avatar });
    return { code: 200, msg: '' };
}

function feed(body, account, state) {
    centre(state).feedback.push({ userId: account.record.userId, feed: body.feed });
    return { code: 200, msg: '' };
}

const HANDLERS = {
    3102: (body, account, ctx) => figures(account, ctx.data),
    3064: (body, account, ctx) => changeAvatar(body, account, ctx.accounts),
    3032: (body, account, ctx) => feed(body, account, ctx.state),
};

// Socket operations on "c.h.r" this module answers, by code; undefined for the others.
function request(body, ctx) {
    return session.answer(HANDLERS, body, ctx);
}

// The comments received since the reset, oldest first: {userId, feed}.
function feedback(state) {
    return centre(state).feedback;
}

// The "images" the next upload answers with instead of the stored files' addresses; the
// text "*" in it stands for the address of the first file stored. False when not an array
// of texts.
function scriptNextImages(body, state) {
    if (!Array.isArray(body.images) || !body.images.every((i) => typeof i === 'string')) {
        return false;
    }
    centre(state).nextImages = [...body.images];
    return true;
}

// The upload's answer "images": the scripted one, once, or the stored addresses.
function uploadImages(stored, state) {
    const scripted = centre(state).nextImages;
    if (scripted === null) {
        return stored;
    }
    centre(state).nextImages = null;
    return scripted.map((image) => (image === '*' ? stored[0] : image));
}

module.exports = { request, feedback, scriptNextImages, uploadImages };
