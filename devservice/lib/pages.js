'use strict';
// Web pages of our own that the app shows from the resource server, kept under pages/ by
// their path below the resource base. Only files inside that folder are served.

const fs = require('fs');
const path = require('path');

const ROOT = path.join(__dirname, '..', 'pages');
const TYPES = { '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.png': 'image/png' };

// Answers a GET for relative (the path below the resource base); false when no page is there.
function serve(relative, res) {
    let file;
    try {
        file = path.resolve(ROOT, decodeURIComponent(relative));
    } catch (e) {
        return false;
    }
    if (!file.startsWith(ROOT + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        return false;
    }
    const data = fs.readFileSync(file);
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                         'Content-Length': data.length });
    res.end(data);
    return true;
}

module.exports = { serve };
