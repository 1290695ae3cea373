#include "WmRegexKit.h"

#include "RegexPattern.h"

#include <QList>
#include <algorithm>

namespace {

struct Span {
    qsizetype start;
    qsizetype end;
};

QList<Span> matchesOf(const QString& text, const QString& pattern) {
    QList<Span> spans;
    const QRegularExpression re = RegexPattern::compile(pattern);
    if (!re.isValid()) {
        return spans;
    }
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        spans.append({m.capturedStart(), m.capturedEnd()});
    }
    return spans;
}

WmTextPart partOf(const QString& text, qsizetype start, qsizetype end, qsizetype index,
                  bool isRegular) {
    WmTextPart part;
    part.range = {start, end - start};
    part.text = text.mid(start, end - start);
    part.index = index;
    part.isRegular = isRegular;
    return part;
}

void collectMatched(const QString& text, const QString& pattern, QList<WmTextPart>& out) {
    if (pattern.isEmpty()) {
        return;
    }
    const QList<Span> spans = matchesOf(text, pattern);
    for (qsizetype k = 0; k < spans.size(); ++k) {
        out.append(partOf(text, spans[k].start, spans[k].end, k, true));
    }
}

void collectSeparated(const QString& text, const QString& pattern, QList<WmTextPart>& out) {
    const QList<Span> spans = pattern.isEmpty() ? QList<Span>() : matchesOf(text, pattern);
    if (spans.isEmpty()) {
        out.append(partOf(text, 0, text.size(), 0, false));
        return;
    }
    qsizetype cursor = 0;
    for (qsizetype k = 0; k < spans.size(); ++k) {
        if (spans[k].start > cursor) {
            out.append(partOf(text, cursor, spans[k].start, k, false));
        }
        cursor = spans[k].end;
    }
    if (cursor < text.size()) {
        out.append(partOf(text, cursor, text.size(), spans.size(), false));
    }
}

void report(const QList<WmTextPart>& parts, const WmRegexKit::TextPart& handler) {
    for (const WmTextPart& part : parts) {
        handler(part);
    }
}

}  // namespace

void WmRegexKit::stringsMatchedByText(const QString& text, const QString& pattern,
                                      const TextPart& handler) {
    if (!handler) {
        return;
    }
    QList<WmTextPart> parts;
    collectMatched(text, pattern, parts);
    report(parts, handler);
}

void WmRegexKit::stringsSeparatedByText(const QString& text, const QString& pattern,
                                        const TextPart& handler) {
    if (!handler) {
        return;
    }
    QList<WmTextPart> parts;
    collectSeparated(text, pattern, parts);
    report(parts, handler);
}

void WmRegexKit::stringsAllPartByText(const QString& text, const QString& pattern,
                                      const TextPart& handler) {
    QList<WmTextPart> parts;
    collectMatched(text, pattern, parts);
    collectSeparated(text, pattern, parts);
    std::stable_sort(parts.begin(), parts.end(), [](const WmTextPart& a, const WmTextPart& b) {
        return a.range.location < b.range.location;
    });
    for (qsizetype i = 0; i < parts.size(); ++i) {
        parts[i].index = i;
    }
    if (handler) {
        report(parts, handler);
    }
}
