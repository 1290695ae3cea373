'use strict';
// The route framing of socket messages: four characters of request id (big-endian, one
// byte per character), one character of route length, the route, then the JSON body.
// Replies and pushes go back as plain JSON objects (or an array of them).

function decode(text) {
    if (typeof text !== 'string' || text.length < 5) {
        return { error: 'shorter than the frame header' };
    }
    let id = 0;
    for (let i = 0; i < 4; ++i) {
        const c = text.charCodeAt(i);
        if (c > 255) {
            return { error: 'id character above 255' };
        }
        id = id * 256 + c;
    }
    const routeLength = text.charCodeAt(4);
    if (routeLength > 255 || 5 + routeLength > text.length) {
        return { error: 'route length past the end' };
    }
    const route = text.substr(5, routeLength);
    const bodyText = text.substr(5 + routeLength);
    let body;
    try {
        body = JSON.parse(bodyText);
    } catch (e) {
        return { id, route, error: 'body is not JSON' };
    }
    return { id, route, body };
}

function encode(id, route, body) {
    const header = [(id >>> 24) & 255, (id >>> 16) & 255, (id >>> 8) & 255, id & 255, route.length];
    return String.fromCharCode(...header) + route + JSON.stringify(body);
}

module.exports = { decode, encode };
