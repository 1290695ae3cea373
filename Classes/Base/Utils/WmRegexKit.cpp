/*
 * Collects the matches of a pattern as offsets, turns them or the gaps between them into numbered
 * parts, and passes these to the caller's handler. The public methods differ only in the list they
 * build. That list is complete before the first handler call, and nothing is kept between calls.
 */
#include "WmRegexKit.h"

#include "RegexPattern.h"

#include <QList>
#include <algorithm>

namespace {

// Half-open: end lies just past the match, so an empty match has start equal to end.
struct Span {
    qsizetype start;
    qsizetype end;
};

QList<Span> matchesOf(const QString& text, const QString& pattern) {
    QList<Span> spans;
    // Compiled, an empty pattern would match at every position instead of counting as none.
    if (pattern.isEmpty()) {
        return spans;
    }
    const QRegularExpression re = RegexPattern::compile(pattern);
    if (!re.isValid()) {
        return spans;
    }
    // Matches come left to right without overlapping, which the cursor in separatedParts relies
    // on.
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

QList<WmTextPart> matchedParts(const QString& text, const QString& pattern) {
    QList<WmTextPart> out;
    const QList<Span> spans = matchesOf(text, pattern);
    for (qsizetype k = 0; k < spans.size(); ++k) {
        out.append(partOf(text, spans[k].start, spans[k].end, k, true));
    }
    return out;
}

QList<WmTextPart> separatedParts(const QString& text, const QString& pattern) {
    QList<WmTextPart> out;
    const QList<Span> spans = matchesOf(text, pattern);
    // The loop and tail below would report nothing for an empty text, making a failed match look
    // like a full one.
    if (spans.isEmpty()) {
        out.append(partOf(text, 0, text.size(), 0, false));
        return out;
    }
    qsizetype cursor = 0;
    for (qsizetype k = 0; k < spans.size(); ++k) {
        // Empty gaps are dropped but still use up a number: "ab12c" cut by "[0-9]" gives "ab" with
        // index 0 and "c" with index 2.
        if (spans[k].start > cursor) {
            out.append(partOf(text, cursor, spans[k].start, k, false));
        }
        cursor = spans[k].end;
    }
    if (cursor < text.size()) {
        out.append(partOf(text, cursor, text.size(), spans.size(), false));
    }
    return out;
}

void report(const QList<WmTextPart>& parts, const WmRegexKit::TextPart& handler) {
    if (!handler) {
        return;
    }
    for (const WmTextPart& part : parts) {
        handler(part);
    }
}

}  // namespace

void WmRegexKit::stringsMatchedByText(const QString& text, const QString& pattern,
                                      const TextPart& handler) {
    report(matchedParts(text, pattern), handler);
}

void WmRegexKit::stringsSeparatedByText(const QString& text, const QString& pattern,
                                        const TextPart& handler) {
    report(separatedParts(text, pattern), handler);
}

void WmRegexKit::stringsAllPartByText(const QString& text, const QString& pattern,
                                      const TextPart& handler) {
    QList<WmTextPart> parts = matchedParts(text, pattern) + separatedParts(text, pattern);
    // Only an empty match can share its start with a stretch; the stable sort keeps it first
    // because matches were put first in the list.
    std::stable_sort(parts.begin(), parts.end(), [](const WmTextPart& a, const WmTextPart& b) {
        return a.range.location < b.range.location;
    });
    for (qsizetype i = 0; i < parts.size(); ++i) {
        parts[i].index = i;
    }
    report(parts, handler);
}
