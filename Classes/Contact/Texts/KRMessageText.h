#pragma once

#include "UI/Text/TextLayout.h"

#include <QString>

// The one text the courier sends to recipients: the brand tag, the courier's company and
// ", " (the prefix), the body, a blank, the courier's phone number and "。" (the tail). The
// body is the courier's to choose; the rest comes from the stored courier record. Lengths
// count UTF-16 units, so a Chinese character, a digit and a blank count one each.
class KRMessageText {
public:
    static constexpr int kMaxLength = 70;
    static inline const QString kBrandTag = QStringLiteral("【Tolvena】");

    static QString company();
    static QString phone();
    static QString prefix();
    static QString wholeText(const QString& body);
    // The whole text in system font 14 with line spacing 5; the tag, company and comma and
    // the phone number and full stop in grey, the body and its blanks in the viewer's colour.
    static ui::AttributedText styledText(const QString& body);
    // The body in a whole text: the tag, the phone number with "。", the company with ","
    // and then every blank taken out wherever they stand.
    static QString bodyOf(const QString& text);

    // Where the body may stand in a whole text of that length: from the prefix's end to just
    // before the blank ahead of the phone number.
    static int bodyStart();
    static int bodyEnd(int textLength);

    static QColor fixedPartGrey() { return QColor(188, 188, 188); }
};
