'use strict';
// POST service/upload: multipart form data with one "image" part per file, the header
// "filenames" (the names joined by ";") and the header "sign". Files are stored under the
// state folder by cleaned names only, and served back from uploads/.

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { bodyDigest } = require('./actions');
const mycenter = require('./mycenter');
const signing = require('./signing');

const MAX_NAME = 100;

// A file name fit to store: its last path element, only letters, digits, ".", "-" and "_",
// no leading dots, bounded length; "image.jpeg" when nothing is left.
function cleanName(name) {
    const last = String(name || '').split(/[\\/]/).pop();
    const clean = last.replace(/[^A-Za-z0-9._-]/g, '_').replace(/^\.+/, '').slice(0, MAX_NAME);
    return clean === '' ? 'image.jpeg' : clean;
}

// Header values reach us as Latin-1 text of the bytes sent; the client sends UTF-8.
function headerText(value) {
    return Buffer.from(String(value || ''), 'latin1').toString('utf8');
}

// A test may hold the answer of the next upload until the control endpoint releases it:
// POST fault {"code": "upload", "mode": "wait"}, then POST release.
async function heldByTest(state, record) {
    const fault = state.faults.get('upload');
    if (!fault || fault.mode !== 'wait') {
        return;
    }
    if (fault.count !== undefined && --fault.count <= 0) {
        state.faults.delete('upload');
    }
    await new Promise((resolve) => state.waiting.push({ socket: { send: resolve }, text: '', record }));
}

async function handle(req, raw, context) {
    const fileNames = headerText(req.headers.filenames);
    const sign = signing.verifyUpload(fileNames, req.headers.sign, context.data.settings, context.state);
    const headerNames = fileNames.split(';').map(cleanName);
    let parts = [];
    try {
        const form = await new Response(raw, { headers: { 'content-type': req.headers['content-type'] || '' } })
            .formData();
        parts = form.getAll('image').filter((p) => typeof p === 'object');
    } catch (e) {
        parts = null;
    }
    const entry = {
        kind: 'upload', route: 'service/upload', id: 0, sign, digest: bodyDigest(raw),
        headers: { filenames: fileNames, sign: req.headers.sign },
        parts: (parts || []).map((p) => ({ fileName: p.name, type: p.type, size: p.size })),
        // Turns true as the answer goes out, as for the other requests.
        replied: false,
    };
    context.state.messages.push(entry);
    if (parts === null || parts.length === 0) {
        entry.replied = true;
        return { code: 400, msg: '没有图片' };
    }
    if (sign === 'bad') {
        entry.replied = true;
        return { ...signing.REFUSAL };
    }
    const dir = path.join(context.stateDir, 'uploads');
    fs.mkdirSync(dir, { recursive: true });
    const images = [];
    for (let i = 0; i < parts.length; ++i) {
        const stored = `${crypto.randomBytes(4).toString('hex')}-${cleanName(parts[i].name || headerNames[i])}`;
        fs.writeFileSync(path.join(dir, stored), Buffer.from(await parts[i].arrayBuffer()));
        images.push(`${context.apiBase}uploads/${stored}`);
    }
    entry.stored = images;
    await heldByTest(context.state, entry);
    entry.replied = true;
    return { code: 200, msg: '', images: mycenter.uploadImages(images, context.state) };
}

// GET uploads/<name>: a stored file, or nothing for any name we did not store.
function serve(name, context, res) {
    const file = path.join(context.stateDir, 'uploads', path.basename(name));
    if (path.basename(name) !== name || !fs.existsSync(file)) {
        res.writeHead(404);
        res.end();
        return;
    }
    const bytes = fs.readFileSync(file);
    res.writeHead(200, { 'Content-Type': 'image/jpeg', 'Content-Length': bytes.length });
    res.end(bytes);
}

module.exports = { cleanName, handle, serve };
