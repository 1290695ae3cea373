'use strict';
// Recordings of calls placed through the service (3071, by the customer's number, for the
// courier logged in on the socket) and the recording files their "recUrl" addresses name,
// under /recordings/<id>/<name>. Each file is a short silent WAV. Every courier has the seeded
// ones: some suggest hostile file names, one lives at an address without "wav", and some fail:
// a slow body (its second half held until released), a 404 and a body cut off halfway. A
// courier that data/calls.json gives recordings of its own has those instead: of its own
// customers' numbers, under ids no other courier's file has. Each call begun through 3067
// (lib/calls.js) has a plain recording of its number too, listed for the courier who began it.
// The operation itself fails as scripted with the faults of lib/routes.js.
// Everything goes with a reset; how often each file was asked for is kept for tests.

const calls = require('./calls');
const session = require('./session');

const REFUSED = 202;
const PREFIX = '/recordings/';
const SLOW_RELEASE_MS = 5000;
const SAMPLE_RATE = 8000;

const refusal = (msg) => ({ code: REFUSED, msg });
const ok = (extra) => ({ code: 200, msg: '', ...extra });

// The seeded recordings, newest first per number; minutes before the test clock's start.
// "disposition" is the Content-Disposition header's file name (absent: no header).
const SEEDED = [
    { phone: '13800001111', id: 'a', name: 'call-a.wav', ms: 3000, recTime: '3', minutes: 30 },
    { phone: '13800001111', id: 'b', name: 'call-b.wav', ms: 4000, recTime: '4', minutes: 90 },
    { phone: '13800002222', id: 'up', name: 'up.wav', ms: 500, recTime: '1', minutes: 10, disposition: '../x.wav' },
    { phone: '13800002222', id: 'abs', name: 'abs.wav', ms: 500, recTime: '1', minutes: 20, disposition: '/tmp/x.wav' },
    { phone: '13800002222', id: 'empty', name: 'empty.wav', ms: 500, recTime: '1', minutes: 30, disposition: '' },
    { phone: '13800002222', id: 'nowav', name: 'stream', ms: 3000, recTime: 1, minutes: 40, disposition: 'call-nowav.wav' },
    { phone: '13800003333', id: 'slow', name: 'slow.wav', ms: 900, recTime: '1', minutes: 10, fails: 'slow' },
    { phone: '13800003333', id: 'gone', name: 'gone.wav', ms: 500, recTime: '1', minutes: 20, fails: '404' },
    { phone: '13800003333', id: 'cut', name: 'cut.wav', ms: 2000, recTime: '2', minutes: 30, fails: 'cut' },
];

// A mono 16-bit PCM WAV of ms milliseconds of silence.
function wav(ms) {
    const samples = Math.round((SAMPLE_RATE * ms) / 1000);
    const data = samples * 2;
    const out = Buffer.alloc(44 + data);
    out.write('RIFF', 0, 'ascii');
    out.writeUInt32LE(36 + data, 4);
    out.write('WAVEfmt ', 8, 'ascii');
    out.writeUInt32LE(16, 16);
    out.writeUInt16LE(1, 20);
    out.writeUInt16LE(1, 22);
    out.writeUInt32LE(SAMPLE_RATE, 24);
    out.writeUInt32LE(SAMPLE_RATE * 2, 28);
    out.writeUInt16LE(2, 32);
    out.writeUInt16LE(16, 34);
    out.write('data', 36, 'ascii');
    out.writeUInt32LE(data, 40);
    return out;
}

function book(ctx) {
    if (!ctx.state.recordings) {
        ctx.state.recordings = { asked: new Map(), held: [] };
    }
    return ctx.state.recordings;
}

// The seeded recordings of the courier (its own or the shared ones), or of every courier when
// no account is given.
function seeded(ctx, account) {
    if (account) {
        return calls.ownSeed(ctx, account.record.userId).recordings || SEEDED;
    }
    const couriers = Object.keys(ctx.data.calls.couriers || {});
    return SEEDED.concat(...couriers.map((userId) => calls.ownSeed(ctx, userId).recordings || []));
}

// The begun calls' recordings, newest first, then the seeded ones: those of the courier's own
// calls, or of every courier's when no account is given.
function files(ctx, account) {
    const begun = calls.begunRecordings(ctx, account).map((r) => ({
        phone: r.phone, id: `call-${r.id}`, name: `${r.id}.wav`, ms: 1000, recTime: '1',
        beginCallTime: r.beginCallTime,
    }));
    return begun.concat(seeded(ctx, account));
}

function addressOf(ctx, file) {
    return `http://${ctx.host}:${ctx.port()}${PREFIX}${encodeURIComponent(file.id)}/${encodeURIComponent(file.name)}`;
}

function recordings(body, account, ctx) {
    if (body.phone !== undefined && typeof body.phone !== 'string') {
        return refusal('手机号错误');
    }
    const start = calls.clockStart(ctx);
    const data = files(ctx, account).filter((f) => body.phone === undefined || f.phone === body.phone).map((f) => ({
        recUrl: addressOf(ctx, f),
        beginCallTime: f.beginCallTime !== undefined ? f.beginCallTime : String(start - f.minutes * 60 * 1000),
        recTime: f.recTime,
    }));
    return ok({ data });
}

// Socket operations on "c.h.r" this module answers, by code; undefined for the others.
function request(body, ctx) {
    return session.answer({ 3071: recordings }, body, ctx);
}

function releaseHeld(b) {
    const held = b.held;
    b.held = [];
    for (const release of held) {
        release();
    }
    return held.length;
}

// Answers a GET below /recordings/; false for any other path.
function serve(url, ctx, res) {
    if (!url.pathname.startsWith(PREFIX)) {
        return false;
    }
    const [id] = url.pathname.slice(PREFIX.length).split('/').map((p) => {
        try {
            return decodeURIComponent(p);
        } catch (e) {
            return '';
        }
    });
    const b = book(ctx);
    const file = files(ctx).find((f) => f.id === id);
    b.asked.set(id, (b.asked.get(id) || 0) + 1);
    if (!file || file.fails === '404') {
        res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
        res.end('not found');
        return true;
    }
    const body = wav(file.ms);
    const headers = { 'Content-Type': 'audio/wav', 'Content-Length': body.length };
    if (file.disposition !== undefined) {
        headers['Content-Disposition'] = `attachment; filename="${file.disposition.replace(/["\\]/g, '\\$&')}"`;
    }
    res.writeHead(200, headers);
    const half = Math.floor(body.length / 2);
    if (file.fails === 'cut') {
        res.write(body.subarray(0, half), () => res.socket && res.socket.destroy());
        return true;
    }
    if (file.fails === 'slow') {
        res.write(body.subarray(0, half));
        let done = false;
        const rest = () => {
            if (!done) {
                done = true;
                res.end(body.subarray(half));
            }
        };
        b.held.push(rest);
        setTimeout(rest, SLOW_RELEASE_MS).unref();
        return true;
    }
    res.end(body);
    return true;
}

// What the control endpoint reads: how often each file was asked for, by id.
function asked(ctx) {
    return Object.fromEntries(book(ctx).asked);
}

// Sends the held second halves of the slow files now; how many there were.
function release(ctx) {
    return releaseHeld(book(ctx));
}

module.exports = { request, serve, asked, release };
