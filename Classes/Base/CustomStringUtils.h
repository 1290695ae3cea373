#pragma once

#include <QJsonValue>
#include <QString>

class QTextEdit;

class CustomStringUtils {
public:
    // Blank: a missing value, null, anything that is not a text (a number included), a text
    // empty after trimming white space and line breaks, or the text "(null)".
    static bool isBlankString(const QJsonValue& value);
    static bool isBlankString(const QString& text);

    // MD5 as 32 lower-case hexadecimal digits; a null text for a blank text.
    static QString md5String(const QString& text);

    // The machine's hardware identifier (the kernel's machine name, e.g. "x86_64").
    static QString platform();
    // The marketing name of the device model; an identifier the table lacks is returned
    // as it is.
    static QString platformString();
    static QString platformString(const QString& identifier);

    // The text with every tag ("<" up to the next ">", at least one character between)
    // removed; the empty text for a blank text.
    static QString stripHTML(const QString& text);
    // Words as a column of a form counts them: a wide character is one, and two narrow
    // characters or blanks are one; 0 when the text holds blanks only.
    static int countWord(const QString& text);
    // The text with every run of white space (line breaks included) removed.
    static QString stripSpace(const QString& text);

    // Sets the view's text again with the given line spacing and the system font of
    // fontSize, and returns the view.
    static QTextEdit* setLineHeightForTextView(QTextEdit* textView, qreal lineHeight,
                                               qreal fontSize);
};
