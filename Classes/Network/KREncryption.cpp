#include "KREncryption.h"

#include <QCryptographicHash>

QString KREncryption::stringWithMD5EncryptionString(const QString& text) {
    if (text.isEmpty()) {
        return QString();
    }
    // Every byte, a zero included: the service digests the whole text, and a signature cut at
    // a zero would leave out all that follows it, the signing key too.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString KREncryption::stringWithBase64EncryptionString(const QString& text) {
    if (text.isEmpty()) {
        return QString();
    }
    return stringWithBase64EncryptionData(text.toUtf8());
}

QString KREncryption::stringWithBase64DecryptionString(const QString& base64) {
    const QByteArray data = dataWithBase64DecryptionString(base64);
    if (data.isNull()) {
        return QString();
    }
    // Decoding to nothing is a result, the empty text, not none.
    QString text = QString::fromUtf8(data);
    return text.isNull() ? QStringLiteral("") : text;
}

QString KREncryption::stringWithBase64EncryptionData(const QByteArray& data) {
    if (data.isNull()) {
        return QString();
    }
    const QString text = QString::fromLatin1(data.toBase64());
    return text.isNull() ? QStringLiteral("") : text;
}

QByteArray KREncryption::dataWithBase64DecryptionString(const QString& base64) {
    if (base64.isEmpty()) {
        return QByteArray();
    }
    // The default mode skips characters outside the alphabet.
    const QByteArray data = QByteArray::fromBase64(base64.toLatin1());
    return data.isNull() ? QByteArray("") : data;
}
