#pragma once

#include <QByteArray>
#include <QString>

// Digest and encoding of texts sent to the service. "None" is a null QString (or a null
// QByteArray): callers test isNull(), since an empty result can be a real one.
class KREncryption {
public:
    // MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits: the digest of every
    // signature and of every password sent. None for a missing or empty text.
    static QString stringWithMD5EncryptionString(const QString& text);

    // Base64 of the UTF-8 bytes on one line; none for a missing or empty text.
    static QString stringWithBase64EncryptionString(const QString& text);
    // The decoded bytes read as UTF-8; characters outside the Base64 alphabet are skipped.
    // None for a missing or empty text.
    static QString stringWithBase64DecryptionString(const QString& base64);
    // Base64 of the bytes on one line; none for missing (null) bytes.
    static QString stringWithBase64EncryptionData(const QByteArray& data);
    // The decoded bytes, characters outside the alphabet skipped; none for a missing or
    // empty text.
    static QByteArray dataWithBase64DecryptionString(const QString& base64);
};
