#pragma once

#include "Camera/CodeKind.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>

namespace krtest {

// Camera frames for the scanners, made as a sensor gives them: landscape 1280 × 720, what the
// courier sees turned a quarter anticlockwise. Positions are fractions of the upright picture,
// which the phone's screen (375 × 667 points) shows nearly whole.
struct CodeFrameLook {
    // Centre of the code's white label; the default lies in the middle of the scan frame
    // (20, 100, 335, 175 on the screen).
    QPointF centre = kInScanFrame;
    QColor ground = QColor(200, 200, 200);
    int blur = 0;   // 0 sharp; n: softened as by a lens n pixels out of focus
    int noise = 0;  // grey levels of sensor noise, either way
    double scale = 1;

    static constexpr QPointF kInScanFrame = QPointF(0.5, 187.5 / 667);
    // Under the scan frame, where the list of numbers is.
    static constexpr QPointF kBelowScanFrame = QPointF(0.5, 500.0 / 667);
};

// A frame showing one code of kind holding text; a Code 39 Mod 43 code carries text as given
// (the caller adds the check character). Null when the writer refuses the text.
QImage codeFrame(cam::CodeKind kind, const QString& text, const CodeFrameLook& look = {});
// A frame with nothing to read.
QImage emptyFrame(const QColor& ground = QColor(200, 200, 200));

// An Interleaved 2 of 5 code, a kind no scanner asks for.
QImage interleavedTwoOfFiveFrame(const QString& digits);

}  // namespace krtest
