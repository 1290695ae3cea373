#pragma once

#include <QFont>

// The one system font of the phone stand-in: a CJK font installed by set-up, loaded from its
// file so that text measures the same on every machine. Sizes are in points, and one point
// is one logical pixel.
namespace fonts {

QString systemFamily();
QFont systemFont(qreal size);
QFont boldSystemFont(qreal size);

}  // namespace fonts
