#pragma once

#include <QString>

// The phone's string transforms: a text in one script written in another, and marks taken
// off letters. Safe to call from any thread.
namespace intl {

enum class Transform {
    // Han characters as Latin letters by their Mandarin reading, with tone marks
    // ("张三" -> "zhāng sān"); every other character stays as it is.
    MandarinLatin,
    // Letters without their combining marks ("zhāng" -> "zhang").
    StripDiacritics,
};

// The text transformed; the text unchanged when the transform cannot be made.
QString transform(const QString& text, Transform transform);

}  // namespace intl
