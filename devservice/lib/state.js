'use strict';
// What tests steer and read back: every message received, scripted faults per operation
// code, the heartbeat in force, and whose key signs the requests.

const DEFAULT_HEARTBEAT = { timeout: 60, interval: 25 };

function create() {
    return {
        messages: [],
        faults: new Map(),
        heartbeat: { ...DEFAULT_HEARTBEAT },
        userKey: null,
        bare: false,
        // Remote-notification payloads waiting for the push service's stand-in to fetch them.
        remoteNotifications: [],
        reset() {
            this.messages = [];
            this.faults.clear();
            this.heartbeat = { ...DEFAULT_HEARTBEAT };
            this.userKey = null;
            this.bare = false;
            this.remoteNotifications = [];
        },
    };
}

module.exports = { create };
