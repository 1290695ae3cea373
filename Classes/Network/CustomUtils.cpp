/*
 * Gathers small helpers for identifiers, JSON text and one-colour images, and passes the signing
 * calls on to KRRequest. The class holds no state, so the signing members give what KRRequest's
 * static functions give, whichever instance is asked.
 */
#include "CustomUtils.h"

#include "Console/Console.h"
#include "KRRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

QString CustomUtils::uuidString() {
    // QUuid writes its hex digits in lower case, hence the conversion.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString CustomUtils::parseDataToJson(const QJsonValue& value) {
    QJsonDocument doc;
    // QJsonDocument holds only an object or an array at its top, so a bare text, number or null
    // takes the last branch.
    if (value.isObject()) {
        doc = QJsonDocument(value.toObject());
    } else if (value.isArray()) {
        doc = QJsonDocument(value.toArray());
    } else {
        console::log(QStringLiteral("JSON转换失败: 只能转换字典或数组"));
        return QStringLiteral("");
    }
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

QImage CustomUtils::createImageWithColor(const QColor& color) {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QString CustomUtils::signWithRequsetDic(const QJsonObject& body) const {
    return KRRequest::signWithRequsetDic(body);
}

QString CustomUtils::valueStringWithObj(const QJsonValue& value) const {
    return KRRequest::valueStringWithObj(value);
}

QString CustomUtils::getUserKey() const {
    return KRRequest::getUserKey();
}

QString CustomUtils::currentTimeInterval() const {
    return KRRequest::currentTimeInterval();
}
