'use strict';
// Web pages as files under pages/: a path below the resource base's path names its file
// there (the app's page paths begin with "res/"), and "web/..." under the API base's path
// names pages/web/...; a path without an extension stands for its ".html" file. The
// courier's way into the account pages, "web/courier/autoLogin", checks "userKey" and
// "userId" and sends the page on to "redirect" (a path under "/web/"), or to a page that
// says the login has expired.

const fs = require('fs');
const path = require('path');

const ROOT = path.join(__dirname, '..', 'pages');
const TYPES = { '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
                '.png': 'image/png' };

// The file of a page, or undefined for a path that leaves the folder or names nothing.
function fileOf(relative) {
    const named = path.extname(relative) === '' ? `${relative}.html` : relative;
    const file = path.resolve(ROOT, named);
    if (!file.startsWith(`${ROOT}${path.sep}`) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        return undefined;
    }
    return file;
}

function send(res, status, file) {
    const body = fs.readFileSync(file);
    res.writeHead(status, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                            'Content-Length': body.length });
    res.end(body);
}

function notFound(res) {
    res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
    res.end('not found');
}

function autoLogin(url, apiPath, accounts, res) {
    const userKey = url.searchParams.get('userKey');
    const userId = url.searchParams.get('userId');
    const redirect = url.searchParams.get('redirect') || '';
    const known = accounts.list.find((a) => a.record.userKey === userKey && String(a.record.userId) === userId);
    if (!known || !redirect.startsWith('/web/')) {
        send(res, 200, fileOf('web/expired'));
        return;
    }
    res.writeHead(302, { Location: `${apiPath}${redirect.slice(1)}` });
    res.end();
}

// Answers a GET under one of the two page roots; false when the path is under neither.
function serve(url, roots, accounts, res) {
    const webRoot = `${roots.apiPath}web/`;
    if (url.pathname === `${webRoot}courier/autoLogin`) {
        autoLogin(url, roots.apiPath, accounts, res);
        return true;
    }
    let relative;
    if (url.pathname.startsWith(roots.resourcePath)) {
        relative = url.pathname.slice(roots.resourcePath.length);
    } else if (url.pathname.startsWith(webRoot)) {
        relative = `web/${url.pathname.slice(webRoot.length)}`;
    } else {
        return false;
    }
    let file;
    try {
        file = fileOf(decodeURIComponent(relative));
    } catch (e) {
        file = undefined;  // a malformed escape names no page
    }
    if (file) {
        send(res, 200, file);
    } else {
        notFound(res);
    }
    return true;
}

module.exports = { serve };
