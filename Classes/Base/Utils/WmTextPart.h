#pragma once

#include <QString>

// One part of a text cut by WmRegexKit. Positions count UTF-16 units.
class WmTextPart {
public:
    struct Range {
        qsizetype location = 0;
        qsizetype length = 0;
        bool operator==(const Range&) const = default;
    };

    Range range;
    QString text;
    qsizetype index = 0;
    // True for a part that matches the pattern, false for a stretch between matches.
    bool isRegular = false;
};
