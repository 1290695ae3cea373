#pragma once

#include "CodeKind.h"

#include <QImage>

namespace cam {

// The code reader lives in a library of its own, beside the platform library, opened with the
// first frame to be read: a process that never scans never loads it.
//
// Reads the first code of a listed kind in an upright greyscale picture. A Code 39 comes with
// its last character as read (the caller judges a check character); a code of a kind the
// camera does not name is not reported.
using ReadCode = bool (*)(const QImage& upright, const QList<CodeKind>& kinds, CodeKind* kind,
                          QString* text);

}  // namespace cam
