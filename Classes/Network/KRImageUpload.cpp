#include "KRImageUpload.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>

QJsonObject KRImageUpload::infoListParam(const QImage& image, const QString& name, int quality) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // A picture the encoder refuses (or leaves half-written) goes with no bytes at all, which
    // the upload refuses as a failed one: never a part with no picture, or half of one, that
    // the service would store as the courier's photo.
    if (!image.save(&buffer, "JPEG", quality)) {
        jpeg.clear();
    }
    const QJsonObject info{{"image", QString::fromLatin1(jpeg.toBase64())}, {"name", name}};
    return {{"infoList", QJsonArray{info}}};
}
