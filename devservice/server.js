'use strict';
// Local stand-in of the pick-up service: HTTP actions, image upload, the socket.io 0.9 route
// protocol and a control endpoint for tests, all on one loopback-only HTTP server. Every
// request's signature is checked with the keys of the shared settings file.
//
//   node devservice/server.js [--port N] [--settings FILE] [--state DIR] [--exit-with-stdin]

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const accounts = require('./lib/accounts');
const actions = require('./lib/actions');
const args = require('./lib/args');
const control = require('./lib/control');
const invitations = require('./lib/invitations');
const pages = require('./lib/pages');
const recordings = require('./lib/recordings');
const routes = require('./lib/routes');
const stateFactory = require('./lib/state');
const upload = require('./lib/upload');

const HOST = '127.0.0.1';
const MAX_BODY = 8 * 1024 * 1024;

function log(line) {
    process.stderr.write(`devservice: ${line}\n`);
}

function readJson(file) {
    return JSON.parse(fs.readFileSync(file, 'utf8'));
}

function loadData(dir, settings) {
    return {
        replies: readJson(path.join(dir, 'replies.json')),
        actions: readJson(path.join(dir, 'actions.json')),
        home: readJson(path.join(dir, 'home.json')),
        calls: readJson(path.join(dir, 'calls.json')),
        orders: readJson(path.join(dir, 'orders.json')),
        mycenter: readJson(path.join(dir, 'mycenter.json')),
        settings,
    };
}

function pathOf(address, fallback) {
    try {
        return new URL(address).pathname;
    } catch (e) {
        return fallback;
    }
}

// The request's body, or an error with the status that refuses it. A body over the limit is
// kept no further than the limit and refused there (see refuse()); the rest is dropped as it
// comes.
function readRaw(req, done) {
    const chunks = [];
    let size = 0;
    let refused = false;
    req.on('data', (chunk) => {
        if (refused) {
            return;
        }
        size += chunk.length;
        if (size > MAX_BODY) {
            refused = true;
            chunks.length = 0;
            const error = new Error(`body over ${MAX_BODY} bytes`);
            error.status = 413;
            done(error);
            return;
        }
        chunks.push(chunk);
    });
    req.on('end', () => {
        if (!refused) {
            done(undefined, Buffer.concat(chunks));
        }
    });
}

// The request's JSON body: an object (none at all reads as an empty one). Any other JSON
// value is refused here, where the request can still be told so, rather than failing in a
// handler that reads fields of it. The raw bytes go along too.
function readBody(req, done) {
    readRaw(req, (error, raw) => {
        if (error) {
            done(error);
            return;
        }
        const text = raw.toString('utf8');
        let body = {};
        if (text.trim() !== '') {
            try {
                body = JSON.parse(text);
            } catch (e) {
                done(badRequest('body is not JSON'));
                return;
            }
        }
        if (typeof body !== 'object' || body === null || Array.isArray(body)) {
            done(badRequest('body is not a JSON object'));
            return;
        }
        done(undefined, body, raw);
    });
}

function badRequest(message) {
    const error = new Error(message);
    error.status = 400;
    return error;
}

// A body that was refused, in the endpoint's own error form. A body over the limit is
// answered whole at once, but the connection closes only once the peer has sent the rest (read
// and dropped): closing while it still sends would reset the connection, and the answer could
// be lost on its way.
function refuse(req, res, error, form) {
    if (error.status !== 413) {
        actions.reply(res, error.status, form(error.status, error.message));
        return;
    }
    const text = JSON.stringify(form(error.status, error.message));
    res.writeHead(error.status, { 'Content-Type': 'application/json; charset=utf-8',
                                  'Content-Length': Buffer.byteLength(text), 'Connection': 'close' });
    res.write(text);
    const close = () => res.end();
    req.on('end', close);
    req.on('close', close);
}

// Answers with what handle() returns, or later when it returns nothing (an answer a test
// keeps back); a handler that throws answers 500 with its message (in the endpoint's own error
// form) and leaves the service running.
function answerWith(res, handle, failure) {
    let out;
    try {
        out = handle();
    } catch (e) {
        log(`request failed: ${e.message}`);
        actions.reply(res, 500, failure(e.message));
        return;
    }
    if (out) {
        actions.reply(res, out.status, out.body);
    }
}

function main() {
    let options;
    try {
        options = args.parse(process.argv.slice(2));
    } catch (e) {
        log(e.message);
        process.exit(2);
    }
    const settingsFile = options.settings || process.env.KR_SETTINGS ||
                         path.join(__dirname, '..', 'config', 'settings.json');
    const settings = readJson(settingsFile);
    const actionPath = pathOf((settings.server || {}).actionBase, '/actions/');
    const apiPath = pathOf((settings.server || {}).apiBase, '/');
    const resourcePath = pathOf((settings.server || {}).resourceBase, '/res/');
    const sharePath = pathOf((settings.server || {}).shareBase, '/share/');
    const actionPaths = [actionPath, `${apiPath}actions/`];
    const port = options.port !== undefined ? options.port : ((settings.devservice || {}).httpPort || 0);
    const stateDir = options.state || fs.mkdtempSync(path.join(os.tmpdir(), 'devservice-'));
    fs.mkdirSync(stateDir, { recursive: true });
    if (options.exitWithStdin) {
        process.stdin.on('end', () => process.exit(0));
        process.stdin.on('close', () => process.exit(0));
        process.stdin.resume();
    }

    const data = loadData(path.join(__dirname, 'data'), settings);
    const state = stateFactory.create();
    const server = http.createServer();
    const io = require('socket.io').listen(server, { 'log level': 1 });
    const upgraded = new Set();
    // Which connection each request of a client came on, for tests of what reaches the
    // service through what.
    const notePeer = (req, upgrade) => {
        state.peers.push({ port: req.socket.remotePort, path: req.url.split('?')[0], upgrade });
    };
    server.on('upgrade', (req, socket) => {
        notePeer(req, true);
        upgraded.add(socket);
        socket.on('close', () => upgraded.delete(socket));
    });

    const ctx = {
        io, state, data, upgraded, stateDir, host: HOST,
        accounts: accounts.load(stateDir, path.join(__dirname, 'data', 'accounts.json')),
        port: () => server.address().port,
        applyHeartbeat: () => {
            io.set('heartbeat timeout', state.heartbeat.timeout);
            io.set('heartbeat interval', state.heartbeat.interval);
        },
    };
    ctx.applyHeartbeat();

    io.sockets.on('connection', (socket) => {
        socket.connectedAt = Date.now();
        socket.on('message', (text) => routes.onMessage(socket, text, ctx, log));
    });

    // socket.io took the server's request listeners and hands it what is not its own; ours
    // goes in front so the control endpoint and the actions are answered first.
    const socketIoListeners = server.listeners('request');
    server.removeAllListeners('request');
    server.on('request', (req, res) => {
        const url = new URL(req.url, `http://${HOST}`);
        if (url.pathname.startsWith('/_control/')) {
            readBody(req, (error, body) => {
                if (error) {
                    refuse(req, res, error, (status, msg) => ({ error: msg }));
                    return;
                }
                answerWith(res, () => control.handle(req.method, url.pathname.slice('/_control/'.length), body, ctx),
                           (msg) => ({ error: msg }));
            });
            return;
        }
        notePeer(req, false);
        const under = actionPaths.find((p) => url.pathname.startsWith(p));
        if (req.method === 'POST' && under) {
            readBody(req, (error, body, raw) => {
                if (error) {
                    refuse(req, res, error, (status, msg) => ({ code: status, msg }));
                    return;
                }
                answerWith(res, () => {
                    const out = actions.handle(url.pathname.slice(under.length), body, ctx, raw);
                    if (out.silent) {
                        return null;  // the client gives up on its own time-out
                    }
                    if (!out.held) {
                        return out;
                    }
                    // Sent by "POST release", in turn with the socket replies kept back.
                    ctx.state.waiting.push({ socket: { send: () => actions.reply(res, out.status, out.body) },
                                             text: '', record: out.record });
                    return null;
                }, (msg) => ({ code: 500, msg }));
            });
            return;
        }
        if (req.method === 'POST' && url.pathname === `${apiPath}service/upload`) {
            readRaw(req, (error, raw) => {
                if (error) {
                    refuse(req, res, error, (status, msg) => ({ code: status, msg }));
                    return;
                }
                // Addresses of stored images as the client reached us.
                const uploadCtx = { ...ctx, apiBase: `http://${req.headers.host}${apiPath}` };
                upload.handle(req, raw, uploadCtx).then((out) => actions.reply(res, 200, out),
                                                        (e) => actions.reply(res, 500, { code: 500, msg: e.message }));
            });
            return;
        }
        if (req.method === 'GET' && url.pathname.startsWith(`${apiPath}uploads/`)) {
            upload.serve(url.pathname.slice(`${apiPath}uploads/`.length), ctx, res);
            return;
        }
        if (req.method === 'GET' && recordings.serve(url, ctx, res)) {
            return;
        }
        if (req.method === 'GET' && invitations.serve(url, sharePath, settings, res)) {
            return;
        }
        if (req.method === 'GET' && pages.serve(url, { apiPath, resourcePath }, ctx.accounts, res)) {
            return;
        }
        if (url.pathname.startsWith('/socket.io/')) {
            for (const listener of socketIoListeners) {
                listener.call(server, req, res);
            }
            return;
        }
        actions.reply(res, 404, { code: 404, msg: 'not found' });
    });

    // A client that goes away mid-handshake resets its connection; that ends the connection,
    // never the service.
    server.on('connection', (conn) => conn.on('error', () => conn.destroy()));
    server.on('error', (e) => {
        log(e.message);
        process.exit(1);
    });
    server.listen(port, HOST, () => {
        process.stdout.write(`devservice ready port=${server.address().port}\n`);
    });
}

main();
