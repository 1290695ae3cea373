#pragma once

#include <QList>
#include <QSslConfiguration>
#include <QTcpServer>

namespace krtest {

// A TLS front for a plain server on this machine, as a deployment puts one before its
// service: it listens on a loopback port, answers the TLS handshake with its certificate, and
// once the handshake is through carries the bytes both ways between that connection and a
// connection of its own to the server behind it. A connection that opens with anything but a
// TLS handshake record is plain text sent to a TLS port: it is counted and closed, and nothing
// of it goes on. Runs on the loop of the thread that made it.
class TlsFront : public QTcpServer {
public:
    TlsFront(const QSslCertificate& certificate, const QSslKey& key, quint16 backendPort);
    ~TlsFront() override;

    // Listens on 127.0.0.1, on a free port; false when it cannot.
    bool start();
    quint16 port() const { return serverPort(); }

    // Connections that opened with a TLS handshake record.
    int hellos() const { return hellos_; }
    // Of those, the ones whose handshake went through, and the ones that ended before it did
    // (the peer refused the certificate, or went away).
    int handshakes() const { return handshakes_; }
    int refused() const { return refused_; }
    // Connections that opened with plain text.
    int plainConnections() const { return plain_; }
    // This end's port of each connection it opened to the server behind, as the server sees
    // its peer.
    QList<quint16> backendPorts() const { return backendPorts_; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslConfiguration configuration_;
    quint16 backendPort_;
    int hellos_ = 0;
    int handshakes_ = 0;
    int refused_ = 0;
    int plain_ = 0;
    QList<quint16> backendPorts_;
};

}  // namespace krtest
