#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

class QTcpServer;
class QTcpSocket;

namespace krtest {

// A loopback HTTP server that answers every request with one canned raw response, or, with
// an empty one, accepts and never answers (a hung peer).
class CannedHttpServer : public QObject {
public:
    explicit CannedHttpServer(QByteArray response);
    ~CannedHttpServer() override;

    int port() const;
    int requests() const { return requests_; }
    // Answers every request held so far (by a hung peer) with response.
    void answerHeld(const QByteArray& response);

    // "HTTP/1.1 <status> X" with the body and its length.
    static QByteArray response(int status, const QByteArray& body);

private:
    QTcpServer* server_;
    QByteArray response_;
    QList<QTcpSocket*> clients_;
    QList<QTcpSocket*> held_;
    int requests_ = 0;
};

}  // namespace krtest
