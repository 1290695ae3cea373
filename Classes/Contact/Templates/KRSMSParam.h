#pragma once

#include "Model/KRModelMapper.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <span>

// One named parameter of a service template: 1 the courier's own data, 2 a blank to fill
// in, 3 the text "xxxx". The splitter also keeps one piece of text in it while it works.
class KRSMSParam {
public:
    static constexpr qint64 kCourierData = 1;
    static constexpr qint64 kBlank = 2;
    static constexpr qint64 kPlaceholder = 3;

    static KRSMSParam paramWithDict(const QJsonObject& dict) {
        return KRModelMapper::modelWithDict<KRSMSParam>(dict);
    }
    static std::span<const KRModelField<KRSMSParam>> fields();
    static QHash<QString, QString> modelCustomPropertyMapper() { return {}; }

    QString name;
    QString title;
    qint64 type = 0;
    qint64 mark = 0;
};
