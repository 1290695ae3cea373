#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QUrl>

class QTcpServer;

// A loopback HTTP server of a few fixed pages; any other path answers 404.
class PageServer : public QObject {
public:
    PageServer();
    void addPage(const QString& path, const QByteArray& html) { pages_.insert(path, html); }
    QUrl url(const QString& path) const;

private:
    QTcpServer* server_;
    QHash<QString, QByteArray> pages_;
};
