'use strict';
// The "sign" check: the body's keys in code-unit order, each "key=value&" (an array's value
// text alone), then "userKey=" and the signing key, lower-cased, MD5 of the UTF-8 bytes.
// Value texts: a text as it is, a number as the engine prints it, a boolean as 1 or 0, an
// array as its elements' texts run together, anything else (object, null) empty.

const crypto = require('crypto');

function md5(text) {
    return crypto.createHash('md5').update(text, 'utf8').digest('hex');
}

function valueText(value) {
    if (typeof value === 'string') {
        return value;
    }
    if (typeof value === 'number') {
        return String(value);
    }
    if (typeof value === 'boolean') {
        return value ? '1' : '0';
    }
    if (Array.isArray(value)) {
        return value.map(valueText).join('');
    }
    return '';
}

function signingText(body, key) {
    let text = '';
    for (const k of Object.keys(body).filter((k) => k !== 'sign').sort()) {
        const value = body[k];
        text += Array.isArray(value) ? `${valueText(value)}&` : `${k}=${valueText(value)}&`;
    }
    return `${text}userKey=${key}`.toLowerCase();
}

function sign(body, key) {
    return md5(signingText(body, key));
}

// The keys a body may be signed with, by name: the default key while no courier is known,
// the digest of the courier's user key once one is. A login or an HTTP action (route null)
// may come from either state, and from a client still holding any known account's record.
function keysFor(route, state, settings, accountKeys = []) {
    const defaultKey = { name: 'default', key: ((settings.signing || {}).defaultSignKey) || '' };
    const login = route === 'c.h.b_login' || route === 'c.h.b_auto_login' || route === null;
    const userKeys = (state.userKey ? [state.userKey] : []).concat(login ? accountKeys : [])
        .map((key) => ({ name: 'user', key: md5(key) }));
    if (userKeys.length === 0) {
        return [defaultKey];
    }
    return login ? [...userKeys, defaultKey] : userKeys;
}

// The name of the key the body's "sign" matches, or 'bad'; 'unchecked' on a bare transport.
function verify(body, keys, state) {
    if (state && state.bare) {
        return 'unchecked';
    }
    if (!body || typeof body !== 'object' || Array.isArray(body) || typeof body.sign !== 'string') {
        return 'bad';
    }
    const found = keys.find((k) => sign(body, k.key) === body.sign.toLowerCase());
    return found ? found.name : 'bad';
}

// An upload signs its file names instead: MD5 of "names;joined" and the default key,
// lower-cased.
function verifyUpload(fileNames, signHeader, settings, state) {
    if (state && state.bare) {
        return 'unchecked';
    }
    const key = ((settings.signing || {}).defaultSignKey) || '';
    return md5(`${fileNames}${key}`.toLowerCase()) === String(signHeader || '').toLowerCase() ? 'default' : 'bad';
}

const REFUSAL = { code: 401, msg: '签名错误' };

module.exports = { keysFor, md5, REFUSAL, sign, signingText, verify, verifyUpload };
