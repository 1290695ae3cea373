/*
 * Checks, hashes, cleans and counts texts, names the device model and sets the line spacing of a
 * text view. The blank test is the shared gate: hashing and tag removal return early on a blank
 * text, while counting and space removal take the text as it comes. Nothing is kept between calls
 * but the name table and the compiled patterns, each built at its first use.
 */
#include "CustomStringUtils.h"

#include "Base/Utils/RegexPattern.h"
#include "Base/Utils/StringExtensions.h"
#include "Fonts/Fonts.h"

#include <sys/utsname.h>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

bool CustomStringUtils::isBlankString(const QJsonValue& value) {
    // toString() gives a QString, so this goes on to the text overload and not back into itself.
    return !value.isString() || isBlankString(value.toString());
}

bool CustomStringUtils::isBlankString(const QString& text) {
    // "(null)" is what a missing value printed into a text looks like; it is checked
    // untrimmed, as the service and older screens wrote it.
    return text.trimmed().isEmpty() || text == QLatin1String("(null)");
}

QString CustomStringUtils::md5String(const QString& text) {
    if (isBlankString(text)) {
        return QString();
    }
    // The text is passed on untrimmed, so blanks around it are part of what is hashed.
    return StringExtensions::MD5(text);
}

QString CustomStringUtils::platform() {
    utsname name{};
    if (uname(&name) != 0) {
        // platformString() finds no name for this null text and hands it back as it is.
        return QString();
    }
    return QString::fromLatin1(name.machine);
}

QString CustomStringUtils::platformString() {
    return platformString(platform());
}

QString CustomStringUtils::platformString(const QString& identifier) {
    static const QHash<QString, QString> names = {
        {"iPhone1,1", "iPhone 2G"},
        {"iPhone1,2", "iPhone 3G"},
        {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4"},
        {"iPhone3,2", "iPhone 4"},
        {"iPhone3,3", "iPhone 4 (CDMA)"},
        {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5"},
        {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
        {"iPhone5,3", "iPhone 5c (GSM+CDMA)"},
        {"iPhone5,4", "iPhone 5c (UK+Europe+Asis+China)"},
        {"iPhone6,1", "iPhone 5s (GSM+CDMA)"},
        {"iPhone6,2", "iPhone 5s (UK+Europe+Asis+China)"},
        {"iPod1,1", "iPod Touch (1 Gen)"},
        {"iPod2,1", "iPod Touch (2 Gen)"},
        {"iPod3,1", "iPod Touch (3 Gen)"},
        {"iPod4,1", "iPod Touch (4 Gen)"},
        {"iPod5,1", "iPod Touch (5 Gen)"},
        {"iPad1,1", "iPad"},
        {"iPad1,2", "iPad 3G"},
        {"iPad2,1", "iPad 2 (WiFi)"},
        {"iPad2,2", "iPad 2"},
        {"iPad2,3", "iPad 2 (CDMA)"},
        {"iPad2,4", "iPad 2"},
        {"iPad2,5", "iPad Mini (WiFi)"},
        {"iPad2,6", "iPad Mini"},
        {"iPad2,7", "iPad Mini (GSM+CDMA)"},
        {"iPad3,1", "iPad 3 (WiFi)"},
        {"iPad3,2", "iPad 3 (GSM+CDMA)"},
        {"iPad3,3", "iPad 3"},
        {"iPad3,4", "iPad 4 (WiFi)"},
        {"iPad3,5", "iPad 4"},
        {"iPad3,6", "iPad 4 (GSM+CDMA)"},
        {"iPad4,1", "iPad Air (WiFi)"},
        {"iPad4,2", "iPad Air (GSM+CDMA)"},
        {"iPad4,4", "iPad Mini Retina (WiFi)"},
        {"iPad4,5", "iPad Mini Retina (GSM+CDMA)"},
        {"i386", "Simulator"},
        {"x86_64", "Simulator"},
    };
    return names.value(identifier, identifier);
}

QString CustomStringUtils::stripHTML(const QString& text) {
    // A text of blanks, or "(null)", comes back empty here, not merely without tags.
    if (isBlankString(text)) {
        return QStringLiteral("");
    }
    // Removing the leftmost tag never forms a new one before it, so one pass left to right
    // leaves the same text as removing the first tag again and again.
    static const QRegularExpression tag = RegexPattern::compile(QStringLiteral("<[^>]+>"));
    // remove() edits in place, hence the copy. "a<b>c</b>" becomes "ac"; "<>" stays, as the
    // pattern wants a character inside; any "<" with a later ">" counts as a tag, so "1 < 2 > 0"
    // loses its middle.
    return QString(text).remove(tag);
}

// Counts UTF-16 units, so a character stored as a surrogate pair adds two to the wide ones. Only
// space and tab are blanks; a line break is counted as narrow.
int CustomStringUtils::countWord(const QString& text) {
    int blank = 0;
    int narrow = 0;
    int wide = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t') {
            ++blank;
        } else if (u > 0x7F) {
            ++wide;
        } else {
            ++narrow;
        }
    }
    // Without this a single blank would count as one word: (1 + 0 + 1) / 2 = 1.
    if (wide == 0 && narrow == 0) {
        return 0;
    }
    // The added 1 rounds an odd half up. Two wide characters, one blank and three narrow ones give
    // 2 + (1 + 3 + 1) / 2 = 4.
    return wide + (blank + narrow + 1) / 2;
}

QString CustomStringUtils::stripSpace(const QString& text) {
    static const QRegularExpression space = RegexPattern::compile(QStringLiteral("\\s+"));
    return QString(text).remove(space);
}

QTextEdit* CustomStringUtils::setLineHeightForTextView(QTextEdit* textView, qreal lineHeight,
                                                       qreal fontSize) {
    if (!textView) {
        return textView;
    }
    // Read before clear() wipes it. Only the plain text is kept, so any formatting inside the old
    // text is lost.
    const QString text = textView->toPlainText();
    textView->clear();
    textView->setFont(fonts::systemFont(fontSize));
    QTextCursor cursor(textView->document());
    QTextBlockFormat block;
    // Spacing between lines, on top of the font's own line height.
    block.setLineHeight(lineHeight, QTextBlockFormat::LineDistanceHeight);
    // Set while the document is one empty block: the blocks that line breaks in the inserted text
    // open take over its format, so the spacing reaches every paragraph.
    cursor.setBlockFormat(block);
    cursor.insertText(text);
    return textView;
}
