#pragma once

#include "CodeKind.h"

#include <QImage>
#include <QRectF>
#include <optional>

// Finds a code in one camera frame. Frames come as the sensor gives them, landscape; what the
// user sees is the frame turned a quarter clockwise. Safe to call from any thread.
namespace cam {

// The modulo-43 check character of a Code 39 text; a null character when the text holds one
// outside Code 39's 43.
QChar code39CheckCharacter(const QString& text);

// The first code of a listed kind inside the rectangle of interest (normalised sensor
// coordinates, (0, 0, 1, 1) for the whole frame); none when there is no such code.
std::optional<MetadataObject> decodeFrame(const QImage& frame, const QRectF& rectOfInterest,
                                          const QList<CodeKind>& kinds);

}  // namespace cam
