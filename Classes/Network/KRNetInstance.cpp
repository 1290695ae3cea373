#include "KRNetInstance.h"

namespace {
constexpr int kHttpTimeoutMs = 20000;
}

KRNetInstance* KRNetInstance::netInstance() {
    // Lives to the end of the process on purpose: its clients may still be in use while
    // static objects are being destroyed.
    static KRNetInstance* const instance = new KRNetInstance();
    return instance;
}

KRNetInstance::KRNetInstance() {
    initQuenda();
    initRequestManager();
}

void KRNetInstance::initQuenda() {
    quenda_ = new Quenda(this, this);
    setSocketStatus(0);
}

void KRNetInstance::initRequestManager() {
    requestManager_ = new http::Client(this);
    requestManager_->setTimeoutMs(kHttpTimeoutMs);
}

void KRNetInstance::setSocketStatus(qint64 status) {
    socketStatus_ = status;
    emit socketStatusChanged(status);
}

void KRNetInstance::QuendaDidConnect(Quenda* client) {
    Q_UNUSED(client);
    setSocketStatus(1);
}

void KRNetInstance::QuendaDidDisconnect(Quenda* client, const sio::Error& error) {
    Q_UNUSED(client);
    Q_UNUSED(error);
    setSocketStatus(0);
}
