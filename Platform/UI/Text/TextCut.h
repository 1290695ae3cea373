#pragma once

#include <QString>
#include <QStringView>
#include <functional>

namespace ui {

// Cuts a text to a length limit. Limits count UTF-16 units, as the phone's text inputs count
// them, but a cut never splits a character: the two halves of a surrogate pair, and a base
// character with the marks that combine with it, stay or go together. A half left behind
// would be stored and sent as a broken character.
class TextCut {
public:
    // The longest start of text at most limit units long that ends between two characters.
    static QString left(const QString& text, qsizetype limit);
    // The longest start of text whose characters, each weighed whole, weigh at most limit.
    static QString left(const QString& text, qsizetype limit,
                        const std::function<qsizetype(QStringView)>& weight);
};

}  // namespace ui
