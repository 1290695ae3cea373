#pragma once

#include <QJsonObject>
#include <QString>

class QImage;

// The parameters of an image upload (operation 0x70) for one picture.
class KRImageUpload {
public:
    // {"infoList": [{"image": the JPEG bytes at quality (0-100), "name": name}]}; "image" is
    // empty when the picture cannot be encoded, and the upload then fails with nothing sent.
    static QJsonObject infoListParam(const QImage& image, const QString& name, int quality);
};
