'use strict';
// Tables keyed by names that arrive from outside (routes, fault modes, control endpoints,
// actions, reply codes) are read through here: only a table's own entries count, so a name
// such as "constructor" or "hasOwnProperty" finds nothing rather than a function that every
// object inherits.

function has(table, key) {
    return Object.prototype.hasOwnProperty.call(table, key);
}

function own(table, key) {
    return has(table, key) ? table[key] : undefined;
}

module.exports = { has, own };
