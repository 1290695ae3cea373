'use strict';
// Socket side: decodes each framed message, records it, and answers requests on the
// request routes. A fault scripted for the request's operation code changes the answer.

const framing = require('./framing');

// Each fault turns the normal reply into the frames actually sent (texts).
const FAULTS = {
    'no-reply': () => [],
    'no-body': (id) => [JSON.stringify({ id })],
    'non-object-body': (id, fault) => [JSON.stringify({ id, body: 'body' in fault ? fault.body : 'text' })],
    'duplicate': (id, fault, reply) => [JSON.stringify({ id, body: reply }), JSON.stringify({ id, body: reply })],
    'non-json': () => ['{"id": not json'],
    'batch': (id, fault, reply) =>
        [JSON.stringify([...(fault.before || []), { id, body: reply }, ...(fault.after || [])])],
    // A reply body of the test's own choosing.
    'body': (id, fault) => [JSON.stringify({ id, body: fault.body })],
};

function operationReply(body, data) {
    return { ...data.replies.default };
}

const ROUTES = {
    'c.h.r': operationReply,
    'c.h.b_login': operationReply,
    'c.h.b_auto_login': operationReply,
};

function onMessage(socket, text, state, data, log) {
    const frame = framing.decode(text);
    state.messages.push({
        kind: frame.id === 0 ? 'notify' : 'request',
        socket: socket.id,
        id: frame.id,
        route: frame.route,
        body: frame.body,
        error: frame.error,
    });
    if (frame.error) {
        log(`ignored socket message: ${frame.error}`);
        return;
    }
    if (frame.id === 0) {
        return;  // a notify expects nothing back
    }
    const handler = ROUTES[frame.route];
    if (!handler) {
        log(`no route ${JSON.stringify(frame.route)}`);
        return;
    }
    const reply = handler(frame.body, data);
    const code = frame.body && typeof frame.body === 'object' ? frame.body.code : undefined;
    const fault = state.faults.get(String(code));
    const frames = fault ? FAULTS[fault.mode](frame.id, fault, reply)
                         : [JSON.stringify({ id: frame.id, body: reply })];
    for (const out of frames) {
        socket.send(out);
    }
}

module.exports = { FAULTS, onMessage };
