#include "KRRedBubble.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Defaults/Defaults.h"
#include "UI/Text/Label.h"

QJsonObject KRRedBubble::requestParam() {
    QJsonObject param;
    const QJsonValue time = defaults::value(kTimeKey);
    if (!time.isUndefined() && !CustomStringUtils::isBlankString(time)) {
        param.insert(QStringLiteral("nlTime"), time);
    }
    return param;
}

void KRRedBubble::answered(ui::Label* dot, const KRResult& result) {
    if (!result) {
        return;
    }
    dot->setHidden(KRValue::integerValue(result->value(QStringLiteral("nNum"))) < 1);
    defaults::setValue(kInfoKey, *result);
}

ui::Label* KRRedBubble::dot() {
    auto* dot = new ui::Label(QRectF(38, 30, 8, 8));
    dot->setBackgroundColor(QColor(255, 91, 17));
    dot->setCornerRadius(4);
    dot->setClipsToBounds(true);
    dot->setUserInteractionEnabled(false);
    dot->setHidden(true);
    return dot;
}

void KRRedBubble::showStored(ui::Label* dot) {
    const QJsonValue info = defaults::value(kInfoKey);
    const bool unread =
        info.isObject() && KRValue::integerValue(info.toObject().value(QStringLiteral("nNum"))) > 0;
    dot->setHidden(!unread);
}
