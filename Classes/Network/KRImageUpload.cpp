#include "KRImageUpload.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>

QJsonObject KRImageUpload::infoListParam(const QImage& image, const QString& name, int quality) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    const QJsonObject info{{"image", QString::fromLatin1(jpeg.toBase64())}, {"name", name}};
    return {{"infoList", QJsonArray{info}}};
}
