/*
 * Builds the text message around a body and takes the body out of it again. The company and phone
 * number come from the stored courier record on each call, with an empty string for a missing one,
 * and prefix and wholeText join them to the body. styledText, bodyStart and bodyEnd work out their
 * positions from the lengths of the same parts, so a change to the order or the separators has to
 * be made in all of them and in bodyOf.
 */
#include "KRMessageText.h"

#include "Base/Utils/KRValue.h"
#include "Store/KRLocalUserInfoUtils.h"

#include "Fonts/Fonts.h"

QString KRMessageText::company() {
    const QString text = KRValue::textValue(KRLocalUserInfoUtils::getUserCompany());
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QString KRMessageText::phone() {
    const QString text = KRValue::textValue(KRLocalUserInfoUtils::getUserPhone());
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QString KRMessageText::prefix() {
    return kBrandTag + company() + QStringLiteral(", ");
}

QString KRMessageText::wholeText(const QString& body) {
    return prefix() + body + QLatin1Char(' ') + phone() + QStringLiteral("。");
}

ui::AttributedText KRMessageText::styledText(const QString& body) {
    ui::AttributedText styled;
    styled.text = wholeText(body);
    styled.font = fonts::systemFont(14);
    styled.paragraph.lineSpacing = 5;
    const int length = int(styled.text.size());
    const int phoneLength = int(phone().size());
    // The blank after the comma and the one before the phone number stay uncoloured, so what
    // is typed at either end of the body does not turn grey.
    styled.ranges = {
        {0, int(prefix().size()) - 1, fixedPartGrey()},
        {length - phoneLength - 1, phoneLength + 1, fixedPartGrey()},
    };
    return styled;
}

QString KRMessageText::bodyOf(const QString& text) {
    QString body = text;
    body.remove(kBrandTag);
    body.remove(phone() + QStringLiteral("。"));
    body.remove(company() + QLatin1Char(','));
    body.remove(QLatin1Char(' '));
    return body;
}

int KRMessageText::bodyStart() {
    return int(prefix().size());
}

// The 2 stands for the blank before the phone number and the full stop after it: a text of 40 with
// a phone number of 11 gives 27.
int KRMessageText::bodyEnd(int textLength) {
    return textLength - int(phone().size()) - 2;
}
