'use strict';
// HTTP actions under the action base: JSON POST in, JSON reply out, as data/actions.json
// lists them.

function reply(res, status, body) {
    const text = JSON.stringify(body);
    res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8',
                            'Content-Length': Buffer.byteLength(text) });
    res.end(text);
}

function handle(name, body, context) {
    const action = context.data.actions[name];
    if (!action) {
        return { status: 404, body: { code: 404, msg: 'unknown action' } };
    }
    const out = { ...action.reply };
    if (action.withSocketAddress) {
        out.host = context.host;
        out.port = context.port();
    }
    return { status: 200, body: out };
}

module.exports = { handle, reply };
