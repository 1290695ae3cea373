#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>

namespace krtest {

// A certificate authority made when it is constructed, with the openssl command, in a
// temporary folder of its own, and the server certificates it signs. Nothing trusts it until
// a test hands its certificate to a TLS configuration. Keys are elliptic-curve (P-256), made
// in a moment; certificates are valid for ten years from the moment they were made.
class TestAuthority {
public:
    explicit TestAuthority(const QString& name);

    // False when openssl is missing or failed; error() tells why.
    bool isValid() const { return error_.isEmpty(); }
    QString error() const { return error_; }
    QSslCertificate certificate() const { return certificate_; }

    struct Identity {
        QSslCertificate certificate;
        QSslKey key;
        bool isNull() const { return certificate.isNull() || key.isNull(); }
    };
    // A server certificate and its key, for a server on this machine: it names 127.0.0.1 and
    // localhost. Null on failure, error() telling why.
    Identity issueForLoopback();

private:
    bool openssl(const QStringList& args);
    QString path(const QString& name) const;

    QString dir_;
    QString error_;
    QSslCertificate certificate_;
    int issued_ = 0;
};

}  // namespace krtest
