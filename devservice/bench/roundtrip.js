'use strict';
// Round trip of one request through the Node socket.io 0.9 client to devservice on loopback,
// measured like bench/TransportBench.cpp: sequential requests, one in flight at a time.
//
//   node devservice/bench/roundtrip.js [seconds]

const { spawn } = require('child_process');
const path = require('path');
const framing = require('../lib/framing');

const seconds = Number(process.argv[2]) || 2;
const request = {
    code: 3005, ver: '1.0.0', page: 1, time: '031542123', lon: 121.473701, lat: 31.230416,
    sign: '0f4d1c6e8a2b9d7c3e5f1a0b2c4d6e8f',
};

const server = spawn(process.execPath, [path.join(__dirname, '..', 'server.js'), '--port', '0', '--exit-with-stdin'],
                     { stdio: ['pipe', 'pipe', 'inherit'] });
let seen = '';
server.stdout.on('data', (chunk) => {
    seen += chunk;
    const match = /devservice ready port=(\d+)/.exec(seen);
    if (match && !server.started) {
        server.started = true;
        run(Number(match[1]));
    }
});

function run(port) {
    const client = require('socket.io-client').connect(`http://127.0.0.1:${port}`,
                                                       { transports: ['websocket'], 'force new connection': true });
    let id = 0;
    let sentAt = 0n;
    const times = [];
    let endAt = 0n;
    let warmup = 200;
    const send = () => {
        sentAt = process.hrtime.bigint();
        client.send(framing.encode(++id, 'c.h.r', request));
    };
    client.on('connect', send);
    client.on('message', (text) => {
        const reply = JSON.parse(text);
        if (reply.id !== id) {
            return;
        }
        const now = process.hrtime.bigint();
        if (warmup > 0) {
            if (--warmup === 0) {
                endAt = now + BigInt(Math.round(seconds * 1e9));
            }
        } else {
            times.push(Number(now - sentAt) / 1000);
            if (now >= endAt) {
                report(times);
                client.disconnect();
                server.stdin.end();
                return;
            }
        }
        send();
    });
}

function report(times) {
    const sorted = [...times].sort((a, b) => a - b);
    const mean = times.reduce((a, b) => a + b, 0) / times.length;
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    console.log(`node socket.io-client 0.9 round trip: ${times.length} requests, ` +
                `mean ${mean.toFixed(1)} us, median ${at(0.5).toFixed(1)} us, p99 ${at(0.99).toFixed(1)} us`);
}
