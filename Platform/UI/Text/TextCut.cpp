/*
 * Walks a text character by character, adding up weights, and cuts before the first character that
 * would pass the limit.
 */
#include "TextCut.h"

#include <QTextBoundaryFinder>

namespace ui {

QString TextCut::left(const QString& text, qsizetype limit) {
    if (text.size() <= limit) {
        return text;
    }
    return left(text, limit, [](QStringView character) { return character.size(); });
}

QString TextCut::left(const QString& text, qsizetype limit,
                      const std::function<qsizetype(QStringView)>& weight) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    qsizetype total = 0;
    // At the end of the text the finder gives -1, which ends the loop.
    for (qsizetype next = characters.toNextBoundary(); next > end;
         next = characters.toNextBoundary()) {
        total += weight(QStringView(text).mid(end, next - end));
        // With limit 2, a letter followed by a surrogate pair totals 1, then 3: only the letter
        // stays.
        if (total > limit) {
            break;
        }
        end = next;
    }
    return text.left(end);
}

}  // namespace ui
