#include "RegexPattern.h"

namespace {

// "(*ANY)" makes every Unicode line break a newline for "$" and ".", as on the phone.
const QLatin1String kAnyNewline("(*ANY)");

}  // namespace

QRegularExpression RegexPattern::compile(const QString& pattern) {
    return QRegularExpression(kAnyNewline + pattern,
                              QRegularExpression::UseUnicodePropertiesOption);
}

bool RegexPattern::matchesWholeText(const QString& text, const QString& pattern) {
    const QRegularExpression re = compile(QRegularExpression::anchoredPattern(pattern));
    return re.isValid() && re.match(text).hasMatch();
}
