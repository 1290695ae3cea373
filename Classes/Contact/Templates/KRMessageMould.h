#pragma once

#include "Model/KRModelMapper.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <span>

// A text template held by the service: its text names each parameter between two "#" signs
// ("#couName#"), and param lists the names in order.
class KRMessageMould {
public:
    static KRMessageMould mouldWithDict(const QJsonObject& dict) {
        return KRModelMapper::modelWithDict<KRMessageMould>(dict);
    }
    static std::span<const KRModelField<KRMessageMould>> fields();
    // Field name to reply key, where they differ.
    static QHash<QString, QString> modelCustomPropertyMapper();

    QString mouId;
    QString mouTitle;
    QString content;
    QStringList param;
    QStringList requireParams;
    qint64 indexNumber = 0;
    bool isSelected = false;
};
