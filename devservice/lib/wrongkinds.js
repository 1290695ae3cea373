'use strict';
// The "wrong-kinds" fault: an operation's usual reply with what it holds turned into other
// kinds, the way a careless service might send it. The reply keeps its own shape (a
// dictionary with its "code" and "msg" as they were, so it still counts as a success, and
// the same keys); every value inside it, at any depth, is walked children first and turned
// by the fault's "kind":
//   numbers-as-texts    a number becomes its decimal text
//   texts-as-numbers    a text becomes the number it reads as, else its length
//   null                a text, number or boolean becomes null
//   arrays-for-objects  a dictionary becomes a list holding it
//   objects-for-arrays  a list becomes a dictionary of its elements keyed "0", "1", ...
//   missing-keys        a dictionary loses its first, third, fifth ... key
//   elements            a list of dictionaries gets null, 5, "x", [] and true (in turn)
//                       before, between and after its dictionaries
//   all                 the kinds above in that order, one per value walked, round and
//                       round; "seed" (an integer) starts the round that many kinds later
// A turn that does not apply to a value (a text under numbers-as-texts) leaves it as it is.

const { has, own } = require('./own');

const isDictionary = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);
const FILLERS = [null, 5, 'x', [], true];
const STATUS_KEYS = ['code', 'msg'];

function textAsNumber(text) {
    const number = Number(text);
    return text.trim() !== '' && Number.isFinite(number) ? number : text.length;
}

function interleaved(list) {
    const out = [];
    list.forEach((element, i) => out.push(FILLERS[i % FILLERS.length], element));
    out.push(FILLERS[list.length % FILLERS.length]);
    return out;
}

// Each kind: the value it makes of one value, or the value itself where it does not apply.
const TURNS = {
    'numbers-as-texts': (v) => (typeof v === 'number' ? String(v) : v),
    'texts-as-numbers': (v) => (typeof v === 'string' ? textAsNumber(v) : v),
    'null': (v) => (v === null || typeof v === 'object' ? v : null),
    'arrays-for-objects': (v) => (isDictionary(v) ? [v] : v),
    'objects-for-arrays': (v) => (Array.isArray(v) ? Object.fromEntries(v.map((e, i) => [String(i), e])) : v),
    'missing-keys': (v) => (isDictionary(v) ? Object.fromEntries(Object.entries(v).filter((e, i) => i % 2 === 1)) : v),
    'elements': (v) => (Array.isArray(v) && v.length > 0 && v.every(isDictionary) ? interleaved(v) : v),
};
const KINDS = [...Object.keys(TURNS), 'all'];

// The children of a value turned first, then the value itself by the turn next() names.
function walk(value, next) {
    let inner = value;
    if (Array.isArray(value)) {
        inner = value.map((e) => walk(e, next));
    } else if (isDictionary(value)) {
        inner = Object.fromEntries(Object.entries(value).map(([k, e]) => [k, walk(e, next)]));
    }
    return next()(inner);
}

// The reply as the fault sends it; fault.kind is one of KINDS (checked when it is scripted).
function turn(reply, fault) {
    let step = Number.isInteger(fault.seed) ? fault.seed : 0;
    const kinds = Object.keys(TURNS);
    const next = fault.kind === 'all' ? () => TURNS[kinds[((step++ % kinds.length) + kinds.length) % kinds.length]]
                                      : () => own(TURNS, fault.kind);
    const out = {};
    for (const [key, value] of Object.entries(reply)) {
        out[key] = STATUS_KEYS.includes(key) ? value : walk(value, next);
    }
    return out;
}

const knownKind = (kind) => kind === 'all' || has(TURNS, kind);

module.exports = { KINDS, knownKind, turn };
