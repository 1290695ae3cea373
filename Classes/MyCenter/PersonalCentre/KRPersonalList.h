#pragma once

#include <QJsonObject>
#include <QString>

// One entry of the personal centre's menu file.
struct KRPersonalList {
    QString indexName;
    QString indexIcon;
    QString indexComment;

    // From a dictionary with exactly these keys; other keys are left out.
    static KRPersonalList personalListWithDict(const QJsonObject& dict);
};
