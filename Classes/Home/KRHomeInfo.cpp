/*
 * Picks the home-page figures out of the reply by key and formats numbers for display.
 */
#include "KRHomeInfo.h"

#include "Base/Utils/KRValue.h"

#include <QJsonObject>

#include <cstdio>

KRHomeInfo::KRHomeInfo(const QJsonValue& dictionary) {
    if (!dictionary.isObject()) {
        return;
    }
    const QJsonObject d = dictionary.toObject();
    todayincome = KRValue::textValue(d.value(QStringLiteral("todayincome")));
    todayOrderCount = KRValue::textValue(d.value(QStringLiteral("todayOrderCount")));
    todayOnline = KRValue::textValue(d.value(QStringLiteral("todayOnline")));
    totalOrderCount = KRValue::textValue(d.value(QStringLiteral("totalOrderCount")));
    pickPercent = KRValue::textValue(d.value(QStringLiteral("pickPercent")));
    redpacket = KRValue::textValue(d.value(QStringLiteral("redpacket")));
}

// The format must take exactly one double, since it goes to snprintf unchecked.
QString KRHomeInfo::printed(const char* format, double value) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, value);
    // snprintf returns the full length even when it had to cut, so the length is capped at the 63
    // characters that fit; a failure gives a null text.
    return length < 0 ? QString() : QString::fromLatin1(text, qMin<int>(length, sizeof text - 1));
}
