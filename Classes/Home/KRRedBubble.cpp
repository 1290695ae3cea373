#include "KRRedBubble.h"

#include "Base/CustomStringUtils.h"
#include "Base/Utils/KRValue.h"
#include "Defaults/Defaults.h"
#include "UI/Text/Label.h"

#include <limits>

namespace {

// How often the mark was cleared in this process: an answer asked before the latest clearing
// counts messages the courier has read since.
quint64 g_cleared = 0;

}  // namespace

QJsonObject KRRedBubble::ask() {
    askedAt_ = g_cleared;
    QJsonObject param;
    const QJsonValue time = defaults::value(kTimeKey);
    if (!time.isUndefined() && !CustomStringUtils::isBlankString(time)) {
        param.insert(QStringLiteral("nlTime"), time);
    }
    return param;
}

void KRRedBubble::answered(ui::Label* dot, const KRResult& result) {
    if (!result || askedAt_ != g_cleared) {
        return;
    }
    dot->setHidden(KRValue::integerValue(result->value(QStringLiteral("nNum"))) < 1);
    defaults::setValue(kInfoKey, *result);
}

void KRRedBubble::read(const QJsonValue& newestTime) {
    // A newest message without a time of its own tells nothing about what was read; the mark
    // keeps its time rather than counting every message unread again.
    const bool usable = (newestTime.isDouble() && newestTime.toDouble() > 0) ||
                        (newestTime.isString() && KRValue::integerValue(newestTime) > 0);
    if (usable) {
        // One past the newest; a time at the top of the range stays there rather than
        // wrapping to a mark below every message.
        const qint64 newest = KRValue::integerValue(newestTime);
        const qint64 mark = newest < std::numeric_limits<qint64>::max() ? newest + 1 : newest;
        defaults::setValue(kTimeKey, QString::asprintf("%lld", mark));
    }
    defaults::remove(kInfoKey);
    ++g_cleared;
}

void KRRedBubble::forget() {
    defaults::remove(kTimeKey);
    defaults::remove(kInfoKey);
    ++g_cleared;
}

bool KRRedBubble::unread() {
    const QJsonValue info = defaults::value(kInfoKey);
    return info.isObject() &&
           KRValue::integerValue(info.toObject().value(QStringLiteral("nNum"))) > 0;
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
    dot->setHidden(!unread());
}
