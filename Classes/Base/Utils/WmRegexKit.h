#pragma once

#include "WmTextPart.h"

#include <QString>
#include <functional>

// Cuts a text into the parts that match a pattern and the stretches between them, and
// hands each part to a handler, synchronously and in order, before returning. Forms
// validate a field with stringsSeparatedByText: the text is valid for an anchored
// pattern exactly when no separated part is reported. Patterns are read as RegexPattern
// describes; an empty pattern counts as no pattern, and one that does not compile
// finds no match.
class WmRegexKit {
public:
    using TextPart = std::function<void(const WmTextPart&)>;

    // Every match, in order, numbered from 0, isRegular true. Nothing without a pattern.
    static void stringsMatchedByText(const QString& text, const QString& pattern,
                                     const TextPart& handler);
    // Every stretch outside the matches, isRegular false. A stretch's index is the number
    // of the match that follows it (the number of matches for the rest after the last),
    // so indexes may start above 0 and skip. No pattern, or no match, gives the whole
    // text as one part with index 0, even when the text is empty.
    static void stringsSeparatedByText(const QString& text, const QString& pattern,
                                       const TextPart& handler);
    // The parts of both kinds in the order of their position (a match before a stretch
    // that begins at the same place), numbered again from 0.
    static void stringsAllPartByText(const QString& text, const QString& pattern,
                                     const TextPart& handler);
};
