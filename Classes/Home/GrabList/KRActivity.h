#pragma once

#include "Model/KRModelMapper.h"

#include <QHash>
#include <QString>
#include <span>

// One activity of the service ("acList" entry): the grab list's ticker shows its text and
// opens its page. Read through the key table (KRModelMapper::modelWithDict<KRActivity>).
class KRActivity {
public:
    static QHash<QString, QString> modelCustomPropertyMapper();
    static std::span<const KRModelField<KRActivity>> fields();

    QString activityId;
    QString activityImage;  // picture address
    QString activityUrl;    // page address
    QString activityDescribe;
    QString activityTime;  // milliseconds since 1970
};
