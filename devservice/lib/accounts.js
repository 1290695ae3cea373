'use strict';
// Courier accounts: phone and password digest to a courier record holding "userId" and
// "userKey". Seeded from data/accounts.json into the state folder on first start, so they
// survive a restart. Each account remembers the socket it last logged in on; a login from
// another socket kicks the older one out with "onKick".

const fs = require('fs');
const path = require('path');

function load(stateDir, seedFile) {
    const file = path.join(stateDir, 'accounts.json');
    if (!fs.existsSync(file)) {
        fs.copyFileSync(seedFile, file);
    }
    const list = JSON.parse(fs.readFileSync(file, 'utf8'));
    const save = () => fs.writeFileSync(file, JSON.stringify(list, null, 2));
    return {
        list,
        // socket id of each account's latest login, by user id
        sessions: new Map(),
        byLogin(phone, pwd) {
            return list.find((a) => a.phone === phone && typeof pwd === 'string' &&
                                    a.pwd === pwd.toLowerCase());
        },
        // Kinds count, as on the real service: the number 1001 is not the text "1001".
        byKey(userKey, userId) {
            return list.find((a) => a.record.userKey === userKey && a.record.userId === userId);
        },
        userKeys() {
            return list.map((a) => a.record.userKey);
        },
        byPhone(phone) {
            return list.find((a) => a.phone === phone);
        },
        // A login of an account on a socket: the account's socket from now on, and the socket's
        // only account (a later login on the same socket replaces an earlier one's courier).
        bind(userId, socketId) {
            for (const [other, id] of this.sessions) {
                if (id === socketId && other !== userId) {
                    this.sessions.delete(other);
                }
            }
            this.sessions.set(userId, socketId);
        },
        // The account logged in on a socket.
        bySocket(socketId) {
            for (const [userId, id] of this.sessions) {
                if (id === socketId) {
                    return list.find((a) => String(a.record.userId) === userId);
                }
            }
            return undefined;
        },
        // A new courier, not yet certified, with the next user id.
        add(phone, pwd) {
            const userId = list.reduce((top, a) => Math.max(top, Number(a.record.userId) || 0), 1000) + 1;
            const account = {
                phone, pwd: pwd.toLowerCase(),
                record: { userId, userKey: `dev-user-key-${userId}`, phone, name: '', auth: 0, lock: 0 },
            };
            list.push(account);
            save();
            return account;
        },
        // A changed password digest, phone number or avatar.
        update(account, change) {
            if (change.pwd !== undefined) {
                account.pwd = change.pwd;
            }
            if (change.phone !== undefined) {
                account.phone = change.phone;
                account.record.phone = change.phone;
            }
            if (change.avatar !== undefined) {
                account.record.avatar = change.avatar;
            }
            save();
        },
        // Back to the seeded accounts (a test's fresh start).
        restore() {
            list.splice(0, list.length, ...JSON.parse(fs.readFileSync(seedFile, 'utf8')));
            save();
        },
    };
}

// The reply to "c.h.b_login" (code 3000); kicks the account's previous socket.
function login(socket, body, accounts, io) {
    const account = accounts.byLogin(body.phone, body.pwd);
    if (!account) {
        return { code: 202, msg: '账号或密码错误' };
    }
    const id = String(account.record.userId);
    const older = accounts.sessions.get(id);
    if (older && older !== socket.id) {
        const kicked = io.sockets.clients().find((s) => s.id === older);
        if (kicked) {
            kicked.send(JSON.stringify({ route: 'onKick', body: {} }));
        }
    }
    accounts.bind(id, socket.id);
    return { code: 200, msg: '', ...account.record };
}

const SCRIPTED_MESSAGES = { 201: '账号已在其他设备登录', 204: '请连接其他服务器' };

// The reply to "c.h.b_auto_login" (code 3006): the next scripted code first, else the
// stored key and id decide.
function autoLogin(socket, body, accounts, state) {
    const scripted = state.autoLoginCodes.shift();
    if (scripted !== undefined && scripted !== 200) {
        return { code: scripted, msg: SCRIPTED_MESSAGES[scripted] || '请重新登录' };
    }
    const account = accounts.byKey(body.userKey, body.userId);
    if (!account) {
        return scripted === 200 ? { code: 200, msg: '' } : { code: 202, msg: '请重新登录' };
    }
    accounts.bind(String(account.record.userId), socket.id);
    const { userKey, ...record } = account.record;
    return { code: 200, msg: '', ...record };
}

module.exports = { autoLogin, load, login };
