'use strict';
// What tests steer and read back: every message received, scripted faults per operation
// code, the heartbeat in force, whose key signs the requests, and scripted auto-login and
// lookup outcomes.

const DEFAULT_HEARTBEAT = { timeout: 60, interval: 25 };

function create() {
    return {
        messages: [],
        faults: new Map(),
        heartbeat: { ...DEFAULT_HEARTBEAT },
        userKey: null,
        bare: false,
        // Codes the next auto-logins answer, one each, before the accounts decide.
        autoLoginCodes: [],
        // Server lookups still to fail, and the socket port the lookup names (null: ours).
        lookupFailures: 0,
        socketPort: null,
        reset() {
            this.messages = [];
            this.faults.clear();
            this.heartbeat = { ...DEFAULT_HEARTBEAT };
            this.userKey = null;
            this.bare = false;
            this.autoLoginCodes = [];
            this.lookupFailures = 0;
            this.socketPort = null;
        },
    };
}

module.exports = { create };
