'use strict';
// Who asks on a socket. The operations the modules answer belong to the courier logged in on
// the socket and reach only that courier's own records: a socket with nobody logged in is
// refused as the service refuses it, and another courier's record is answered as one that
// does not exist (each module's own "... 不存在").

const { own } = require('./own');

const NOT_LOGGED_IN = Object.freeze({ code: 202, msg: '请重新登录' });

function notLoggedIn() {
    return { ...NOT_LOGGED_IN };
}

// The account logged in on the request's socket; undefined when there is none.
function courierOf(ctx) {
    return ctx.socket ? ctx.accounts.bySocket(ctx.socket.id) : undefined;
}

// The answer of a module's table of operations: handlers[code](body, account, ctx) for the
// courier logged in, the refusal when nobody is, undefined for a code the table lacks.
function answer(handlers, body, ctx) {
    const code = body && typeof body === 'object' ? body.code : undefined;
    const handler = own(handlers, code);
    if (!handler) {
        return undefined;
    }
    const account = courierOf(ctx);
    return account ? handler(body, account, ctx) : notLoggedIn();
}

module.exports = { answer, courierOf, notLoggedIn };
