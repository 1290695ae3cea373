/*
 * Makes a throwaway certificate authority with the openssl command in a temporary folder and signs
 * loopback server certificates with it. The constructor writes the configuration first, because
 * every later command reads it, then makes the authority's key and self-signed certificate.
 * Issuing makes a key and a request, signs the request with the authority's files and reads the
 * results back into Qt types. One error text records failures and also decides validity, so after
 * one failure no further certificate is issued.
 */
#include "TestAuthority.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace krtest {

namespace {

// Milliseconds for one openssl run; a run that hangs turns into an error instead of holding up the
// test program.
constexpr int kOpensslMs = 60000;
constexpr int kValidDays = 3650;

// The extensions of both kinds of certificate; the system's own openssl configuration plays
// no part.
const QByteArray kConfig = R"([req]
distinguished_name = name
prompt = no
[name]
CN = unused
[authority]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[loopback]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1, DNS:localhost
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

// Shared by both req runs. With -nodes the key is written unencrypted, so openssl asks for no
// passphrase and Qt can read the key without one.
const QStringList kNewKey = {
    QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

// An unreadable file gives empty bytes, which parse to a null certificate or key; the callers'
// null checks then report it.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TestAuthority::TestAuthority(const QString& name) : dir_(tempDir()) {
    QFile config(path(QStringLiteral("openssl.cnf")));
    if (!config.open(QIODevice::WriteOnly) || config.write(kConfig) != kConfig.size()) {
        error_ = QStringLiteral("cannot write ") + config.fileName();
        return;
    }
    // Closing flushes the buffered text, which openssl, a separate process, must find on disk.
    config.close();
    // With -x509, req writes a self-signed certificate instead of a request. The subject given
    // here replaces the CN in the configuration.
    if (!openssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509"),
                             QStringLiteral("-config"), path(QStringLiteral("openssl.cnf")),
                             QStringLiteral("-extensions"), QStringLiteral("authority"),
                             QStringLiteral("-subj"), QStringLiteral("/CN=") + name,
                             QStringLiteral("-days"), QString::number(kValidDays),
                             QStringLiteral("-keyout"), path(QStringLiteral("authority.key")),
                             QStringLiteral("-out"), path(QStringLiteral("authority.pem"))} +
                 kNewKey)) {
        return;
    }
    certificate_ = QSslCertificate(readAll(path(QStringLiteral("authority.pem"))), QSsl::Pem);
    if (certificate_.isNull()) {
        error_ = QStringLiteral("openssl made no readable authority certificate");
    }
}

TestAuthority::Identity TestAuthority::issueForLoopback() {
    if (!isValid()) {
        return Identity();
    }
    // The counter rises before use, so the first call makes server-1.key, server-1.csr and
    // server-1.pem with serial 1. Each certificate of one authority thus has its own files and
    // serial.
    const QString stem = QStringLiteral("server-%1").arg(++issued_);
    const QString key = path(stem + QStringLiteral(".key"));
    const QString request = path(stem + QStringLiteral(".csr"));
    const QString certificate = path(stem + QStringLiteral(".pem"));
    // The second run needs the request and key of the first, so a failed first run skips it. The
    // loopback extensions are added at signing; without them the certificate would lack the
    // subjectAltName entries that clients match against the host.
    if (!openssl(QStringList{QStringLiteral("req"), QStringLiteral("-new"),
                             QStringLiteral("-config"), path(QStringLiteral("openssl.cnf")),
                             QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                             QStringLiteral("-keyout"), key, QStringLiteral("-out"), request} +
                 kNewKey) ||
        !openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), request,
                  QStringLiteral("-CA"), path(QStringLiteral("authority.pem")),
                  QStringLiteral("-CAkey"), path(QStringLiteral("authority.key")),
                  QStringLiteral("-set_serial"), QString::number(issued_), QStringLiteral("-days"),
                  QString::number(kValidDays), QStringLiteral("-extfile"),
                  path(QStringLiteral("openssl.cnf")), QStringLiteral("-extensions"),
                  QStringLiteral("loopback"), QStringLiteral("-out"), certificate})) {
        return Identity();
    }
    Identity identity{QSslCertificate(readAll(certificate), QSsl::Pem),
                      QSslKey(readAll(key), QSsl::Ec, QSsl::Pem)};
    // Either half being null records the error. The identity is returned even so, so callers check
    // isNull().
    if (identity.isNull()) {
        error_ = QStringLiteral("openssl made no readable server certificate or key");
    }
    return identity;
}

bool TestAuthority::openssl(const QStringList& args) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (program.isEmpty()) {
        error_ = QStringLiteral("openssl is not installed (scripts/setup installs it)");
        return false;
    }
    QProcess run;
    // openssl explains its failures on standard error; merging the channels puts that text into
    // the message below.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program, args);
    // The wait also fails when the program could not start. The exit status is checked before the
    // code, because a crashed process has no meaningful exit code.
    if (!run.waitForFinished(kOpensslMs) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0) {
        error_ = QStringLiteral("openssl %1 failed: %2")
                     .arg(args.value(0), QString::fromLocal8Bit(run.readAll()).trimmed());
        return false;
    }
    return true;
}

QString TestAuthority::path(const QString& name) const {
    return QDir(dir_).filePath(name);
}

}  // namespace krtest
