#pragma once

#include <QRegularExpression>
#include <QString>

// Patterns of the screens and utilities are written for the phone's regular-expression
// syntax. Compiled here, they keep that meaning on our engine:
// - "\d", "\s", "\w" and "\b" are Unicode-aware (a full-width digit is a digit);
// - "$" also matches before a final line break of any kind (CR, LF, CRLF, NEL, LS, PS,
//   VT, FF), not only before a final LF, and "." stops at all of those;
// - positions are UTF-16 offsets of the QString, as every range in the system counts.
// Possessive repetition ("{6,16}+"), character ranges of Chinese characters ("[一-龥]")
// and the usual groups and classes read the same on both engines. Not translated:
// "\uhhhh" escapes and set operations inside classes ("[[a-z]&&[^b]]"); no pattern of
// the system uses them.
class RegexPattern {
public:
    // Compiled with no options beyond the above; check isValid() on the result.
    static QRegularExpression compile(const QString& pattern);

    // True when the whole text matches (not just a part of it), like a "SELF MATCHES"
    // predicate. A pattern that does not compile matches nothing.
    static bool matchesWholeText(const QString& text, const QString& pattern);
};
