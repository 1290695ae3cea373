'use strict';
// What tests steer and read back: every message received, scripted faults per operation
// code, and the heartbeat in force.

const DEFAULT_HEARTBEAT = { timeout: 60, interval: 25 };

function create() {
    return {
        messages: [],
        faults: new Map(),
        heartbeat: { ...DEFAULT_HEARTBEAT },
        reset() {
            this.messages = [];
            this.faults.clear();
            this.heartbeat = { ...DEFAULT_HEARTBEAT };
        },
    };
}

module.exports = { create };
